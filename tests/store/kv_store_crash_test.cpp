// The game killed while saving: every write that returned is on disk, and an
// array is never seen half written.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "store/store_test_support.h"

namespace pomki {
namespace {

// "k" and the number, appended: GCC 12 warns falsely (-Wrestrict) on "k" + std::string.
std::string Key(int32_t i) {
    std::string key = "k";
    key += std::to_string(i);
    return key;
}

namespace fs = std::filesystem;

constexpr int kSnapshotSize = 100;
constexpr int32_t kMaxWrites = 1'000'000;  // a bound, in case no kill comes

// The child: writes "k<i>" = i, then the whole snapshot array filled with i,
// and only then reports i as done. Never returns; touches no test state.
[[noreturn]] void WriteUntilKilled(const fs::path& file, int reportFd) {
    Log::SetConsole(false);
    std::unique_ptr<KvStore> store = KvStore::Open(file);
    if (!store) _exit(2);
    std::vector<int32_t> snapshot(kSnapshotSize);
    for (int32_t i = 0; i < kMaxWrites; ++i) {
        if (!store->SetInt(Key(i), i)) _exit(3);
        std::fill(snapshot.begin(), snapshot.end(), i);
        if (!store->SetIntArray("snapshot", snapshot)) _exit(4);
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(5);
    }
    _exit(0);
}

// Reads reported indices until `count` have come, or the pipe closes when
// `count` is 0.
void ReadReports(int fd, std::vector<int32_t>& reports, std::string& pending, size_t count) {
    char buffer[256];
    while (count == 0 || reports.size() < count) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        pending.append(buffer, static_cast<size_t>(n));
        while (pending.size() >= sizeof(int32_t)) {
            int32_t i;
            std::copy_n(pending.data(), sizeof i, reinterpret_cast<char*>(&i));
            reports.push_back(i);
            pending.erase(0, sizeof i);
        }
    }
}

class KvStoreCrashTest : public StoreTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(KvStoreCrashTest, ReportedWritesSurviveAKillAndTheArrayIsWhole) {
    const size_t killAfter = GetParam();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        WriteUntilKilled(File(), fds[1]);
    }
    close(fds[1]);

    std::vector<int32_t> reports;
    std::string pending;
    ReadReports(fds[0], reports, pending, killAfter);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ReadReports(fds[0], reports, pending, 0);  // what it reported before it died
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped on its own, status " << status;
    ASSERT_GE(reports.size(), killAfter);

    std::unique_ptr<KvStore> store = OpenHealthy();
    EXPECT_FALSE(fs::exists(Dir() / "save.db.damaged"));
    for (int32_t i : reports) ASSERT_EQ(store->GetInt(Key(i)), i);

    // The write after the last report may have completed too, but no other.
    const int32_t last = reports.back();
    std::vector<int32_t> snapshot = store->GetIntArray("snapshot");
    ASSERT_EQ(snapshot.size(), static_cast<size_t>(kSnapshotSize));
    const int32_t from = snapshot.front();
    EXPECT_TRUE(std::all_of(snapshot.begin(), snapshot.end(), [&](int32_t v) { return v == from; }))
        << "entries from different writes";
    EXPECT_TRUE(from == last || from == last + 1) << "snapshot of write " << from;
    EXPECT_EQ(store->GetInt(Key(from)), from);
    EXPECT_FALSE(store->HasKey(Key(last + 2)));
}

INSTANTIATE_TEST_SUITE_P(KillPoints, KvStoreCrashTest, ::testing::Values(1, 40, 150),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return "After" + std::to_string(info.param) + "Writes";
                         });

}  // namespace
}  // namespace pomki
