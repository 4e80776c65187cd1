/*
 * Checks that DisplayLog appends info and warning messages to the Text beside it, with no
 * separator, until it is destroyed.
 */
#include <gtest/gtest.h>

#include "options/display_log.h"
#include "support/world_fixture.h"

namespace pomki::test {
namespace {

using DisplayLogTest = WorldTest;

TEST_F(DisplayLogTest, MessagesFollowEachOtherUntilTheDisplayGoes) {
    GameObject* o = world_->CreateObject("Log");
    Text* text = o->AddComponent<Text>();
    text->text = "> ";
    DisplayLog* display = o->AddComponent<DisplayLog>();
    Log::Info("─────────開始─────────");
    Log::Info("");
    Log::Warning("AudioClipが無いLilac");
    EXPECT_EQ(text->text, "> ─────────開始─────────AudioClipが無いLilac");
    EXPECT_EQ(display->targetText, text);

    // The Text outlives the display, so a listener left behind would show up as "after" in it.
    world_->DestroyImmediate(display);
    Log::Info("after");
    EXPECT_EQ(text->text, "> ─────────開始─────────AudioClipが無いLilac");
}

}  // namespace
}  // namespace pomki::test
