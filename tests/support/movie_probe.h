/*
 * Decodes a movie with FFmpeg and returns what came out, so a test can judge the actual pictures
 * and sound. Each packet goes to the decoder of its stream, for the first eight streams, and every
 * decoder is flushed at the end so that the totals are complete. A last pass over the raw bytes
 * finds which part of the file comes first. A file that cannot be opened or understood gives a
 * probe with all fields at their defaults.
 */
#pragma once

// What FFmpeg reads back from a movie file: header-only, for the test binaries that link the
// recorder (and so FFmpeg).

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace pomki::test {

struct MovieProbe {
    bool opened = false;
    int width = 0;
    int height = 0;
    double frameRate = 0;
    int videoFrames = 0;  // frames decoded
    bool hasSound = false;
    double soundSeconds = 0;  // samples decoded / rate
    float soundPeak = 0;      // the loudest decoded sample (0: silence)
    double durationSeconds = 0;
    bool indexFirst = false;  // "moov" before "mdat": plays while copied
};

inline MovieProbe ProbeMovie(const std::filesystem::path& file) {
    MovieProbe probe;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, file.c_str(), nullptr, nullptr) < 0) return probe;
    if (avformat_find_stream_info(format, nullptr) < 0) {
        avformat_close_input(&format);
        return probe;
    }
    probe.opened = true;
    // FFmpeg counts the duration in millionths of a second, so 500000 gives 0.5; an unknown
    // duration is negative and becomes 0.
    probe.durationSeconds = format->duration > 0 ? format->duration / double(AV_TIME_BASE) : 0;
    AVCodecContext* decoders[8] = {};
    for (unsigned i = 0; i < format->nb_streams && i < 8; ++i) {
        AVCodecParameters* par = format->streams[i]->codecpar;
        const AVCodec* codec = avcodec_find_decoder(par->codec_id);
        if (!codec) continue;
        decoders[i] = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(decoders[i], par);
        avcodec_open2(decoders[i], codec, nullptr);
        if (par->codec_type == AVMEDIA_TYPE_VIDEO) {
            probe.width = par->width;
            probe.height = par->height;
            probe.frameRate = av_q2d(format->streams[i]->r_frame_rate);
        }
        if (par->codec_type == AVMEDIA_TYPE_AUDIO) probe.hasSound = true;
    }
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    auto drain = [&](AVCodecContext* dec) {
        // Takes frames until the decoder wants more input or has ended, since one packet can yield
        // none or several.
        while (avcodec_receive_frame(dec, frame) == 0) {
            if (dec->codec_type == AVMEDIA_TYPE_VIDEO) ++probe.videoFrames;
            if (dec->codec_type == AVMEDIA_TYPE_AUDIO) {
                // nb_samples is per channel, so stereo does not count double: 1024 samples at
                // 48000 Hz add about 0.021 s.
                probe.soundSeconds += double(frame->nb_samples) / frame->sample_rate;
                if (frame->format == AV_SAMPLE_FMT_FLTP) {
                    for (int c = 0; c < frame->ch_layout.nb_channels; ++c) {
                        // In planar float each channel has its own array; sound in another sample
                        // format leaves soundPeak at 0.
                        const auto* x = reinterpret_cast<const float*>(frame->extended_data[c]);
                        for (int i = 0; i < frame->nb_samples; ++i)
                            probe.soundPeak = std::max(probe.soundPeak, std::abs(x[i]));
                    }
                }
            }
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        unsigned i = static_cast<unsigned>(packet->stream_index);
        if (i < 8 && decoders[i] && avcodec_send_packet(decoders[i], packet) == 0)
            drain(decoders[i]);
        av_packet_unref(packet);
    }
    for (AVCodecContext*& dec : decoders) {
        if (!dec) continue;
        // A null packet tells the decoder that the input is over, so it gives up the frames it was
        // holding back; without it videoFrames could come out short.
        avcodec_send_packet(dec, nullptr);
        drain(dec);
        avcodec_free_context(&dec);
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avformat_close_input(&format);

    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t moov = bytes.find("moov"), mdat = bytes.find("mdat");
    // Both marks must be found: npos is the largest size_t, so a missing "mdat" would otherwise
    // pass as coming later.
    probe.indexFirst = moov != std::string::npos && mdat != std::string::npos && moov < mdat;
    return probe;
}

}  // namespace pomki::test
