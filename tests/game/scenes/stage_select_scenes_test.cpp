/*
 * Drives the stage select screens by tapping widgets on the loaded scenes and reading back locks,
 * counters, pictures and the active scene. The tests that need hearts, clears or screenshots write
 * them first and open the screen afterwards, so that it is built from them. Two conditions recur:
 * the first stage of a later group opens by the total of hearts held, and a stage inside a group
 * opens once the one before it has been cleared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/navigation/navigation_fixture.h"
#include "platform/render/image.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "save/save_data_manager.h"

namespace pomki::test {
namespace {

// Ends in a slash because Stage() appends the scene name directly.
constexpr const char* kList = "Canvas/StageList/Viewport/Content/";

// The authored select screens over the real stage table and a real store.
class StageSelectScenesTest : public NavigationTest {
  protected:
    // ASSERT_TRUE returns from the function it stands in, so this has to stay void, and a failed
    // load skips the frame.
    void Open(const std::string& scene) {
        ASSERT_TRUE(Load(scene));
        Frames(1);
    }
    // Taps the widget at `path` and lets a scene load it starts happen.
    void Tap(const std::string& path) { Play({{1, "tap " + path}}, 3); }

    // Reports a missing path by name before the helpers below dereference the result.
    GameObject* At(const std::string& path) {
        GameObject* o = world_->activeScene().FindPath(path);
        EXPECT_TRUE(o) << path;
        return o;
    }
    // Reads the object's own flag, so an inactive parent does not make it count as hidden.
    bool Shown(const std::string& path) { return At(path)->activeSelf(); }
    bool Tappable(const std::string& path) {
        return At(path)->GetComponent<Button>()->IsInteractable();
    }
    std::string TextOf(const std::string& path) { return At(path)->GetComponent<Text>()->text; }
    std::string Card(const std::string& group) { return "Canvas/Groups/Group_" + group; }
    std::string Stage(const std::string& scene) { return kList + scene; }

    // Stage numbers count from zero: the hearts of stage_1 are in slot 0.
    static void Best(int stageNumber, int hearts) {
        SaveDataManager::SetGotSeedsInStage(stageNumber, hearts);
    }
    // Hearts held from stage slots past the table, so no stage of it looks cleared.
    static void Hold(int hearts) {
        // Fills slots from the last one down, three hearts at a time with the remainder in the
        // final slot. Holding 20 writes six slots of 3 and one of 2; holding 19 ends with a slot
        // of 1.
        for (int stage = SaveDataManager::kStageSlots - 1; hearts > 0; --stage, hearts -= 3)
            Best(stage, hearts < 3 ? hearts : 3);
    }
};

TEST_F(StageSelectScenesTest, FreshStoreOpensTheFirstGroupAndItsFirstStageOnly) {
    Open("StageSelect");
    EXPECT_TRUE(Tappable(Card("1-10")));
    EXPECT_FALSE(Shown(Card("1-10") + "/LOCK"));
    EXPECT_TRUE(Shown(Card("1-10") + "/UNLOCK"));
    EXPECT_FALSE(Tappable(Card("11-20")));
    EXPECT_TRUE(Shown(Card("11-20") + "/LOCK"));
    EXPECT_EQ(TextOf(Card("41-50") + "/Need/Value"), "105");
    EXPECT_EQ(TextOf(Card("41-50") + "/Gained"), "0/30");
    EXPECT_EQ(TextOf("Canvas/HeartCounter/Count"), "0/20") << "the first gate: stage 11";
    // The later groups' first stages are shut by the hearts and show a lock.
    EXPECT_FALSE(Tappable(Stage("stage_21")));
    EXPECT_TRUE(Shown(Stage("stage_21") + "/LOCK"));

    Tap(Card("1-10"));
    ASSERT_EQ(scene(), "StageSelect_1-10");
    EXPECT_EQ(EscapeManager::backSceneName.get(), "StageSelect");
    EXPECT_FALSE(Tappable(Stage("stage_2")));
    EXPECT_TRUE(Shown(Stage("stage_2") + "/LOCK"));
    Tap(Stage("stage_2"));
    EXPECT_EQ(scene(), "StageSelect_1-10") << "a locked stage takes the tap and stays";
    // The open stage is tapped after the locked one, because its tap leaves this screen.
    EXPECT_FALSE(Shown(Stage("stage_1") + "/LOCK"));
    Tap(Stage("stage_1"));
    EXPECT_EQ(scene(), "stage_1");
}

TEST_F(StageSelectScenesTest, ClearedStagesShowTheirHeartsAndOpenTheNext) {
    Best(0, 3);
    Best(1, 2);
    Best(2, 1);
    Open("StageSelect");
    // 3 + 2 + 1 hearts out of three for each of ten stages.
    EXPECT_EQ(TextOf(Card("1-10") + "/Gained"), "6/30");
    EXPECT_EQ(TextOf(Card("11-20") + "/Gained"), "0/30");

    Open("StageSelect_1-10");
    struct Row {
        const char* stage;
        int hearts;
        bool open;
    };
    // One heart is enough to count as a clear: stage_3 has one, so stage_4 is open with none of
    // its own, while stage_5 waits for stage_4.
    for (const Row& r : {Row{"stage_1", 3, true}, Row{"stage_2", 2, true}, Row{"stage_3", 1, true},
                         Row{"stage_4", 0, true}, Row{"stage_5", 0, false}}) {
        const std::string at = Stage(r.stage);
        for (int h = 1; h <= 3; ++h) {
            EXPECT_EQ(Shown(at + "/Hearts/Heart" + std::to_string(h)), h <= r.hearts)
                << r.stage << " heart " << h;
        }
        EXPECT_EQ(Tappable(at), r.open) << r.stage;
        EXPECT_EQ(Shown(at + "/LOCK"), !r.open) << r.stage;
    }
    Tap(Stage("stage_4"));
    EXPECT_EQ(scene(), "stage_4");
}

TEST_F(StageSelectScenesTest, GroupCardsOpenWithTheHeartsTheirFirstStageNeeds) {
    // The order matters: the checks after the loop use the 11-20 screen that the last pass, with
    // 20 hearts, leaves open.
    for (int held : {19, 20}) {
        SaveDataManager::DeleteAll();
        Hold(held);
        SaveDataManager::SetClearStage(4);  // the counter looks ten stages on, at stage_14
        Open("StageSelect");
        EXPECT_EQ(TextOf("Canvas/HeartCounter/Count"), std::to_string(held) + "/20");
        EXPECT_EQ(Tappable(Card("11-20")), held >= 20) << held;
        EXPECT_EQ(Shown(Card("11-20") + "/LOCK"), held < 20) << held;
        Tap(Card("11-20"));
        EXPECT_EQ(scene(), held >= 20 ? "StageSelect_11-20" : "StageSelect") << held;
    }
    EXPECT_TRUE(Tappable(Stage("stage_11")));
    EXPECT_FALSE(Tappable(Stage("stage_12")));
    Tap(Stage("stage_11"));
    EXPECT_EQ(scene(), "stage_11");
}

TEST_F(StageSelectScenesTest, LaterStagesOpenOnTheListAtTheNeedLikeTheirCard) {
    // The card and the stages in the list open at the need itself.
    for (int held : {44, 45, 46}) {
        SaveDataManager::DeleteAll();
        Hold(held);
        Open("StageSelect");
        EXPECT_EQ(Tappable(Card("21-30")), held >= 45) << held;
        EXPECT_EQ(Tappable(Stage("stage_21")), held >= 45) << held;
        // Even 46 hearts do not open it, since hearts stand in for a clear just at the group's
        // first stage.
        EXPECT_FALSE(Tappable(Stage("stage_22"))) << "stage 21 not cleared yet";
    }
    Tap(Stage("stage_21"));
    EXPECT_EQ(scene(), "stage_21");

    // Stage 40 is the scene stage_41 (there is no stage_40); its card brings it into view.
    SaveDataManager::DeleteAll();
    // With the heart below, 77 are held. Slot 38 is the stage before slot 39, which is the stage
    // numbered 40, so that one heart is the clear that opens stage_41.
    Hold(76);
    Best(38, 1);
    Open("StageSelect");
    Tap(Card("31-40"));
    // Unlike the cards for 1-10 and 11-20, this one loads no screen of its own; its stages are on
    // the list here.
    ASSERT_EQ(scene(), "StageSelect");
    EXPECT_TRUE(Tappable(Stage("stage_41")));
    Tap(Stage("stage_41"));
    EXPECT_EQ(scene(), "stage_41");
}

TEST_F(StageSelectScenesTest, AClearedStagesScreenshotShowsOnItsButton) {
    // The pictures are named after the stage's scene and must be in the data folder before the
    // screen opens.
    std::filesystem::path data = world_->settings().dataDir;
    std::filesystem::create_directories(data);
    for (const char* file : {"stage_1.png", "stage_21.png"})
        ASSERT_TRUE(Image(36, 64, Rgba8{40, 120, 220, 255}).SavePng(data / file));
    struct Case {
        const char* screen;
        const char* shot;
        const char* without;
    };
    for (const Case& c : {Case{"StageSelect_1-10", "stage_1", "stage_2"},
                          Case{"StageSelect", "stage_21", "stage_22"}}) {
        Open(c.screen);
        const UIImage* shot = At(Stage(c.shot) + "/Shot")->GetComponent<UIImage>();
        ASSERT_TRUE(shot->sprite) << c.screen;
        // The width of the file written above shows that the sprite is that picture and not some
        // placeholder.
        EXPECT_EQ(shot->sprite->width(), 36);
        EXPECT_FALSE(At(Stage(c.without) + "/Shot")->GetComponent<UIImage>()->sprite) << c.screen;
    }
}

TEST_F(StageSelectScenesTest, BackGoesFromAGroupToTheSelectAndFromThereHome) {
    // Enough for the 11-20 card, which the second pass goes through.
    Hold(20);
    // The two passes cover both groups and both ways back: 1-10 with the key, 11-20 with the
    // button on the screen. BackKey needs a frame run after it, while Tap runs its own.
    for (bool key : {true, false}) {
        const char* how = key ? "back key" : "back button";
        Open("StageSelect");
        Tap(Card(key ? "1-10" : "11-20"));
        ASSERT_NE(scene(), "StageSelect") << how;
        if (key) {
            BackKey();
            Frames(1);
        } else {
            Tap("Canvas/BackButton");
        }
        EXPECT_EQ(scene(), "StageSelect") << how;
        if (key) {
            BackKey();
            Frames(1);
        } else {
            Tap("Canvas/BackButton");
        }
        EXPECT_EQ(scene(), "Home") << how;
    }
}

}  // namespace
}  // namespace pomki::test
