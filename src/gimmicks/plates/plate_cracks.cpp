/*
 * Turns a plate's damage into a number of visible crack objects. Each LateUpdate polls the plate's
 * hit points and passes the resulting ratio through ShownAt to Show.
 */
#include "gimmicks/plates/plate_cracks.h"

#include <cmath>

#include "gimmicks/plates/color_change_of_plate.h"
#include "gimmicks/plates/plate.h"
#include "platform/core/registry.h"

namespace pomki {

POMKI_REGISTER(PlateCracks);

void PlateCracks::Describe(ClassBuilder<PlateCracks>& c) {
    c.Field("plate", &PlateCracks::plate).Field("cracks", &PlateCracks::cracks);
}

// With three cracks, a ratio of 0.25 gives floor(0.25 * 4) = 1, while a ratio of 1 gives 4 and is
// capped at 3. The negated test also sends a NaN ratio to 0.
int PlateCracks::ShownAt(float ratio, int count) {
    if (count <= 0 || !(ratio > 0)) return 0;
    // Crack i shows from (i + 1) / (count + 1) of the hit points gone.
    int shown = static_cast<int>(std::floor(ratio * static_cast<float>(count + 1)));
    return shown > count ? count : shown;
}

void PlateCracks::Awake() {
    Show(0);
}

void PlateCracks::LateUpdate() {
    const Plate* p = plate.get();
    if (!p) return;
    Show(ShownAt(ColorChangeOfPlate::DamageRatio(p->HP(), p->MaxHP),
                 static_cast<int>(cracks.size())));
}

void PlateCracks::Show(int shown) {
    // `shown_` starts at -1, so the Show(0) from Awake gets past this test and hides all the
    // cracks; later calls touch the objects only when the number changes.
    if (shown == shown_) return;
    shown_ = shown;
    for (size_t i = 0; i < cracks.size(); ++i) {
        if (GameObject* crack = cracks[i].get()) crack->SetActive(static_cast<int>(i) < shown);
    }
}

}  // namespace pomki
