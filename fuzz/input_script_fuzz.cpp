// The runner's scripted input files.
#include <string>

#include "platform/content/load_error.h"
#include "platform/input/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        // The explicit size keeps zero bytes in the text; exceptions other than LoadError escape
        // and count as findings.
        pomki::InputScript::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    } catch (const pomki::LoadError&) {
    }
    return 0;
}
