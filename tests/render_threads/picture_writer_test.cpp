// Pictures written on the writer's worker: in order, whole, and none lost at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/image.h"
#include "platform/render/picture_writer.h"
#include "support/temp_dir.h"

namespace pomki::test {
namespace {

namespace fs = std::filesystem;

// A picture that differs from its neighbours in every pixel.
Image Gradient(int seed) {
    // Channels wrap modulo 256, but alpha is 255 - seed, so any two seeds below 256 differ in
    // every pixel and a mix of two pictures cannot compare equal to either.
    Image image(64, 48);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            image.Set(x, y,
                      {static_cast<uint8_t>(x * 4 + seed), static_cast<uint8_t>(y * 5 + seed),
                       static_cast<uint8_t>(seed * 37), static_cast<uint8_t>(255 - seed)});
        }
    }
    return image;
}

TEST(PictureWriterTest, WritesEachPictureWholeAndTellsTheirEndsInOrder) {
    TempDir dir;
    PictureWriter writer;
    std::vector<uint64_t> ids;
    for (int i = 0; i < 5; ++i) {
        ids.push_back(writer.Write(Gradient(i), dir.path() / ("p" + std::to_string(i) + ".png")));
    }
    // The same name again: the later picture replaces the earlier one.
    ids.push_back(writer.Write(Gradient(9), dir.path() / "p0.png"));
    EXPECT_TRUE(writer.busy());
    // Taking the results before this wait could return only the pictures finished so far.
    writer.WaitForAll();

    std::vector<PictureWriter::Written> written = writer.TakeWritten();
    EXPECT_FALSE(writer.busy());
    // Six results are due, since the second write to p0.png has its own id and its own end. The
    // loop below indexes ids by position, so a size mismatch has to stop the test here.
    ASSERT_EQ(written.size(), ids.size());
    for (size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(written[i].id, ids[i]);
        EXPECT_TRUE(written[i].saved) << written[i].error;
    }
    // Starts at 1 because p0.png now holds Gradient(9), which is checked separately below.
    for (int i = 1; i < 5; ++i) {
        std::optional<Image> back = Image::LoadPng(dir.path() / ("p" + std::to_string(i) + ".png"));
        ASSERT_TRUE(back) << i;
        EXPECT_EQ(*back, Gradient(i)) << i;
    }
    EXPECT_EQ(Image::LoadPng(dir.path() / "p0.png"), Gradient(9));
    EXPECT_TRUE(writer.TakeWritten().empty()) << "each end is told once";
}

TEST(PictureWriterTest, AFailureIsToldWithItsReasonAndTheWriterGoesOn) {
    TempDir dir;
    // Declared after the directory, so the writer is destroyed first and its worker never outlives
    // the place it writes to.
    PictureWriter writer;
    // The parent directory does not exist and the writer does not create it, so this write has to
    // fail.
    const uint64_t bad = writer.Write(Gradient(1), dir.path() / "missing" / "p.png");
    const uint64_t empty = writer.Write(Image{}, dir.path() / "empty.png");
    const uint64_t good = writer.Write(Gradient(2), dir.path() / "p.png");
    // Pictures end in the order they were queued, so waiting for the last id also covers the two
    // failures before it.
    writer.WaitFor(good);
    std::vector<PictureWriter::Written> written = writer.TakeWritten();
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[0].id, bad);
    EXPECT_FALSE(written[0].saved);
    EXPECT_NE(written[0].error.find("missing"), std::string::npos) << written[0].error;
    EXPECT_EQ(written[1].id, empty);
    EXPECT_FALSE(written[1].saved);
    EXPECT_FALSE(fs::exists(dir.path() / "empty.png"));
    EXPECT_TRUE(written[2].saved);
    EXPECT_EQ(Image::LoadPng(dir.path() / "p.png"), Gradient(2));
}

TEST(PictureWriterTest, WhatIsQueuedWhenTheWriterGoesIsStillWritten) {
    TempDir dir;
    {
        // The inner scope ends with no wait, so the destructor itself has to finish the queue
        // before the files are checked.
        PictureWriter writer;
        for (int i = 0; i < 8; ++i) {
            writer.Write(Gradient(i), dir.path() / ("q" + std::to_string(i) + ".png"));
        }
    }
    for (int i = 0; i < 8; ++i) {
        // A missing or unreadable file loads as an empty optional, which never equals a picture,
        // so it fails here too.
        EXPECT_EQ(Image::LoadPng(dir.path() / ("q" + std::to_string(i) + ".png")), Gradient(i))
            << i;
    }
    // Nothing half written is left under another name either.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        (void)entry;
        ++files;
    }
    // Any leftover temporary file would make a ninth entry.
    EXPECT_EQ(files, 8);
}

}  // namespace
}  // namespace pomki::test
