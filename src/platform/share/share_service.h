#pragma once

#include <filesystem>
#include <string>

namespace pomki {

// The phone's share sheet, on the desktop: hands a text, an address and a media file to the
// player. With a desktop it puts the text, the address (when there is one) and the file's path
// on the clipboard and opens the file's folder in the file manager (xdg-open, started by exec
// with the folder as its one argument, no shell); headless it logs what it would share.
//
// Only a regular file inside the data folder is shared: any other path (outside it, through a
// symbolic link, a folder, a file that is not there) is refused with a log line, so nothing
// the game shares can point the file manager elsewhere.
class ShareService {
  public:
    struct Outcome {
        bool shared = false;         // handed over (headless: logged)
        std::filesystem::path file;  // the file shared, as checked
        std::string clipboard;       // what went (or would go) to the clipboard
    };

    static Outcome Share(const std::string& text, const std::string& address,
                         const std::filesystem::path& mediaFile);

    // `file` as a regular file inside `folder` (both resolved, links followed), or empty with
    // `why` set.
    static std::filesystem::path Inside(const std::filesystem::path& folder,
                                        const std::filesystem::path& file, std::string* why);
};

}  // namespace pomki
