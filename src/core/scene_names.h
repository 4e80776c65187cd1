/*
 * Ties the C++ names of the scenes to the text used to load them and to their places in the build.
 * A constant of SceneName and the one of the same name in SceneNo mean the same scene, and both
 * structs keep the same order, so a new scene needs an entry in each. The digits in a stage's
 * name, its build index and the stage number found by SceneNameMapping are three separate numbers;
 * none can be used in place of another.
 */
#pragma once

namespace pomki {

// Scene names; all scene loading in the game is by name. Declared in build order.
struct SceneName {
    // These are plain pointers: == against a std::string compares the text, but == between two
    // const char* compares addresses.
    static constexpr const char* HOME = "Home";
    static constexpr const char* RESULT = "Result";
    static constexpr const char* STAGE_SELECT = "StageSelect";
    // The constant drops the hyphen of the scene name: 110 stands for 1-10, and 1120 below for
    // 11-20.
    static constexpr const char* STAGE_SELECT_110 = "StageSelect_1-10";
    static constexpr const char* STAGE_SELECT_1120 = "StageSelect_11-20";
    static constexpr const char* STAGE_1 = "stage_1";
    static constexpr const char* STAGE_2 = "stage_2";
    static constexpr const char* STAGE_3 = "stage_3";
    // stage_5 comes before stage_4 here as it does in the build; sorting the stages by number
    // would break the match with SceneNo.
    static constexpr const char* STAGE_5 = "stage_5";
    static constexpr const char* STAGE_4 = "stage_4";
    static constexpr const char* STAGE_6 = "stage_6";
    static constexpr const char* STAGE_7 = "stage_7";
    static constexpr const char* STAGE_8 = "stage_8";
    static constexpr const char* STAGE_9 = "stage_9";
    static constexpr const char* STAGE_10 = "stage_10";
    static constexpr const char* STAGE_11 = "stage_11";
    static constexpr const char* STAGE_12 = "stage_12";
    static constexpr const char* STAGE_13 = "stage_13";
    static constexpr const char* STAGE_14 = "stage_14";
    static constexpr const char* STAGE_15 = "stage_15";
    static constexpr const char* STAGE_16 = "stage_16";
    static constexpr const char* STAGE_17 = "stage_17";
    static constexpr const char* STAGE_18 = "stage_18";
    static constexpr const char* STAGE_20 = "stage_20";
    static constexpr const char* STAGE_19 = "stage_19";
    static constexpr const char* STAGE_21 = "stage_21";
    static constexpr const char* STAGE_23 = "stage_23";
    static constexpr const char* STAGE_24 = "stage_24";
    static constexpr const char* STAGE_22 = "stage_22";
    static constexpr const char* STAGE_25 = "stage_25";
    static constexpr const char* STAGE_26 = "stage_26";
    static constexpr const char* STAGE_27 = "stage_27";
    static constexpr const char* STAGE_28 = "stage_28";
    static constexpr const char* STAGE_29 = "stage_29";
    static constexpr const char* STAGE_30 = "stage_30";
    static constexpr const char* STAGE_31 = "stage_31";
    static constexpr const char* STAGE_32 = "stage_32";
    static constexpr const char* STAGE_33 = "stage_33";
    static constexpr const char* STAGE_34 = "stage_34";
    static constexpr const char* STAGE_35 = "stage_35";
    static constexpr const char* STAGE_36 = "stage_36";
    static constexpr const char* STAGE_37 = "stage_37";
    static constexpr const char* STAGE_38 = "stage_38";
    static constexpr const char* STAGE_39 = "stage_39";
    static constexpr const char* STAGE_41 = "stage_41";
    static constexpr const char* STAGE_42 = "stage_42";
    static constexpr const char* STAGE_43 = "stage_43";
    static constexpr const char* STAGE_44 = "stage_44";
    static constexpr const char* STAGE_45 = "stage_45";
    static constexpr const char* STAGE_46 = "stage_46";
    static constexpr const char* STAGE_47 = "stage_47";
    static constexpr const char* STAGE_48 = "stage_48";
    static constexpr const char* STAGE_49 = "stage_49";
    static constexpr const char* STAGE_50 = "stage_50";
    // StageSettings::IsEndingRow compares a row's scene name with this text, so the two have to
    // agree to the letter.
    static constexpr const char* STAGE_ENDING = "stage_ending";
};

// Each scene's index in the build's scene list (44 has no scene; there is no stage 40).
struct SceneNo {
    static constexpr int HOME = 0;
    static constexpr int RESULT = 1;
    static constexpr int STAGE_SELECT = 2;
    static constexpr int STAGE_SELECT_110 = 3;
    static constexpr int STAGE_SELECT_1120 = 4;
    // A stage's index is mostly its number plus 4: 1 gives 5, 18 gives 22, 50 gives 54. The
    // exceptions are 4, 5, 19, 20, 22, 23 and 24, so look the index up instead of computing it.
    static constexpr int STAGE_1 = 5;
    static constexpr int STAGE_2 = 6;
    static constexpr int STAGE_3 = 7;
    // Stages 5 and 4 trade places: number plus 4 would give 9 and 8.
    static constexpr int STAGE_5 = 8;
    static constexpr int STAGE_4 = 9;
    static constexpr int STAGE_6 = 10;
    static constexpr int STAGE_7 = 11;
    static constexpr int STAGE_8 = 12;
    static constexpr int STAGE_9 = 13;
    static constexpr int STAGE_10 = 14;
    static constexpr int STAGE_11 = 15;
    static constexpr int STAGE_12 = 16;
    static constexpr int STAGE_13 = 17;
    static constexpr int STAGE_14 = 18;
    static constexpr int STAGE_15 = 19;
    static constexpr int STAGE_16 = 20;
    static constexpr int STAGE_17 = 21;
    static constexpr int STAGE_18 = 22;
    // Stages 20 and 19 trade places in the same way; number plus 4 would give 24 and 23.
    static constexpr int STAGE_20 = 23;
    static constexpr int STAGE_19 = 24;
    static constexpr int STAGE_21 = 25;
    // Stage 22 sits behind 24: stages 23 and 24 get 26 and 27, one less than number plus 4, and 22
    // gets 28, two more.
    static constexpr int STAGE_23 = 26;
    static constexpr int STAGE_24 = 27;
    static constexpr int STAGE_22 = 28;
    static constexpr int STAGE_25 = 29;
    static constexpr int STAGE_26 = 30;
    static constexpr int STAGE_27 = 31;
    static constexpr int STAGE_28 = 32;
    static constexpr int STAGE_29 = 33;
    static constexpr int STAGE_30 = 34;
    static constexpr int STAGE_31 = 35;
    static constexpr int STAGE_32 = 36;
    static constexpr int STAGE_33 = 37;
    static constexpr int STAGE_34 = 38;
    static constexpr int STAGE_35 = 39;
    static constexpr int STAGE_36 = 40;
    static constexpr int STAGE_37 = 41;
    static constexpr int STAGE_38 = 42;
    static constexpr int STAGE_39 = 43;
    // The gap at 44 keeps number plus 4 true for stages 41 to 50; closing it would shift each
    // index from here on.
    static constexpr int STAGE_41 = 45;
    static constexpr int STAGE_42 = 46;
    static constexpr int STAGE_43 = 47;
    static constexpr int STAGE_44 = 48;
    static constexpr int STAGE_45 = 49;
    static constexpr int STAGE_46 = 50;
    static constexpr int STAGE_47 = 51;
    static constexpr int STAGE_48 = 52;
    static constexpr int STAGE_49 = 53;
    static constexpr int STAGE_50 = 54;
    static constexpr int STAGE_ENDING = 55;
};

// The range of stage build indices of the shipped build.
struct BuildSetting {
    static constexpr int firstStageInBuild = 4;
    static constexpr int lastStageInBuild = 23;
};

}  // namespace pomki
