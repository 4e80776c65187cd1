/*
 * Gives code one shared spelling for the strings that objects and renderers are labelled with, so
 * a check such as the one in stachoo_project names a constant instead of repeating a literal. Both
 * structs hold compile-time constants and need no instance. The constants are plain pointers, so
 * compare them as text: == between two const char* values compares addresses.
 */
#pragma once

namespace pomki {

// The tag texts objects carry; code compares tags literally against these.
struct TagName {
    static constexpr const char* UNTAGGED = "Untagged";
    static constexpr const char* RESPAWN = "Respawn";
    static constexpr const char* FINISH = "Finish";
    static constexpr const char* EDITOR_ONLY = "EditorOnly";
    static constexpr const char* MAIN_CAMERA = "MainCamera";
    static constexpr const char* PLAYER = "Player";
    static constexpr const char* GAME_CONTROLLER = "GameController";
    static constexpr const char* SOUND_MANAGER = "SoundManager";
    static constexpr const char* HIMAWARI_SEED = "HimawariSeed";
    static constexpr const char* POMKI = "Pomki";
    static constexpr const char* ROCK = "Rock";
    static constexpr const char* GRABBABLE = "Grabbable";
    static constexpr const char* LINE = "Line";
    static constexpr const char* ICE = "Ice";
    static constexpr const char* DOT_LINE = "DotLine";
    static constexpr const char* COIN_DISPLAY = "CoinDisplay";
    static constexpr const char* ENEMY = "Enemy";
    // Starts in lower case, unlike the tags above, so "Sword" would not match it.
    static constexpr const char* SWORD = "sword";
};

// Renderer sorting layers authored in the scenes.
struct SortingLayerName {
    static constexpr const char* DEFAULT = "Default";
    static constexpr const char* PARTCLE = "Partcle";
    static constexpr const char* HANTOUMEI = "hantoumei";
    static constexpr const char* NEW_LAYER = "New Layer";
};

}  // namespace pomki
