#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/core/world.h"
#include "support/temp_dir.h"

namespace pomki::test {

// A world over a content folder with its own fresh data folder.
class WorldTest : public ::testing::Test {
  protected:
    explicit WorldTest(std::filesystem::path content = {});
    ~WorldTest() override;
    void Frames(int n = 1);
    // Closes the world and opens a new one over the same data (a restart).
    void Restart();

    TempDir dir_;
    std::filesystem::path content_;
    std::unique_ptr<World> world_;
};

}  // namespace pomki::test
