#pragma once

namespace pomki {

class GameObject;

// What eating does to a seed, for every form of the character: the seed sticks to its
// eater, stops and leaves the simulation, and is gone 2.5 seconds (scaled) later.
// Returns false, doing nothing, for a seed already out of the simulation: a seed that
// touches two eating colliders in one physics step is reported twice but eaten once.
bool TakeEatenSeed(GameObject& seed, GameObject& eater);

}  // namespace pomki
