#pragma once

extern "C" {
#include <libavutil/error.h>
}

#include <string>

namespace pomki {

// FFmpeg's words for one of its error codes.
inline std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Puts `what` (and FFmpeg's words for `code`, when there is one) into `*error`; always false,
// so a failing step can `return AvFail(...)`. The encoder and the movie decoder both report so.
inline bool AvFail(std::string* error, const std::string& what, int code = 0) {
    if (error) *error = code ? what + ": " + AvError(code) : what;
    return false;
}

}  // namespace pomki
