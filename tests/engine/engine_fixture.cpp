/*
 * Gives engine tests a world on a temporary data folder and components whose actions can be
 * observed. Recorder's hooks append to one journal that lives as long as the process, and tests
 * read it back whole or by prefix. Building an EngineTest empties the journal before the world
 * exists, so a test sees no lines left by the one before.
 */
#include "engine/engine_fixture.h"

#include "platform/core/registry.h"
#include "platform/log/log.h"

namespace pomki::test {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

std::vector<std::string> JournalOf(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : Journal()) {
        // Searching backwards from position 0 can match only at the start, so "A." finds "A.Awake"
        // but not "BA.Awake". Without the dot, "A" would also pick up "AB.Awake".
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    }
    return out;
}

POMKI_REGISTER(Recorder);

void Recorder::Describe(ClassBuilder<Recorder>& c) {
    c.Field("label", &Recorder::label);
}

void Recorder::Note(const std::string& what) {
    Journal().push_back((label.empty() ? gameObject()->name() : label) + "." + what);
}

}  // namespace pomki::test

namespace pomki {
// Has to stand ahead of Describe, which passes Gadget::mode to Field: a specialisation must be
// declared before the first use that would instantiate it.
template <>
struct EnumNames<test::Gadget::Mode> {
    static constexpr std::pair<const char*, test::Gadget::Mode> values[] = {
        {"Idle", test::Gadget::Mode::Idle},
        {"Spin", test::Gadget::Mode::Spin},
        {"Fly", test::Gadget::Mode::Fly}};
};
}  // namespace pomki

namespace pomki::test {

POMKI_REGISTER(Gadget);

void Gadget::Describe(ClassBuilder<Gadget>& c) {
    c.Field("flag", &Gadget::flag)
        .Field("count", &Gadget::count)
        .Field("speed", &Gadget::speed)
        .Field("label", &Gadget::label)
        .Field("mode", &Gadget::mode)
        .Field("offset", &Gadget::offset)
        .Field("where", &Gadget::where)
        .Field("tint", &Gadget::tint)
        .Field("numbers", &Gadget::numbers)
        .Field("buddy", &Gadget::buddy)
        .Field("other", &Gadget::other)
        .Field("onFire", &Gadget::onFire)
        .Method("Fire", &Gadget::Fire)
        .Method("SetFlag", &Gadget::SetFlag)
        .Method("Add", &Gadget::Add)
        .Method("SetSpeed", &Gadget::SetSpeed)
        .Method("SetLabel", &Gadget::SetLabel);
}

EngineTest::EngineTest() {
    Journal().clear();
    Log::SetConsole(false);
    WorldSettings s;
    s.contentDir = POMKI_TEST_DATA_DIR "/engine";
    s.dataDir = dir_.path() / "data";
    s.cacheDir = dir_.path() / "cache";
    world_ = std::make_unique<World>(s);
}

EngineTest::~EngineTest() {
    // Ends the world while the console is still off and dir_, which holds its data and cache
    // folders, still exists.
    world_.reset();
    Log::SetConsole(true);
}

void EngineTest::Frames(int n) {
    for (int i = 0; i < n; ++i) world_->Frame(1.0 / 60.0);
}

GameObject* EngineTest::Make(const std::string& name, GameObject* parent) {
    return world_->CreateObject(name, parent);
}

}  // namespace pomki::test
