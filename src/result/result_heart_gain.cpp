/*
 * Reads the heart count from the save once in Start, then lets each animation event compare it
 * with its own threshold and switch its objects on. Nothing here hides an object or keeps time, so
 * order and pace come from the caller.
 */
#include "result/result_heart_gain.h"

#include "platform/core/registry.h"

#include "save/save_data_manager.h"

namespace pomki {

POMKI_REGISTER(Result_HeartGain);

namespace {

// An unassigned reference is skipped, so a heart may lack its burst.
void Show(const Ref<GameObject>& object) {
    if (object) object->SetActive(true);
}

}  // namespace

void Result_HeartGain::Describe(ClassBuilder<Result_HeartGain>& c) {
    c.Field("Result_HeartCount", &Result_HeartGain::Result_HeartCount)
        .Field("Heart1", &Result_HeartGain::Heart1)
        .Field("Heart2", &Result_HeartGain::Heart2)
        .Field("Heart3", &Result_HeartGain::Heart3)
        .Field("Heart1_Emitter", &Result_HeartGain::Heart1_Emitter)
        .Field("Heart2_Emitter", &Result_HeartGain::Heart2_Emitter)
        .Field("Heart3_Emitter", &Result_HeartGain::Heart3_Emitter)
        .Field("Heart_END", &Result_HeartGain::Heart_END)
        .Method("Heart1_Active", &Result_HeartGain::Heart1_Active)
        .Method("Heart2_Active", &Result_HeartGain::Heart2_Active)
        .Method("Heart3_Active", &Result_HeartGain::Heart3_Active)
        .Method("End_SE", &Result_HeartGain::End_SE);
}

void Result_HeartGain::Start() {
    // Replaces the field's default or authored value. The getter yields 0 to 3, and a damaged
    // entry comes back as 0, which shows no heart.
    Result_HeartCount = SaveDataManager::GetCurrentGotSeeds();
}

void Result_HeartGain::Heart1_Active() {
    if (Result_HeartCount < 1) return;
    Show(Heart1);
    Show(Heart1_Emitter);
}

void Result_HeartGain::Heart2_Active() {
    // With a count of 2 this passes, while Heart3_Active and End_SE do nothing.
    if (Result_HeartCount < 2) return;
    Show(Heart2);
    Show(Heart2_Emitter);
}

void Result_HeartGain::Heart3_Active() {
    if (Result_HeartCount < 3) return;
    Show(Heart3);
    Show(Heart3_Emitter);
}

void Result_HeartGain::End_SE() {
    if (Result_HeartCount >= 3) Show(Heart_END);
}

}  // namespace pomki
