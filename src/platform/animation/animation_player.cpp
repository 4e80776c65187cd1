/*
 * Drives a single clip on its object. Play binds the clip, starts the cursor and samples once if
 * the component is active; Update then moves the cursor, fires the events it reports and samples
 * again. Both get the binding from Binding, which remakes it when the clip field has changed.
 */
#include "platform/animation/animation_player.h"

#include "platform/core/registry.h"

#include "platform/animation/clip_binding.h"
#include "platform/core/time.h"

namespace pomki {

POMKI_REGISTER(Animation);

void Animation::Describe(ClassBuilder<Animation>& c) {
    c.Field("clip", &Animation::clip)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Field("speed", &Animation::speed)
        .Method("Play", &Animation::Play)
        .Method("Stop", &Animation::Stop);
}

Animation::Animation() = default;
Animation::~Animation() = default;

ClipBinding* Animation::Binding() {
    if (!clip) return nullptr;
    // The clip field may have been replaced since the last binding.
    if (!binding_ || &binding_->clip() != clip.get()) {
        binding_ = std::make_unique<ClipBinding>(clip, *gameObject());
    }
    return binding_.get();
}

void Animation::Play() {
    ClipBinding* binding = Binding();
    if (!binding) return;
    ++generation_;
    // Backward play starts at the end of the clip, otherwise it would stop at once.
    cursor_.Start(&binding->clip(), speed < 0 ? 1.0 : 0.0);
    playing_ = true;
    if (isActiveAndEnabled()) binding->Sample(cursor_.seconds());
}

void Animation::OnEnable() {
    if (playAutomatically) Play();
}

void Animation::Update() {
    if (!playing_) return;
    ClipBinding* binding = Binding();
    // The cursor still belongs to the clip Play started, so replacing or clearing the field ends
    // playback until the next Play.
    if (!binding || cursor_.clip() != &binding->clip()) {
        playing_ = false;
        return;
    }
    uint64_t generation = generation_;
    double seconds = static_cast<double>(Time::deltaTime()) * speed;
    bool whole = cursor_.Move(seconds, [&](size_t event) {
        binding->Fire(event);
        // An event may restart playback, retire this component or cause a new binding; the rest of
        // this move is then dropped.
        return generation == generation_ && !retired() && binding_.get() == binding;
    });
    if (!whole) return;
    binding->Sample(cursor_.seconds());
    double t = cursor_.normalizedTime();
    // With seconds at 0 neither end counts as reached, so a paused clip stays playing.
    if (!binding->clip().loop && ((seconds > 0 && t >= 1) || (seconds < 0 && t <= 0))) {
        playing_ = false;
    }
}

}  // namespace pomki
