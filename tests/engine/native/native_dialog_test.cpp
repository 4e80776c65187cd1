/*
 * Asks native dialogs in a world without a real screen and checks which answer reaches which
 * callback, and in which frame. Answers are queued with ScriptAnswer, dialogs wait until the next
 * frame begins, and callbacks append to answers_, so the tests read that list after running
 * frames.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/native/native_dialog.h"
#include "platform/native/native_system.h"
#include "support/world_fixture.h"

namespace pomki::test {
namespace {

class NativeDialogTest : public WorldTest {
  protected:
    NativeDialogTest()
        : native_(*world_->AddSystem(std::make_unique<NativeSystem>(true, nullptr))) {}

    // Asks a select dialog whose answer is appended to answers_.
    void Ask(const std::string& message, const Tracked* owner = nullptr) {
        // The callback takes its own copy of the message, because it runs in a later frame, when
        // the string Ask was given may be gone.
        NativeDialog::ShowSelectDialog(
            message, [this, message](bool yes) { answers_.push_back(message + (yes ? "+" : "-")); },
            owner);
    }

    NativeSystem& native_;  // owned by the world
    std::vector<std::string> answers_;
};

TEST_F(NativeDialogTest, ScriptedAnswersAreUsedInOrderAtTheStartOfTheNextFrame) {
    native_.ScriptAnswer(true);
    native_.ScriptAnswer(false);
    Ask("first");
    Ask("second");
    EXPECT_TRUE(answers_.empty()) << "the answer comes later, not inside the call";
    Frames(1);
    EXPECT_THAT(answers_, ::testing::ElementsAre("first+", "second-"));
    EXPECT_EQ(native_.scriptedAnswersLeft(), 0u);
}

TEST_F(NativeDialogTest, WithoutAScriptedAnswerTheCancellingButtonAnswersWithALogLine) {
    // The first two labels belong to the select dialog. The second is its cancelling button, so
    // the callback gets false, noted as "-".
    NativeDialog::SetLabel("はい", "いいえ", "とじる");
    LogCapture log;
    Ask("やめる？");
    Frames(1);
    EXPECT_THAT(answers_, ::testing::ElementsAre("やめる？-"));
    EXPECT_TRUE(log.Contains("dialog \"やめる？\" [はい / いいえ]: no scripted answer, いいえ"));
}

TEST_F(NativeDialogTest, AMessageClosesWithoutUsingUpAnAnswer) {
    native_.ScriptAnswer(true);
    int closed = 0;
    LogCapture log;
    NativeDialog::ShowDialog("saved", [&] { ++closed; });
    // Asked after the message, yet it receives the single scripted answer: a plain message has
    // nothing to choose.
    Ask("quit");
    Frames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_THAT(answers_, ::testing::ElementsAre("quit+"));
    EXPECT_TRUE(log.Contains("dialog \"saved\" [Close]: Close"));
}

TEST_F(NativeDialogTest, ADialogAskedByAnAnswerWaitsForTheFollowingFrame) {
    native_.ScriptAnswer(true);
    native_.ScriptAnswer(true);
    // The outer dialog uses the first answer in frame one, and its callback queues the inner
    // dialog, which stays pending until frame two and takes the second.
    NativeDialog::ShowSelectDialog("outer", [this](bool) { Ask("inner"); });
    Frames(1);
    EXPECT_TRUE(answers_.empty());
    EXPECT_EQ(native_.pendingDialogs(), 1u);
    Frames(1);
    EXPECT_THAT(answers_, ::testing::ElementsAre("inner+"));
}

TEST_F(NativeDialogTest, AnOwnerGoneBeforeTheAnswerHearsNothing) {
    native_.ScriptAnswer(true);
    native_.ScriptAnswer(true);
    GameObject* asker = world_->CreateObject("Asker");
    Ask("gone", asker);
    Ask("kept");
    // Immediate, because a deferred Destroy would keep the owner alive until the end of the frame,
    // after the dialogs had been answered at its start.
    GameObject::DestroyImmediate(asker);
    Frames(1);
    EXPECT_THAT(answers_, ::testing::ElementsAre("kept+")) << "a dropped dialog uses up no answer";
}

TEST(NativeDialogWithoutService, IsLoggedAndNeverAnswered) {
    Log::SetConsole(false);
    World world;
    LogCapture log;
    bool called = false;
    NativeDialog::ShowSelectDialog("hello", [&](bool) { called = true; });
    // Gives a wrongly queued dialog the frame it would need to answer before called is checked.
    world.Frame(1.0 / 60);
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains("no native dialogs in this run: \"hello\" not shown"));
    Log::SetConsole(true);
}

}  // namespace
}  // namespace pomki::test
