#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/log/log.h"
#include "platform/native/native_system.h"
#include "platform/native/system_browser.h"
#include "support/world_fixture.h"

namespace pomki::test {
namespace {

// PATH points at a folder whose `xdg-open` writes its argument count and
// arguments to a file, so a launch can be seen without any browser.
class SystemBrowserTest : public WorldTest {
  protected:
    SystemBrowserTest() {
        bin_ = dir_.path() / "bin";
        std::filesystem::create_directories(bin_);
        launched_ = dir_.path() / "launched.txt";
        std::ofstream script(bin_ / "xdg-open");
        // Writes to a .part file and then renames it, so that Launched(), which waits for the
        // final name to exist, cannot read a half-written file. mv is given by its full path
        // because PATH holds nothing but this folder.
        script << "#!/bin/sh\n"
               << "printf '%s\\n' \"$#\" \"$@\" > '" << launched_.string() << ".part'\n"
               << "/bin/mv '" << launched_.string() << ".part' '" << launched_.string() << "'\n";
        script.close();
        // A newly written file is not executable, and without this the launch would fail.
        std::filesystem::permissions(bin_ / "xdg-open", std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        // Copied into a string, as the pointer from getenv may not survive the setenv below.
        // getenv gives null when PATH is unset, which a string cannot be built from.
        savedPath_ = path ? path : "";
        setenv("PATH", bin_.c_str(), 1);
    }
    ~SystemBrowserTest() override { setenv("PATH", savedPath_.c_str(), 1); }

    // What the fake xdg-open was given; waits for its file (it runs detached).
    std::string Launched() {
        // Waits at most 1000 times 10 ms, about ten seconds. If nothing was launched the result is
        // an empty string, so the caller's comparison fails instead of hanging.
        for (int i = 0; i < 1000 && !std::filesystem::exists(launched_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(launched_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path bin_;
    std::filesystem::path launched_;
    std::string savedPath_;
};

TEST_F(SystemBrowserTest, OnlyHttpsAddressesAreAccepted) {
    world_->AddSystem(std::make_unique<NativeSystem>(false, nullptr));
    // The check is an exact, case-sensitive match at the very start: a leading space or HTTPS in
    // capitals is enough to be refused.
    for (const char* url : {"http://x.com/pomki_game", "file:///etc/passwd", "javascript:alert(1)",
                            "", " https://x.com", "--help", "HTTPS://x.com"}) {
        LogCapture log;
        EXPECT_FALSE(SystemBrowser::OpenURL(url)) << url;
        EXPECT_TRUE(log.Contains("only https:// addresses are opened")) << url;
    }
    EXPECT_TRUE(SystemBrowser::OpenURL("https://x.com/pomki_game"));
    EXPECT_EQ(Launched(), "1\nhttps://x.com/pomki_game\n") << "refused addresses start nothing";
    world_->RemoveSystem(NativeSystem::Of(world_.get()));
}

TEST_F(SystemBrowserTest, TheAddressIsOneArgumentAndNoShellReadsIt) {
    world_->AddSystem(std::make_unique<NativeSystem>(false, nullptr));
    // Read by a shell, this text would be split at its blanks and the part after the semicolon
    // would run touch and create the file. A count of 1 and the unchanged text show that it was
    // passed whole.
    const std::string url =
        "https://x.com/a b;touch '" + (dir_.path() / "pwned").string() + "' $(id) `id` \"q\"";
    ASSERT_TRUE(SystemBrowser::OpenURL(url));
    EXPECT_EQ(Launched(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "pwned"));
    world_->RemoveSystem(NativeSystem::Of(world_.get()));
}

TEST_F(SystemBrowserTest, HeadlessOrWithoutTheNativeLayerItIsOnlyLogged) {
    // A headless system and no system at all behave alike here: the call reports success and logs
    // the address.
    for (bool withSystem : {true, false}) {
        if (withSystem) world_->AddSystem(std::make_unique<NativeSystem>(true, nullptr));
        LogCapture log;
        EXPECT_TRUE(SystemBrowser::OpenURL("https://x.com/pomki_game"));
        EXPECT_TRUE(log.Contains("headless: would open https://x.com/pomki_game in the browser"));
        if (withSystem) world_->RemoveSystem(NativeSystem::Of(world_.get()));
    }
    // A launch started now is the only one the fake sees.
    world_->AddSystem(std::make_unique<NativeSystem>(false, nullptr));
    ASSERT_TRUE(SystemBrowser::OpenURL("https://example.org/after"));
    EXPECT_EQ(Launched(), "1\nhttps://example.org/after\n");
    world_->RemoveSystem(NativeSystem::Of(world_.get()));
}

TEST_F(SystemBrowserTest, AMissingOpenerIsLogged) {
    world_->AddSystem(std::make_unique<NativeSystem>(false, nullptr));
    // PATH names this one folder, so with the script gone no other xdg-open on the machine can be
    // found. The failure is known at once, as the return value of OpenURL.
    std::filesystem::remove(bin_ / "xdg-open");
    LogCapture log;
    EXPECT_FALSE(SystemBrowser::OpenURL("https://x.com/pomki_game"));
    EXPECT_TRUE(log.Contains("cannot start xdg-open: not found on PATH"));
    world_->RemoveSystem(NativeSystem::Of(world_.get()));
}

}  // namespace
}  // namespace pomki::test
