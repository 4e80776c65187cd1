#pragma once

namespace pomki {

// Static functions a module asks to run once when the application loads:
// after the world exists (content and store are reachable), before the window
// opens and the first scene loads. Resolution requests belong here, so the
// window opens at the size the game asks for.
struct RuntimeLoad {
    using Function = void (*)();
    static void Add(const char* name, Function function);
    // Runs every registered function once, in name order (registration order
    // across files is not defined).
    static void RunAll();
};

}  // namespace pomki

// In a .cpp file: runs `Function` once at application load (see RuntimeLoad).
#define POMKI_ON_RUNTIME_LOAD(Name, Function)                      \
    [[maybe_unused]] static const bool pomki_runtime_load_##Name = \
        (::pomki::RuntimeLoad::Add(#Name, Function), true)
