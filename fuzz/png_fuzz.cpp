// Pictures: screenshots in the data folder and textures in content.
#include <span>
#include <string>

#include "platform/render/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    pomki::Image::DecodePng(std::span<const uint8_t>(data, size), &why);
    return 0;
}
