#include "engine/prefs/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace {

using engine::SettingsStore;

constexpr int kBurst = 20000;

std::string Key(int i) { return "burst/" + std::to_string(i); }
int IntValue(int i) { return static_cast<int>(static_cast<unsigned>(i) * 2654435761u); }
// Long enough to span more than one WAL frame now and then, so a torn value would show.
std::string StringValue(int i) {
    return std::string(static_cast<size_t>(64 + i % 5000), static_cast<char>('a' + i % 26));
}

// The child: every key goes on the pipe only once its Set has returned.
[[noreturn]] void WriteBurst(const std::string& path, int ackFd) {
    SettingsStore store(path);
    for (int i = 0; i < kBurst; ++i) {
        if (i % 2 == 0) {
            store.SetInt(Key(i), IntValue(i));
        } else {
            store.SetString(Key(i), StringValue(i));
        }
        if (write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(1);
    }
    _exit(0);
}

// False at end of file.
bool ReadAck(int fd, int& ack) {
    char* out = reinterpret_cast<char*>(&ack);
    size_t got = 0;
    while (got < sizeof ack) {
        const ssize_t n = read(fd, out + got, sizeof ack - got);
        if (n == 0) return false;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

TEST(SettingsStoreDurability, AcknowledgedWritesSurviveSigkill) {
    // Kill points from the first write to deep into the burst, past the first WAL checkpoint.
    for (const int killAfter : {1, 37, 400, 1300}) {
        SCOPED_TRACE("killed after " + std::to_string(killAfter) + " acknowledgements");
        TempFolder tmp;
        const std::string path = tmp.File("settings.db");
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteBurst(path, fds[1]);
        }
        close(fds[1]);

        std::vector<int> acked;
        int ack = 0;
        while (static_cast<int>(acked.size()) < killAfter && ReadAck(fds[0], ack)) acked.push_back(ack);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the burst ended before the kill";
        // Whatever reached the pipe before the kill was acknowledged too.
        while (ReadAck(fds[0], ack)) acked.push_back(ack);
        close(fds[0]);
        ASSERT_GE(static_cast<int>(acked.size()), killAfter);

        testing::internal::CaptureStderr();
        SettingsStore store(path);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        for (size_t n = 0; n < acked.size(); ++n) {
            const int i = acked[n];
            ASSERT_EQ(i, static_cast<int>(n));
            if (i % 2 == 0) {
                ASSERT_EQ(store.GetInt(Key(i), -1), IntValue(i)) << Key(i);
            } else {
                ASSERT_EQ(store.GetString(Key(i)), StringValue(i)) << Key(i);
            }
        }
    }
}

}  // namespace
