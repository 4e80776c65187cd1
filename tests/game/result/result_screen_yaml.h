#pragma once

namespace pomki::test {

// The result screen's logic as its scene would hold it: the ResultManager with
// its two hidden balloons, and the hearts with their bursts and the closing
// effect, hidden until an animation's events call the heart operations in turn
// (at 0.5, 1, 1.5 and 2 seconds).
inline constexpr const char* kResultScreenYaml = R"(objects:
  - name: ResultManager
    components:
      - {type: ResultManager, Fukidasi_0_23: Hint, Fukidasi_tarinai: NotEnough}
  - {name: Hint, active: false}
  - {name: NotEnough, active: false}
  - name: Hearts
    components:
      - type: Result_HeartGain
        Heart1: Hearts/Heart1
        Heart2: Hearts/Heart2
        Heart3: Hearts/Heart3
        Heart1_Emitter: Hearts/Burst1
        Heart2_Emitter: Hearts/Burst2
        Heart3_Emitter: Hearts/Burst3
        Heart_END: Hearts/End
      - type: Animation
        clip:
          length: 2
          events:
            - {time: 0.5, type: Result_HeartGain, method: Heart1_Active}
            - {time: 1, type: Result_HeartGain, method: Heart2_Active}
            - {time: 1.5, type: Result_HeartGain, method: Heart3_Active}
            - {time: 2, type: Result_HeartGain, method: End_SE}
    children:
      - {name: Heart1, active: false}
      - {name: Heart2, active: false}
      - {name: Heart3, active: false}
      - {name: Burst1, active: false}
      - {name: Burst2, active: false}
      - {name: Burst3, active: false}
      - {name: End, active: false}
)";

}  // namespace pomki::test
