#pragma once

namespace pomki {

// The global pause of all audio output, as game code reaches it. In a world
// without an audio system it reads false and setting it does nothing.
class AudioListener {
  public:
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace pomki
