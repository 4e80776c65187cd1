/*
 * Streams a Sound through libvorbis into an Ogg file: three header packets first, then the samples
 * in chunks, then an end marker. WriteOgg sets the order, while Encoder holds the codec and stream
 * state shared by the steps. Each batch of samples handed over is followed by Drain, which carries
 * finished blocks through packets and pages to disk. A failed open or page write returns false
 * with a message, and destructors release the rest.
 */
#include "ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace pomki::soundgen {
namespace {

constexpr int kSerial = 0x706F6D6B;  // "pomk"
constexpr size_t kChunk = 4096;

// Lets unique_ptr close the file on every return path; the deleter is not run for a null pointer,
// so a failed open is fine.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Header and body are separate buffers and must land back to back; a short write of either counts
// as failure.
bool WritePage(std::FILE* out, const ogg_page& page) {
    return std::fwrite(page.header, 1, page.header_len, out) == size_t(page.header_len) &&
           std::fwrite(page.body, 1, page.body_len, out) == size_t(page.body_len);
}

// Everything libvorbis needs for one stream, released in the right order.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    bool analysing = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
        ogg_stream_init(&stream, kSerial);
    }
    // The dsp and block are set up only after the encoder accepts its settings, so the flag keeps
    // an early return from clearing uninitialised structs. The info goes last because the dsp
    // state refers to it.
    ~Encoder() {
        ogg_stream_clear(&stream);
        if (analysing) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }

    // Moves finished packets into pages and the pages into the file.
    bool Drain(std::FILE* out) {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is taken here: the bitrate layer gets the block and hands packets out in
            // the loop below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream, &page))
                    if (!WritePage(out, page)) return false;
            }
        }
        return true;
    }
};

}  // namespace

bool WriteOgg(const Sound& sound, const std::filesystem::path& file, float quality,
              std::string& error) {
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, sound.channels(), kRate, quality) != 0) {
        error = "the encoder refuses these settings";
        return false;
    }
    vorbis_comment_add_tag(&e.comment, "TITLE", sound.name.c_str());
    vorbis_comment_add_tag(&e.comment, "COMMENT", "synthesised by pomki soundgen");
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    e.analysing = true;

    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&e.stream, &page))  // audio starts on a fresh page
        if (!WritePage(out.get(), page)) {
            error = "write failed";
            return false;
        }

    // 10000 frames, for example, go in as 4096, 4096 and 1808; an empty sound skips the loop and
    // still gets its headers and end marker.
    for (size_t at = 0; at < sound.frames(); at += kChunk) {
        size_t n = std::min(kChunk, sound.frames() - at);
        float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
        std::copy_n(sound.left.data() + at, n, buffer[0]);
        if (sound.channels() == 2) std::copy_n(sound.right.data() + at, n, buffer[1]);
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
        if (!e.Drain(out.get())) {
            error = "write failed";
            return false;
        }
    }
    vorbis_analysis_wrote(&e.dsp, 0);  // end of stream
    if (!e.Drain(out.get())) {
        error = "write failed";
        return false;
    }
    // Forces out packets still waiting in the stream, however short the page.
    while (ogg_stream_flush(&e.stream, &page))
        if (!WritePage(out.get(), page)) {
            error = "write failed";
            return false;
        }
    return true;
}

}  // namespace pomki::soundgen
