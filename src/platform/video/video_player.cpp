/*
 * Drives one movie through states kept in a few flags: Open hands the url to the worker and sets
 * preparing_, TakeOutcome turns that into prepared_ or failed_, Play starts the clock, and ShowDue
 * puts the due picture into the texture until the movie ends and Stop resets the state. Update
 * runs these steps in a fixed order: changed url, pending outcome, clock, picture. opened_ holds
 * the url the worker was given, so a change of movie is noticed by comparing the two strings.
 */
#include "platform/video/video_player.h"

#include <filesystem>

#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/native/native_system.h"
#include "platform/video/video_decode_worker.h"

namespace pomki {

template <>
struct EnumNames<VideoPlayer::Source> {
    static constexpr std::pair<const char*, VideoPlayer::Source> values[] = {
        {"VideoClip", VideoPlayer::Source::VideoClip}, {"Url", VideoPlayer::Source::Url}};
};

template <>
struct EnumNames<VideoPlayer::AudioOutputMode> {
    static constexpr std::pair<const char*, VideoPlayer::AudioOutputMode> values[] = {
        {"None", VideoPlayer::AudioOutputMode::None},
        {"AudioSource", VideoPlayer::AudioOutputMode::AudioSource}};
};

POMKI_REGISTER(VideoPlayer);

namespace {

constexpr std::string_view kFileScheme = "file://";

std::filesystem::path PathOf(const std::string& url) {
    std::string_view path = url;
    if (path.starts_with(kFileScheme)) path.remove_prefix(kFileScheme.size());
    return std::filesystem::path(path);
}

}  // namespace

// Constructor and destructor are defined here because the header only forward declares
// VideoDecodeWorker, and the unique_ptr member needs the complete type to delete it.
VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Describe(ClassBuilder<VideoPlayer>& c) {
    c.Field("playOnAwake", &VideoPlayer::playOnAwake)
        .Field("source", &VideoPlayer::source)
        .Field("url", &VideoPlayer::url)
        .Field("audioOutputMode", &VideoPlayer::audioOutputMode)
        .Field("targetAudioSource", &VideoPlayer::targetAudioSource)
        .ReadOnly("isPrepared", &VideoPlayer::isPrepared)
        .ReadOnly("isPlaying", &VideoPlayer::isPlaying)
        .ReadOnly("time", &VideoPlayer::time)
        .Method("Prepare", &VideoPlayer::Prepare)
        .Method("Play", &VideoPlayer::Play)
        .Method("Stop", &VideoPlayer::Stop);
}

// A world without a native system counts as headless, so waiting is allowed there too.
bool VideoPlayer::WaitsForWorker() const {
    NativeSystem* native = NativeSystem::Of(World::current());
    return !native || native->headless();
}

void VideoPlayer::Start() {
    if (playOnAwake && !url.empty()) Play();
}

void VideoPlayer::Prepare() {
    if (url.empty()) {
        Log::Warning("video player on \"" + gameObject()->name() + "\" has no url to prepare");
        return;
    }
    // A movie that is opening, ready or failed is not opened again. A failed one gets another try
    // only after another url was opened or ClearClip ran.
    if (url == opened_ && (preparing_ || prepared_ || failed_)) return;
    Open();
}

void VideoPlayer::Open() {
    // Stop clears playWhenPrepared_, so the wish to play is carried across it. Without this, a
    // Play that must open the movie first would prepare it and never start it.
    const bool replay = playWhenPrepared_;
    Stop();
    playWhenPrepared_ = replay;
    if (!worker_) worker_ = std::make_unique<VideoDecodeWorker>();
    texture_.reset();
    // Must follow Stop, which compares the audio source's clip with sound_ to decide whether to
    // silence it.
    sound_.reset();
    opened_ = url;
    preparing_ = true;
    failed_ = false;
    error_.clear();
    worker_->Open(PathOf(url));
}

void VideoPlayer::TakeOutcome(bool wait) {
    std::optional<PreparedMovie> outcome = worker_->TakePrepared(wait);
    // Not in yet: preparing_ stays set and the next Update asks again.
    if (!outcome) return;
    preparing_ = false;
    if (!outcome->ok) {
        failed_ = true;
        playWhenPrepared_ = false;
        error_ = outcome->error;
        Log::Warning("movie " + opened_ + " cannot be played: it " + error_);
        return;
    }
    prepared_ = true;
    length_ = outcome->info.durationSeconds;
    sound_ = std::move(outcome->sound);
    texture_ = std::make_shared<Texture2D>(
        Image(outcome->info.width, outcome->info.height, Rgba8{0, 0, 0, 255}), "movie");
    // Comes last because Play goes straight on to the sound and the first picture, so prepared_,
    // sound_ and texture_ must be set by now.
    if (playWhenPrepared_) Play();
}

void VideoPlayer::Play() {
    if (!url.empty() && url != opened_) {  // another movie: it plays once prepared
        playWhenPrepared_ = true;
        Open();
        return;
    }
    if (playing_) return;
    if (!prepared_) {
        if (url == opened_ && failed_) return;  // logged when it failed
        // Set before Prepare, which returns at once when this movie is already opening.
        // TakeOutcome later sees the flag and calls Play again.
        playWhenPrepared_ = true;
        Prepare();
        return;
    }
    playWhenPrepared_ = false;
    playing_ = true;
    clock_ = 0;
    engine::AudioSource* out = targetAudioSource.get();
    if (audioOutputMode == AudioOutputMode::AudioSource && out && sound_) {
        out->SetClip(sound_);
        out->Play();
    }
    // Asks for the picture at time 0 in this same call instead of waiting for the next Update.
    ShowDue();
}

void VideoPlayer::ShowDue() {
    // When no picture is due the texture is left alone and keeps showing the previous one.
    if (std::optional<DecodedPicture> picture = worker_->TakeDue(clock_, WaitsForWorker()))
        texture_->SetPixels(std::move(picture->image));
    std::string broke;
    // A finished worker does not yet end the movie. With length_ 2.0 and clock_ 1.97 the code
    // below returns; once clock_ is within 1e-6 of 2.0, a margin for rounding in the summed frame
    // times, it reaches Stop. A reported break stops playback whatever the clock says.
    if (!worker_->Finished(&broke)) return;
    if (!broke.empty()) {
        Log::Warning("movie " + opened_ + " stops early: it " + broke);
    } else if (clock_ + 1e-6 < length_) {
        return;  // the last picture stays up for its frame
    }
    Stop();
}

void VideoPlayer::Update() {
    // Checked first, so that an outcome for the old url is not taken as the new movie's. The new
    // url is not opened here: that needs a Prepare or Play.
    if (url != opened_ && (playing_ || prepared_ || preparing_)) Stop();
    if (preparing_) TakeOutcome(WaitsForWorker());
    if (!playing_) return;
    clock_ += Time::unscaledDeltaTime();
    ShowDue();
}

void VideoPlayer::StopSound() {
    engine::AudioSource* out = targetAudioSource.get();
    // The source is silenced only while it still holds this movie's sound; a clip it was given
    // since then keeps playing.
    if (out && sound_ && out->clip() == sound_) out->Stop();
}

void VideoPlayer::Stop() {
    StopSound();
    playing_ = false;
    playWhenPrepared_ = false;
    clock_ = 0;
    prepared_ = false;
    preparing_ = false;
    // A failed movie keeps its url here, so Prepare and Play recognise it and do not open and log
    // it again. In the other cases the cleared string makes the next Prepare open the file afresh.
    if (!failed_) opened_.clear();
    if (worker_) worker_->Close();
}

void VideoPlayer::ClearClip() {
    Stop();
    url.clear();
    // Stop leaves opened_ in place after a failure, so it is cleared here together with failed_;
    // the same url can then be tried again.
    opened_.clear();
    failed_ = false;
    texture_.reset();
    sound_.reset();
}

void VideoPlayer::OnDisable() {
    Stop();
}

void VideoPlayer::OnDestroy() {
    Stop();
    worker_.reset();
}

}  // namespace pomki
