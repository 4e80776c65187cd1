/*
 * Copies the current stage and the heart total from the save when the result screen starts, then
 * uses these copies to choose the hint balloon, prefetch stage rows and relabel the next-stage
 * button. The balloon methods are registered for callers outside and only switch balloons on.
 */
#include "result/result_manager.h"

#include "platform/core/registry.h"

#include <memory>

#include "core/stage_settings.h"
#include "platform/log/log.h"
#include "save/save_data_manager.h"

namespace pomki {

POMKI_REGISTER(ResultManager);

void ResultManager::Describe(ClassBuilder<ResultManager>& c) {
    c.Field("CurrentStage", &ResultManager::CurrentStage)
        .Field("Total_Heart", &ResultManager::Total_Heart)
        .Field("Fukidasi_0_23", &ResultManager::Fukidasi_0_23)
        .Field("Fukidasi_tarinai", &ResultManager::Fukidasi_tarinai)
        .Field("NextButtonLabel", &ResultManager::NextButtonLabel)
        .Field("endingNextText", &ResultManager::endingNextText)
        .Method("Fukidasi", &ResultManager::Fukidasi)
        .Method("Heart_tarinai", &ResultManager::Heart_tarinai);
}

void ResultManager::Start() {
    CurrentStage = SaveDataManager::GetCurrentStage();
    Total_Heart = SaveDataManager::GetTotalSeeds();
    // Needs Total_Heart from the save first: with the default 0 the balloon would show for every
    // player.
    Fukidasi();
    // What its buttons open: the stage again, or the next one.
    StageSettings::PrefetchRow(CurrentStage);
    StageSettings::PrefetchRow(CurrentStage + 1);
    std::shared_ptr<const StageSettings> table = StageSettings::LoadOrLog();
    // Without a label or a table, or after a stage that is not an ending row, the authored label
    // stays.
    if (NextButtonLabel && table && table->IsEndingRow(CurrentStage))
        NextButtonLabel->SetText(endingNextText);
}

void ResultManager::Fukidasi() {
    // Tests the copy taken in Start. 19 hearts show the balloon and 20 do not.
    if (Total_Heart < 20 && Fukidasi_0_23) Fukidasi_0_23->SetActive(true);
}

void ResultManager::Heart_tarinai() {
    GameObject* balloon = Fukidasi_tarinai.get();
    if (!balloon) return;
    Log::Info(balloon->name());
    balloon->SetActive(true);
}

}  // namespace pomki
