#pragma once

#include <vector>

#include "gimmicks/liquids/wave.h"
#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

// Plays its authored waves once, in order, from GameStart on: each waits,
// then emits a fixed number of copies of its template from where this object
// stands now, along its up axis. Mass and gravity stay as the template has them.
class EmitterWave : public Component {
    POMKI_COMPONENT(EmitterWave, Component)
  public:
    std::vector<Wave> waveList;

    void GameStart();
    Routine StartWave();
    static void Describe(ClassBuilder<EmitterWave>& c);

  private:
    void EmitOne(const Wave& w, Vector3 scale);
};

}  // namespace pomki
