// The shipped select screens as a new player sees them: which group the later stages' list
// shows, and the play look of an open stage that has no screenshot yet.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/stage_select/stage_select_fixture.h"
#include "platform/render/image.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace pomki::test {
namespace {

class SelectScreensTest : public StageSelectTest {
  protected:
    void OpenScene(const std::string& name) {
        ASSERT_TRUE(world_->LoadSceneNow(name));
        Frames(1);
    }
    bool PlayShown(const std::string& stage) const {
        Transform* mark = world_->Find("Canvas/StageList/Viewport/Content")
                              ->transform()
                              .Find(stage + "/Shot/Play");
        EXPECT_NE(mark, nullptr) << stage;
        return mark && mark->gameObject()->activeInHierarchy();
    }
    std::string Caption() const {
        return world_->Find("Canvas/ListCaption")->GetComponent<Text>()->text;
    }
};

TEST_F(SelectScreensTest, AnOpenStageWithoutAPictureShowsItsPlayLook) {
    struct Case {
        const char* what;
        int cleared;    // stages cleared from the first, two hearts each
        bool picture;   // stage_1.png in the data folder
        bool shown[4];  // stages 1 to 4
    };
    const Case cases[] = {
        {"a fresh store: only the first stage is open", 0, false, {true, false, false, false}},
        {"two cleared, the first with its picture", 2, true, {false, true, true, false}},
        {"two cleared, no pictures yet", 2, false, {true, true, true, false}},
    };
    for (const Case& c : cases) {
        FreshSave();
        const std::filesystem::path shot = world_->settings().dataDir / "stage_1.png";
        std::filesystem::remove(shot);
        std::filesystem::create_directories(shot.parent_path());
        if (c.picture) {
            ASSERT_TRUE(Image(36, 64, {40, 120, 220, 255}).SavePng(shot));
        }
        for (int s = 0; s < c.cleared; ++s) Best(s, 2);
        OpenScene("StageSelect_1-10");
        for (int s = 0; s < 4; ++s) {
            EXPECT_EQ(PlayShown("stage_" + std::to_string(s + 1)), c.shown[s])
                << c.what << ": stage " << s + 1;
        }
    }
}

TEST_F(SelectScreensTest, TheLaterStagesListSaysWhichGroupItShows) {
    OpenScene("StageSelect");
    EXPECT_EQ(Caption(), "ステージ 21-30");
    auto* list = world_->Find("Canvas/StageList")->GetComponent<ScrollRect>();
    ASSERT_NE(list, nullptr);
    list->SetVerticalNormalizedPosition(0);
    Frames(1);
    EXPECT_EQ(Caption(), "ステージ 41-50");
    // A group card scrolls the list to its stages; the caption follows.
    world_->Find("Canvas/Groups/Group_31-40")->GetComponent<Button>()->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(Caption(), "ステージ 31-40");
}

}  // namespace
}  // namespace pomki::test
