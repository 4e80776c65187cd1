/*
 * Checks the fixed layer and scene values, the defaults of a stage row, and the loading of the
 * stage table together with its scene-name list. The two files are parallel: row n of the table
 * must name the same scene as entry n of the list. Good data comes from the test data folder,
 * while each refused pair is written to a temporary content folder and must raise a LoadError that
 * says where and why.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "core/layers.h"
#include "core/scene_names.h"
#include "core/stage_settings.h"
#include "platform/content/load_error.h"
#include "support/world_fixture.h"

namespace pomki::test {
namespace {

using Kind = StageSettings::StageClearType;

TEST(Vocabulary, LayerMasksAndSceneOrder) {
    // -2147483648 is bit 31 alone, the sign bit of the int mask. 3148801 has bits 0, 10, 11, 20
    // and 21 set, so layer 10 is in it and layer 9 is not.
    EXPECT_TRUE(Helper::LayerInLayerMask(31, -2147483648));
    EXPECT_TRUE(Helper::LayerInLayerMask(10, 3148801));
    EXPECT_FALSE(Helper::LayerInLayerMask(9, 3148801));
    // 42 - 32 = 10, and 1024 is bit 10.
    EXPECT_TRUE(Helper::LayerInLayerMask(42, 1024)) << "the shift count is taken modulo 32";
    // Scene numbers do not follow stage numbers: STAGE_22 comes after STAGE_24, so one cannot be
    // computed from the other.
    EXPECT_EQ(SceneNo::STAGE_22, 28);
    EXPECT_EQ(SceneNo::STAGE_24, 27);
    EXPECT_EQ(SceneNo::STAGE_5, 8);
    EXPECT_EQ(SceneNo::STAGE_41, 45);
    EXPECT_STREQ(SceneName::STAGE_SELECT_110, "StageSelect_1-10");
}

TEST(StageRow, DefaultsAndClearKinds) {
    StageSettings::Param p;
    EXPECT_EQ(p.deathTime, 10);
    EXPECT_EQ(p.usedPower, 1);
    EXPECT_EQ(p.MaxHP, 4000);
    EXPECT_EQ(p.rockDamageRatio, 1);
    EXPECT_EQ(p.id, 0);
    EXPECT_EQ(p.needHertNum, 0);
    for (auto [code, kind] :
         {std::pair{1, Kind::制限時間まで生き残る}, std::pair{2, Kind::ひまわりの種集め},
          std::pair{3, Kind::制限時間を過ぎると失敗}}) {
        p.stageClearType = code;
        EXPECT_EQ(p.GetClearType(), kind);
    }
    EXPECT_TRUE(StageSettings::Create()->param.empty());
    EXPECT_TRUE(SceneNameMapping::Create()->sceneNames.empty());
}

class StageTableTest : public WorldTest {
  protected:
    StageTableTest() : WorldTest(POMKI_TEST_DATA_DIR "/game") {}
};

TEST_F(StageTableTest, RowsAreReadAndAlignedWithTheSceneList) {
    auto table = StageSettings::Load();
    auto names = SceneNameMapping::Load();
    ASSERT_EQ(table->param.size(), 3u);
    EXPECT_EQ(table->param[0].GetClearType(), Kind::制限時間まで生き残る);
    EXPECT_FLOAT_EQ(table->param[0].deathTime, 10.7f);
    EXPECT_EQ(table->param[1].MaxHP, 4000) << "absent keys keep the row defaults";
    EXPECT_EQ(table->param[2].needHertNum, 12);
    // Stage numbers are positions in the list counted from 0, so the second entry gives 1; a scene
    // outside the list gives -1.
    EXPECT_EQ(names->StageNumberOf("stage_b"), 1);
    EXPECT_EQ(names->StageNumberOf("Home"), -1);
    EXPECT_EQ(StageSettings::Load(), table) << "one shared instance";
}

struct BadTable {
    const char* name;
    const char* list;
    const char* table;
    const char* file;  // which file the error names
    const char* reason;
};

class BadStageTableTest : public ::testing::TestWithParam<BadTable> {};

TEST_P(BadStageTableTest, IsRefusedWithFileRowAndReason) {
    const BadTable& bad = GetParam();
    TempDir content;
    std::filesystem::create_directories(content.path() / "scenes");
    std::filesystem::create_directories(content.path() / "StageSetting");
    // Only these two scenes exist, so a list naming any other, such as stage_z, must be refused.
    for (const char* s : {"stage_a", "stage_b"})
        std::ofstream(content.path() / "scenes" / (std::string(s) + ".yaml")) << "objects: []\n";
    std::ofstream(content.path() / "StageSetting" / "SceneNameMapping.yaml") << bad.list;
    std::ofstream(content.path() / "StageSetting" / "StageSettings.yaml") << bad.table;
    TempDir data;
    // Load takes no argument and reads through the current world, so this one must exist before
    // the call. The temporary folders are declared earlier and therefore outlive it.
    World world(WorldSettings{content.path(), data.path(), data.path()});
    try {
        StageSettings::Load();
        // Reached only when Load returns normally, which means the bad table got through.
        ADD_FAILURE() << "accepted";
    } catch (const LoadError& e) {
        // File and reason are matched as substrings, so a case gives only the telling part of
        // each; the line must be positive, whatever its value.
        EXPECT_NE(e.file().find(bad.file), std::string::npos) << e.what();
        EXPECT_NE(e.reason().find(bad.reason), std::string::npos) << e.what();
        EXPECT_GT(e.line(), 0) << e.what();
    }
}

// Each case breaks one rule and keeps the rest plausible. Rows and entries count from 0, so "row
// 1" is the second row. The missing-scene case also has fewer rows than entries, yet expects the
// list to be blamed: the list's own check has to come before the row count comparison.
INSTANTIATE_TEST_SUITE_P(
    Refusals, BadStageTableTest,
    ::testing::Values(
        BadTable{"code", "sceneNames: [stage_a]\n",
                 "param:\n  - {sceneName: stage_a, stageClearType: 4}\n", "StageSettings",
                 "row 0: stageClearType must be 1, 2 or 3, not 4"},
        BadTable{"mismatch", "sceneNames: [stage_a, stage_b]\n",
                 "param:\n  - {sceneName: stage_a, stageClearType: 1}\n  - {sceneName: stage_a, "
                 "stageClearType: 1}\n",
                 "StageSettings",
                 "row 1: sceneName \"stage_a\" differs from the scene-name list entry \"stage_b\""},
        BadTable{"missing scene", "sceneNames: [stage_a, stage_z]\n", "param: []\n",
                 "SceneNameMapping", "entry 1: no scene \"stage_z\""},
        BadTable{"short table", "sceneNames: [stage_a, stage_b]\n",
                 "param:\n  - {sceneName: stage_a, stageClearType: 1}\n", "StageSettings",
                 "1 rows but the scene-name list has 2 entries"},
        BadTable{"wrong kind", "sceneNames: [stage_a]\n",
                 "param:\n  - {sceneName: stage_a, stageClearType: 1, deathTime: soon}\n",
                 "StageSettings", "expected a number"},
        // A file of one bare value has no keys to look up.
        BadTable{"scalar list", "stage_a\n", "param: []\n", "SceneNameMapping",
                 "expected \"sceneNames:\""},
        BadTable{"scalar table", "sceneNames: [stage_a]\n", "12\n", "StageSettings",
                 "expected \"param:\""},
        BadTable{"infinite time", "sceneNames: [stage_a]\n",
                 "param:\n  - {sceneName: stage_a, stageClearType: 1, deathTime: .inf}\n",
                 "StageSettings", "expected a finite number"}),
    [](const auto& info) {
        std::string n = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in these names, so "missing
        // scene" becomes "missing_scene". The cast matters because isalnum is undefined for
        // negative char values. Names must stay distinct after the replacement.
        for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

}  // namespace
}  // namespace pomki::test
