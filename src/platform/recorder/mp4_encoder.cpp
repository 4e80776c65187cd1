/*
 * Encodes RGBA pictures and interleaved stereo floats as H.264 and AAC into an MP4 file. Open
 * prepares both codecs, the reusable frames and the file header; AddVideo and AddAudio then
 * convert their input and pass it through Send, which drains finished packets into the muxer.
 * Sound is queued until it fills a codec frame. Finish must come last: it pads the queued sound,
 * flushes both encoders, writes the trailer and closes the file. State owns every FFmpeg object,
 * so an early return from Open releases whatever was already made.
 */
#include "platform/recorder/mp4_encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/recorder/av_error.h"

namespace pomki {
namespace {

std::unique_ptr<Mp4Encoder> Refuse(std::string* error, const std::string& what, int code = 0) {
    AvFail(error, what, code);
    return nullptr;
}

}  // namespace

struct Mp4Encoder::State {
    Mp4Settings settings;
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    AVFrame* picture = nullptr;
    AVFrame* sound = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    std::vector<float> pendingSound;  // interleaved stereo not yet a whole AAC frame
    int64_t soundPts = 0;
    // Below the first valid tick, so a picture at pts 0 is accepted.
    int64_t lastVideoPts = -1;
    int64_t videoFrames = 0;
    bool headerWritten = false;
    bool finished = false;

    // Also cleans up a half-built or abandoned recording. The trailer is written only after a
    // successful header and only if Finish has not reached that step, and it must precede closing
    // the file. Packets still inside the encoders are not flushed here.
    ~State() {
        if (format && headerWritten && !finished) av_write_trailer(format);
        if (format && format->pb) avio_closep(&format->pb);
        avformat_free_context(format);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        av_frame_free(&picture);
        av_frame_free(&sound);
        av_packet_free(&packet);
        sws_freeContext(scaler);
    }

    // Every packet the encoder has ready, into the file in time order.
    bool Drain(AVCodecContext* codec, AVStream* stream, std::string* error) {
        for (;;) {
            int r = avcodec_receive_packet(codec, packet);
            // EAGAIN means the encoder wants more input, EOF that a flush is complete; both end
            // the drain normally.
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
            if (r < 0) return AvFail(error, "encoding failed", r);
            // Codec ticks become stream ticks, because the muxer may replace the stream's time
            // base when it writes the header.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // The muxer takes over the packet's data and leaves it blank, so one packet serves
            // every pass.
            r = av_interleaved_write_frame(format, packet);
            if (r < 0) return AvFail(error, "the movie could not be written", r);
        }
    }

    // A null frame starts the flush, after which Drain runs to EOF.
    bool Send(AVCodecContext* codec, AVStream* stream, AVFrame* frame, std::string* error) {
        int r = avcodec_send_frame(codec, frame);
        if (r < 0) return AvFail(error, "encoding failed", r);
        return Drain(codec, stream, error);
    }

    // Takes the oldest `frames` stereo pairs off the queue and splits them into the planar layout
    // the encoder was opened with. The queue must hold that many, and `frames` may not exceed the
    // codec's frame size, which is what the buffers were allocated for.
    bool SendSound(int frames, std::string* error) {
        // The encoder may still hold the previous buffer; this gives the frame its own before
        // overwriting.
        int r = av_frame_make_writable(sound);
        if (r < 0) return AvFail(error, "no sound frame", r);
        sound->nb_samples = frames;
        auto* left = reinterpret_cast<float*>(sound->data[0]);
        auto* right = reinterpret_cast<float*>(sound->data[1]);
        for (size_t i = 0; i < static_cast<size_t>(frames); ++i) {
            left[i] = pendingSound[2 * i];
            right[i] = pendingSound[2 * i + 1];
        }
        pendingSound.erase(pendingSound.begin(),
                           pendingSound.begin() + static_cast<std::ptrdiff_t>(frames) * 2);
        // The audio time base is one sample, so the running sample count is the timestamp.
        sound->pts = soundPts;
        soundPts += frames;
        return Send(audio, audioStream, sound, error);
    }
};

Mp4Encoder::Mp4Encoder(std::unique_ptr<State> state) : s_(std::move(state)) {}
Mp4Encoder::~Mp4Encoder() = default;

int64_t Mp4Encoder::videoFrames() const {
    return s_->videoFrames;
}

std::unique_ptr<Mp4Encoder> Mp4Encoder::Open(const std::filesystem::path& file,
                                             const Mp4Settings& settings, std::string* error) {
    auto s = std::make_unique<State>();
    s->settings = settings;
    // The explicit protocol keeps a colon in the path from being read as one.
    const std::string url = "file:" + file.string();
    int r = avformat_alloc_output_context2(&s->format, nullptr, "mp4", url.c_str());
    if (r < 0 || !s->format) return Refuse(error, "no MP4 muxer", r);

    const AVCodec* h264 = avcodec_find_encoder_by_name("libx264");
    if (!h264) return Refuse(error, "FFmpeg has no libx264 encoder");
    s->video = avcodec_alloc_context3(h264);
    s->video->width = settings.width;
    s->video->height = settings.height;
    s->video->time_base = AVRational{1, settings.frameRate};
    s->video->framerate = AVRational{settings.frameRate, 1};
    s->video->pix_fmt = AV_PIX_FMT_YUV420P;
    // Counted in frames: at 30 per second, a keyframe at least every 60.
    s->video->gop_size = settings.frameRate * 2;
    s->video->thread_count = settings.threads;
    av_opt_set(s->video->priv_data, "preset", settings.preset, 0);
    av_opt_set_int(s->video->priv_data, "crf", settings.crf, 0);

    const AVCodec* aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!aac) return Refuse(error, "FFmpeg has no AAC encoder");
    s->audio = avcodec_alloc_context3(aac);
    s->audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
    s->audio->sample_rate = settings.sampleRate;
    s->audio->bit_rate = 128000;
    s->audio->time_base = AVRational{1, settings.sampleRate};
    av_channel_layout_default(&s->audio->ch_layout, 2);

    // Has to be set before the codecs open, since their headers are then produced as extradata,
    // which is copied to the streams below.
    if (s->format->oformat->flags & AVFMT_GLOBALHEADER) {
        s->video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        s->audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    if ((r = avcodec_open2(s->video, h264, nullptr)) < 0)
        return Refuse(error, "libx264 would not open", r);
    if ((r = avcodec_open2(s->audio, aac, nullptr)) < 0)
        return Refuse(error, "the AAC encoder would not open", r);

    s->videoStream = avformat_new_stream(s->format, nullptr);
    s->audioStream = avformat_new_stream(s->format, nullptr);
    if (!s->videoStream || !s->audioStream) return Refuse(error, "no streams");
    avcodec_parameters_from_context(s->videoStream->codecpar, s->video);
    avcodec_parameters_from_context(s->audioStream->codecpar, s->audio);
    s->videoStream->time_base = s->video->time_base;
    s->videoStream->avg_frame_rate = s->video->framerate;
    s->audioStream->time_base = s->audio->time_base;

    s->picture = av_frame_alloc();
    s->picture->format = AV_PIX_FMT_YUV420P;
    s->picture->width = settings.width;
    s->picture->height = settings.height;
    s->sound = av_frame_alloc();
    s->sound->format = AV_SAMPLE_FMT_FLTP;
    s->sound->sample_rate = settings.sampleRate;
    // Known only once the AAC encoder is open; it also sizes the buffer allocated below.
    s->sound->nb_samples = s->audio->frame_size;
    av_channel_layout_copy(&s->sound->ch_layout, &s->audio->ch_layout);
    s->packet = av_packet_alloc();
    if (av_frame_get_buffer(s->picture, 0) < 0 || av_frame_get_buffer(s->sound, 0) < 0 ||
        !s->packet)
        return Refuse(error, "out of memory for frames");

    if ((r = avio_open(&s->format->pb, url.c_str(), AVIO_FLAG_WRITE)) < 0)
        return Refuse(error, "cannot open " + file.string(), r);
    AVDictionary* options = nullptr;
    // Moves the index to the front of the file when the trailer is written, so playback can start
    // before the whole file has loaded.
    av_dict_set(&options, "movflags", "+faststart", 0);
    r = avformat_write_header(s->format, &options);
    av_dict_free(&options);
    if (r < 0) return Refuse(error, "cannot write the movie's header", r);
    s->headerWritten = true;
    return std::unique_ptr<Mp4Encoder>(new Mp4Encoder(std::move(s)));
}

bool Mp4Encoder::AddVideo(const uint8_t* rgba, int width, int height, int stride, int64_t pts,
                          std::string* error) {
    State& s = *s_;
    if (pts <= s.lastVideoPts) return true;  // two frames in one tick: the later one is dropped
    // Reuses the scaler while the input size stays the same and replaces it when it changes, so
    // pictures of varying size all end up at the movie's size.
    s.scaler = sws_getCachedContext(s.scaler, width, height, AV_PIX_FMT_RGBA, s.settings.width,
                                    s.settings.height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr,
                                    nullptr, nullptr);
    if (!s.scaler) return AvFail(error, "no scaler for the frame");
    int r = av_frame_make_writable(s.picture);
    if (r < 0) return AvFail(error, "no picture frame", r);
    const uint8_t* planes[1] = {rgba};
    const int strides[1] = {stride};
    sws_scale(s.scaler, planes, strides, 0, height, s.picture->data, s.picture->linesize);
    // In ticks of one video frame, and gaps are allowed: at 30 per second, pts 45 shows at 1.5 s.
    s.picture->pts = pts;
    s.lastVideoPts = pts;
    ++s.videoFrames;
    return s.Send(s.video, s.videoStream, s.picture, error);
}

bool Mp4Encoder::AddAudio(const float* stereo, int frames, std::string* error) {
    State& s = *s_;
    s.pendingSound.insert(s.pendingSound.end(), stereo, stereo + 2 * static_cast<size_t>(frames));
    const int size = s.audio->frame_size;
    // With a frame size of 1024, 300 queued samples per channel plus 1000 new ones send one frame
    // and leave 276 for the next call.
    while (static_cast<int>(s.pendingSound.size() / 2) >= size) {
        if (!s.SendSound(size, error)) return false;
    }
    return true;
}

bool Mp4Encoder::Finish(std::string* error) {
    State& s = *s_;
    if (s.finished) return true;
    if (!s.pendingSound.empty()) {
        // The last AAC frame is padded with silence to a whole frame.
        s.pendingSound.resize(2 * static_cast<size_t>(s.audio->frame_size), 0.0f);
        if (!s.SendSound(s.audio->frame_size, error)) return false;
    }
    // Both encoders may hold back packets, which have to be in the file before the trailer.
    if (!s.Send(s.video, s.videoStream, nullptr, error)) return false;
    if (!s.Send(s.audio, s.audioStream, nullptr, error)) return false;
    // Set before the trailer is tried, so the destructor does not write a second one if this
    // fails.
    s.finished = true;
    int r = av_write_trailer(s.format);
    if (r < 0) return AvFail(error, "cannot finish the movie", r);
    r = avio_closep(&s.format->pb);
    if (r < 0) return AvFail(error, "cannot close the movie", r);
    return true;
}

}  // namespace pomki
