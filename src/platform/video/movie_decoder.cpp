/*
 * Decodes movie files through FFmpeg, pictures one at a time and sound in one go. StreamReader
 * does the shared work: it opens a file, picks one stream and feeds packets to its decoder until a
 * frame comes out. MovieDecoder keeps one reader for the pictures and scales each frame to RGBA,
 * while ReadSound opens the file a second time with a reader of its own, so neither disturbs the
 * other's position. A decoded frame sits in the reader's single `frame` and must be used before
 * the next call to Next.
 */
#include "platform/video/movie_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

#include "platform/recorder/av_error.h"

namespace pomki {
namespace {

// Bytes past a row's end that the scaler may write.
constexpr size_t kScalerSlack = 64;

// An opened file and the decoder of one of its streams; frees what it holds.
struct StreamReader {
    // The pointers start null and FFmpeg's free functions accept null, so the destructor can clean
    // up after an Open that stopped at any step.
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    bool flushed = false;  // the end of the file was sent to the decoder

    ~StreamReader() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    // Opens `file` and the decoder of its best stream of `type`. `found` false (and true
    // returned) when the file has no such stream.
    bool Open(const std::filesystem::path& file, AVMediaType type, bool& found,
              std::string* error) {
        found = false;
        int rc = avformat_open_input(&format, file.c_str(), nullptr, nullptr);
        if (rc < 0) return AvFail(error, "does not open", rc);
        rc = avformat_find_stream_info(format, nullptr);
        if (rc < 0) return AvFail(error, "has no readable streams", rc);
        const AVCodec* decoder = nullptr;
        stream = av_find_best_stream(format, type, -1, -1, &decoder, 0);
        // Having no such stream is an answer, not a failure. `codec` and `frame` stay null then,
        // so Next must not be called unless `found` is true.
        if (stream == AVERROR_STREAM_NOT_FOUND) return true;
        if (stream < 0 || !decoder) return AvFail(error, "has no decoder for its stream", stream);
        found = true;
        codec = avcodec_alloc_context3(decoder);
        if (!codec) return AvFail(error, "decoder out of memory");
        // Copies the stream's parameters, such as picture size and codec setup data, into the
        // decoder; this has to come before avcodec_open2, as does the thread count.
        rc = avcodec_parameters_to_context(codec, format->streams[stream]->codecpar);
        if (rc < 0) return AvFail(error, "decoder refuses the stream", rc);
        codec->thread_count = 1;  // one core: the game keeps the others
        rc = avcodec_open2(codec, decoder, nullptr);
        if (rc < 0) return AvFail(error, "decoder does not open", rc);
        packet = av_packet_alloc();
        frame = av_frame_alloc();
        if (!packet || !frame) return AvFail(error, "decoder out of memory");
        return true;
    }

    // The next decoded frame of the stream into `frame`. False at the end (error empty) or on
    // a broken file.
    bool Next(std::string* error) {
        for (;;) {
            // The decoder is asked for a frame before it is fed, because one packet can yield
            // several frames or none. EAGAIN means it needs more input, and the loop goes on to
            // read a packet.
            int rc = avcodec_receive_frame(codec, frame);
            if (rc == 0) return true;
            if (rc == AVERROR_EOF) return false;
            if (rc != AVERROR(EAGAIN)) return AvFail(error, "does not decode", rc);
            // After the flush there is nothing left to feed, so a decoder still asking for input
            // ends the stream instead of looping forever.
            if (flushed) return false;
            rc = av_read_frame(format, packet);
            if (rc == AVERROR_EOF) {
                flushed = true;
                // A null packet starts draining: decoders hold frames back to reorder them, and
                // without this the last ones would be lost. Later rounds collect them until
                // AVERROR_EOF.
                avcodec_send_packet(codec, nullptr);
                continue;
            }
            if (rc < 0) return AvFail(error, "breaks off", rc);
            if (packet->stream_index == stream) {
                rc = avcodec_send_packet(codec, packet);
                // The decoder takes its own reference to the data, so ours is dropped at once;
                // keeping it would leak with each packet read.
                av_packet_unref(packet);
                if (rc < 0 && rc != AVERROR(EAGAIN)) return AvFail(error, "does not decode", rc);
            } else {
                // Packets of other streams come interleaved with ours and are passed over.
                av_packet_unref(packet);
            }
        }
    }
};

// Reads sample `i` of one channel as a float, with integers scaled to -1 up to just under 1.
// Planar formats (ending in P) hold one plane per channel; the others interleave all channels in
// plane 0, so in stereo S16 sample 3 of channel 1 is at 3 * 2 + 1 = 7, and a value of -16384 there
// gives -0.5.
float SampleAt(const AVFrame& f, int channel, int i) {
    const int channels = f.ch_layout.nb_channels;
    switch (f.format) {
        case AV_SAMPLE_FMT_FLTP:
            return reinterpret_cast<const float*>(f.extended_data[channel])[i];
        case AV_SAMPLE_FMT_FLT:
            return reinterpret_cast<const float*>(f.extended_data[0])[i * channels + channel];
        case AV_SAMPLE_FMT_S16P:
            return reinterpret_cast<const int16_t*>(f.extended_data[channel])[i] / 32768.0f;
        case AV_SAMPLE_FMT_S16:
            return reinterpret_cast<const int16_t*>(f.extended_data[0])[i * channels + channel] /
                   32768.0f;
        // Divided as a double, since a float cannot hold each 32-bit integer exactly; the rounding
        // then happens once, at the end.
        case AV_SAMPLE_FMT_S32P:
            return static_cast<float>(
                reinterpret_cast<const int32_t*>(f.extended_data[channel])[i] / 2147483648.0);
        case AV_SAMPLE_FMT_DBLP:
            return static_cast<float>(reinterpret_cast<const double*>(f.extended_data[channel])[i]);
        default:
            return 0.0f;
    }
}

// Must list the same formats as SampleAt, which returns silence for one it does not know;
// ReadSound checks here first so that such a file is reported instead.
bool KnownSampleFormat(int format) {
    switch (format) {
        case AV_SAMPLE_FMT_FLTP:
        case AV_SAMPLE_FMT_FLT:
        case AV_SAMPLE_FMT_S16P:
        case AV_SAMPLE_FMT_S16:
        case AV_SAMPLE_FMT_S32P:
        case AV_SAMPLE_FMT_DBLP:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Kept out of the header so that its users need no FFmpeg headers. The scaler is freed here; the
// reader frees its own parts.
struct MovieDecoder::State {
    StreamReader video;
    SwsContext* scaler = nullptr;
    MovieInfo info;
    double timeBase = 0;

    ~State() { sws_freeContext(scaler); }
};

MovieDecoder::MovieDecoder(std::unique_ptr<State> state) : s_(std::move(state)) {}
// Defined here because destroying the unique_ptr needs the complete State.
MovieDecoder::~MovieDecoder() = default;

const MovieInfo& MovieDecoder::info() const {
    return s_->info;
}

std::unique_ptr<MovieDecoder> MovieDecoder::Open(const std::filesystem::path& file,
                                                 std::string* error) {
    auto state = std::make_unique<State>();
    bool found = false;
    // Each early return below drops `state`, which closes whatever was opened so far.
    if (!state->video.Open(file, AVMEDIA_TYPE_VIDEO, found, error)) return nullptr;
    if (!found) {
        AvFail(error, "holds no picture");
        return nullptr;
    }
    AVStream* stream = state->video.format->streams[state->video.stream];
    const int w = state->video.codec->width, h = state->video.codec->height;
    // Bounds the memory of a picture before any is allocated: 4096 x 4096 in RGBA is already 64
    // MiB.
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        AvFail(error, "has a picture of " + std::to_string(w) + " x " + std::to_string(h) +
                          " pixels, outside 1 to " + std::to_string(kMaxSide) + " a side");
        return nullptr;
    }
    state->info.width = w;
    state->info.height = h;
    // Length in seconds of one timestamp tick: with a time base of 1/90000, a stamp of 45000 is
    // second 0.5.
    state->timeBase = av_q2d(stream->time_base);
    // The stream counts its duration in its own ticks, the container in units of AV_TIME_BASE
    // (microseconds). An unknown duration is a negative marker in FFmpeg, so testing for above
    // zero rules it out too.
    if (stream->duration > 0) {
        state->info.durationSeconds = static_cast<double>(stream->duration) * state->timeBase;
    } else if (state->video.format->duration > 0) {
        state->info.durationSeconds =
            static_cast<double>(state->video.format->duration) / AV_TIME_BASE;
    }
    for (unsigned i = 0; i < state->video.format->nb_streams; ++i) {
        // Tells only that a sound stream exists; whether it decodes shows in ReadSound.
        if (state->video.format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            state->info.hasSound = true;
    }
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<MovieDecoder>(new MovieDecoder(std::move(state)));
}

bool MovieDecoder::NextFrame(Image& picture, double& seconds, std::string* error) {
    State& s = *s_;
    // Cleared first, so that an empty text after false reliably means the normal end.
    if (error) error->clear();
    if (!s.video.Next(error)) return false;
    const AVFrame& f = *s.video.frame;
    // `info` promised one size for the whole movie, so a change midway counts as an error.
    if (f.width != s.info.width || f.height != s.info.height) {
        av_frame_unref(s.video.frame);
        return AvFail(error, "changes its picture size");
    }
    // Returns the same context while size and format stay the same, and frees and rebuilds it when
    // the pixel format changes. The result must be stored back, as the old pointer may be gone.
    s.scaler = sws_getCachedContext(s.scaler, f.width, f.height,
                                    static_cast<AVPixelFormat>(f.format), f.width, f.height,
                                    AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!s.scaler) {
        av_frame_unref(s.video.frame);
        return AvFail(error, "has a picture format that cannot be shown");
    }
    // A picture of the right size is written over in place, so a caller that passes the same one
    // again saves an allocation.
    if (picture.width != f.width || picture.height != f.height) picture = Image(f.width, f.height);
    // swscale's vector code writes a little past the last row: it gets room for that, and the
    // picture is cut back to its size after (the vector keeps its memory, nothing moves).
    const size_t size = picture.rgba.size();
    // For a picture 100 pixels wide this adds one row of 400 bytes plus the slack, 464 in all.
    picture.rgba.resize(size + static_cast<size_t>(f.width) * 4 + kScalerSlack);
    // Taken after the resize, which may have moved the buffer. RGBA is a packed format, so only
    // the first plane is used.
    uint8_t* planes[4] = {picture.rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {f.width * 4, 0, 0, 0};
    sws_scale(s.scaler, f.data, f.linesize, 0, f.height, planes, strides);
    picture.rgba.resize(size);
    // Prefers FFmpeg's own estimate, which can fill in for missing or broken stamps. With neither
    // stamp the picture is given second 0.
    int64_t pts = f.best_effort_timestamp != AV_NOPTS_VALUE ? f.best_effort_timestamp : f.pts;
    seconds = pts == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(pts) * s.timeBase;
    av_frame_unref(s.video.frame);
    return true;
}

bool MovieDecoder::ReadSound(const std::filesystem::path& file, std::vector<float>& stereo,
                             int& sampleRate, std::string* error,
                             const std::function<bool()>& cancelled) {
    stereo.clear();
    sampleRate = 0;
    StreamReader sound;
    bool found = false;
    if (!sound.Open(file, AVMEDIA_TYPE_AUDIO, found, error)) return false;
    // Leaves `sampleRate` at 0, so callers should look at `stereo` before using the rate.
    if (!found) return true;
    sampleRate = sound.codec->sample_rate;
    if (sampleRate <= 0) return AvFail(error, "has sound without a sample rate");
    // Counted in floats, two per moment: at 48000 Hz the cap is 600 * 48000 * 2 = 57,600,000. It
    // is even and samples are added in pairs, so a cut never splits a left from its right.
    const auto limit = static_cast<size_t>(kMaxSoundSeconds * sampleRate) * 2;
    // Kept apart from `error` so that Next's text can be given a prefix; it is still empty after a
    // normal end or a cut at the limit.
    std::string why;
    while (sound.Next(&why)) {
        if (cancelled && cancelled()) {
            av_frame_unref(sound.frame);
            return AvFail(error, "was let go while its sound was read");
        }
        const AVFrame& f = *sound.frame;
        const int channels = f.ch_layout.nb_channels;
        // Checked on each frame, as the format belongs to the frame and not to the file.
        if (!KnownSampleFormat(f.format) || channels < 1) {
            av_frame_unref(sound.frame);
            return AvFail(error, "has sound in a sample format the mixer does not take");
        }
        // Only the first two channels are used; further ones are dropped, not mixed in.
        const int right = channels > 1 ? 1 : 0;  // mono plays on both sides
        for (int i = 0; i < f.nb_samples && stereo.size() < limit; ++i) {
            stereo.push_back(SampleAt(f, 0, i));
            stereo.push_back(SampleAt(f, right, i));
        }
        av_frame_unref(sound.frame);
        if (stereo.size() >= limit) break;
    }
    if (!why.empty()) return AvFail(error, "sound " + why);
    return true;
}

}  // namespace pomki
