/*
 * Links two toggles to the stored sound switches. Awake finds the toggles by name, Start sets them
 * from the save data, and the bound handlers store a toggle's state and then have the sound
 * manager set its volumes. A toggle that was not found is skipped throughout.
 */
#include "options/config_manager.h"

#include "platform/core/registry.h"

#include <string>

#include "platform/log/log.h"
#include "save/save_data_manager.h"
#include "sound/sound_manager.h"

namespace pomki {

POMKI_REGISTER(ConfigManager);

namespace {

// Returns null with a warning both when no object has the name and when the object has no Toggle.
Toggle* ToggleNamed(const char* name) {
    GameObject* o = GameObject::Find(name);
    Toggle* t = o ? o->GetComponent<Toggle>() : nullptr;
    if (!t) Log::Warning(std::string("options: no toggle \"") + name + "\"");
    return t;
}

void ApplyVolumes() {
    if (SoundManager* sound = SoundManager::Instance()) sound->SetVolumeByConfig();
}

}  // namespace

void ConfigManager::Describe(ClassBuilder<ConfigManager>& c) {
    c.Method("SetOnBGMByToggle", &ConfigManager::SetOnBGMByToggle)
        .Method("SetOnSFXByToggle", &ConfigManager::SetOnSFXByToggle);
}

void ConfigManager::Awake() {
    BGMToggle = ToggleNamed("BGMToggle");
    SFXToggle = ToggleNamed("SFXToggle");
}

void ConfigManager::Start() {
    // A change of state tells the toggle's listeners, which store the same value and apply it.
    if (BGMToggle) BGMToggle->SetIsOn(SaveDataManager::GetOnBGM());
    if (SFXToggle) SFXToggle->SetIsOn(SaveDataManager::GetOnSFX());
}

void ConfigManager::SetOnBGMByToggle() {
    if (!BGMToggle) return;
    // SetVolumeByConfig is given no value, so the new state is stored before ApplyVolumes runs.
    SaveDataManager::SetOnBGM(BGMToggle->isOn());
    ApplyVolumes();
}

void ConfigManager::SetOnSFXByToggle() {
    if (!SFXToggle) return;
    SaveDataManager::SetOnSFX(SFXToggle->isOn());
    ApplyVolumes();
}

}  // namespace pomki
