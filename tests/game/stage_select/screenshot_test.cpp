#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/stage_select/stage_button_yaml.h"
#include "game/stage_select/stage_select_fixture.h"
#include "platform/core/time.h"
#include "platform/render/image.h"
#include "platform/ui/ui_image.h"
#include "stage_select/display_stage_select_ss.h"
#include "support/png_bytes.h"

namespace pomki::test {
namespace {

constexpr Rgba8 kSky{40, 120, 220, 255};

class ScreenshotTest : public StageSelectTest {
  protected:
    ScreenshotTest() { std::filesystem::create_directories(world_->settings().dataDir); }
    std::filesystem::path DataFile(const std::string& name) const {
        return world_->settings().dataDir / name;
    }
    // A picture as a clear leaves it: a PNG of the screen in the data folder.
    void SaveShot(const std::string& name, int w, int h) const {
        Image shot(w, h, kSky);
        shot.Set(0, 0, {255, 0, 0, 255});
        ASSERT_TRUE(shot.SavePng(DataFile(name)));
    }
    UIImage* ShotOf(const std::string& button) const {
        return world_->Find("Content/" + button + "/Shot")->GetComponent<UIImage>();
    }
};

TEST_F(ScreenshotTest, ClearedStagesShowTheirPictureTheOthersKeepTheirs) {
    SaveShot("stage_7.png", 36, 64);
    SaveShot("stage_12.png", 18, 32);
    std::ofstream(DataFile("stage_9.png"), std::ios::binary) << "not a picture";
    SaveShot("credits.png", 10, 10);
    SaveShot(".stage_7.png", 10, 10);
    Open(ContentYaml(StageButtonYaml("Stage_7", true) + StageButtonYaml("stage_8", true) +
                     StageButtonYaml("Stage_9", true) +
                     "      - {name: Credits, children: [{name: A}, {name: B}]}\n" +
                     StageButtonYaml("Stage_12", true) + StageButtonYaml(".Stage_7", true)) +
         "  - {name: Screenshots, components: [{type: DisplayStageSelectSS}]}\n");

    // The name is looked up in lower case; the texture takes the picture's size and pixels.
    UIImage* seven = ShotOf("Stage_7");
    ASSERT_TRUE(seven->sprite);
    EXPECT_EQ(seven->sprite->width(), 36);
    EXPECT_EQ(seven->sprite->height(), 64);
    EXPECT_EQ(seven->sprite->image().At(0, 0), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(seven->sprite->image().At(20, 40), kSky);
    ASSERT_TRUE(ShotOf("Stage_12")->sprite) << "a button after one without a third child";
    EXPECT_EQ(ShotOf("Stage_12")->sprite->width(), 18);
    // Not cleared yet: no file, the authored image stays.
    EXPECT_FALSE(ShotOf("stage_8")->sprite);
    EXPECT_FALSE(ShotOf(".Stage_7")->sprite) << "only plain names become file names";
    // A file that does not decode gives an empty picture: the image draws its own shape.
    ASSERT_TRUE(ShotOf("Stage_9")->sprite);
    EXPECT_TRUE(ShotOf("Stage_9")->sprite->image().empty());
}

// A file in the data folder whose header claims 30,000 × 30,000 pixels is not
// decoded: its button keeps its own shape and the screen opens.
TEST_F(ScreenshotTest, APictureClaimingAHugeSizeIsLeftUndecoded) {
    const std::vector<uint8_t> huge = PngHeaderClaiming(30000, 30000);
    std::ofstream(DataFile("stage_2.png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(huge.data()),
               static_cast<std::streamsize>(huge.size()));
    SaveShot("stage_3.png", 9, 16);
    Open(ContentYaml(StageButtonYaml("Stage_2", true) + StageButtonYaml("Stage_3", true)) +
         "  - {name: Screenshots, components: [{type: DisplayStageSelectSS}]}\n");
    ASSERT_TRUE(ShotOf("Stage_2")->sprite);
    EXPECT_TRUE(ShotOf("Stage_2")->sprite->image().empty());
    EXPECT_EQ(ShotOf("Stage_3")->sprite->width(), 9);
}

TEST_F(ScreenshotTest, PathIsTheDataFolderAndTheSceneName) {
    Open("  - {name: Screenshots, components: [{type: DisplayStageSelectSS}]}\n");
    auto* ss = All<DisplayStageSelectSS>().at(0);
    EXPECT_EQ(ss->_GetImagePath("stage_7"),
              std::string(Application::persistentDataPath()) + "/stage_7.png");
    EXPECT_FALSE(ss->_LoadSprite(""));
    EXPECT_FALSE(ss->_LoadSprite(ss->_GetImagePath("stage_3")));
    SaveShot("stage_3.png", 4, 2);
    TextureRef picture = ss->_LoadSprite(ss->_GetImagePath("stage_3"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 4);
    EXPECT_EQ(picture->height(), 2);
}

}  // namespace
}  // namespace pomki::test
