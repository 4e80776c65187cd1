/*
 * Gives the game's layers as numbers and as bit masks, with two combined masks and a test for
 * membership. A number and a mask of the same name belong together, but neither is computed from
 * the other, so a layer that moves must be edited in both structs.
 */
#pragma once

#include <cstdint>

namespace pomki {

// Engine layer numbers the game names.
struct LayerNo {
    static constexpr int DEFAULT = 0;
    static constexpr int TRANSPARENT_FX = 1;
    static constexpr int IGNORE_RAYCAST = 2;
    static constexpr int WATER = 4;
    static constexpr int UI = 5;
    static constexpr int POST_PROCESSING = 8;
    static constexpr int LIQUID = 9;
    static constexpr int LINE = 10;
    static constexpr int PROHIBIT_AREA = 11;
    static constexpr int LIQUID_COLLIDER = 13;
    static constexpr int TRIGGER_OBJECT = 19;
    static constexpr int COLLISION_OBJECT = 20;
    static constexpr int ROCK = 21;
    static constexpr int BLACK_HOLE = 22;
    static constexpr int HEART_RECIVER = 23;
    static constexpr int DONTSHOW = 31;
};

// The single-bit mask of each named layer (1 << layer).
struct LayerMaskNo {
    static constexpr int32_t DEFAULT = 1;
    static constexpr int32_t TRANSPARENT_FX = 2;
    static constexpr int32_t IGNORE_RAYCAST = 4;
    static constexpr int32_t WATER = 16;
    static constexpr int32_t UI = 32;
    static constexpr int32_t POST_PROCESSING = 256;
    static constexpr int32_t LIQUID = 512;
    static constexpr int32_t LINE = 1024;
    static constexpr int32_t PROHIBIT_AREA = 2048;
    static constexpr int32_t LIQUID_COLLIDER = 8192;
    static constexpr int32_t TRIGGER_OBJECT = 524288;
    static constexpr int32_t COLLISION_OBJECT = 1048576;
    static constexpr int32_t ROCK = 2097152;
    static constexpr int32_t BLACK_HOLE = 4194304;
    static constexpr int32_t HEART_RECIVER = 8388608;
    // 1 << 31 is beyond the largest int32_t, so this mask is negative; test a result with != 0,
    // not > 0.
    static constexpr int32_t DONTSHOW = INT32_MIN;  // the sign bit
};

// Layers a stroke may not cross, and the layers overlapping objects are pushed out of.
inline constexpr int32_t kStrokeBlockingMask = LayerMaskNo::DEFAULT | LayerMaskNo::LINE |
                                               LayerMaskNo::PROHIBIT_AREA |
                                               LayerMaskNo::COLLISION_OBJECT | LayerMaskNo::ROCK;
inline constexpr int32_t kPushOutMask =
    LayerMaskNo::DEFAULT | LayerMaskNo::LINE | LayerMaskNo::COLLISION_OBJECT;
// 1 + 1024 + 2048 + 1048576 + 2097152 = 3148801; without 2048 and 2097152 it is 1049601. Changing
// the layers of either mask stops the build here until the sum is updated.
static_assert(kStrokeBlockingMask == 3148801 && kPushOutMask == 1049601);

struct Helper {
    // Whether bit `layer` (taken modulo 32) of the mask is set.
    static constexpr bool LayerInLayerMask(int layer, int32_t layerMask) {
        // Layer 32 wraps to bit 0 and -1 to bit 31, which keeps the shift in its defined range.
        // Against kPushOutMask, layer 10 gives 1024, a set bit, and layer 11 gives 2048, which is
        // not set.
        uint32_t bit = 1u << (static_cast<uint32_t>(layer) & 31u);
        return (static_cast<uint32_t>(layerMask) & bit) != 0;
    }
};

}  // namespace pomki
