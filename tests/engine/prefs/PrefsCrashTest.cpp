#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Prefs;

constexpr int kKeysPerState = 20;
constexpr useconds_t kFrameMicroseconds = 16667;
constexpr useconds_t kOneSecondMicroseconds = 1000000;

// One saved state: every key names the same counter.
void WriteState(int counter) {
    for (int k = 0; k < kKeysPerState; ++k) {
        Prefs::SetInt("key" + std::to_string(k), counter);
    }
    Prefs::SetString("text", "state " + std::to_string(counter));
    Prefs::SetFloat("half", counter * 0.5f);
    if (counter % 2 == 0) {
        Prefs::DeleteKey("odd");
    } else {
        Prefs::SetInt("odd", counter);
    }
    Prefs::SetInt("counter", counter);
}

// The child: writes and saves states in a loop, reporting each saved counter, until killed.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& path, int reportFd) {
    Prefs::UseStore(std::make_shared<engine::SqlitePrefsStore>(path));
    for (int counter = Prefs::GetInt("counter") + 1;; ++counter) {
        WriteState(counter);
        Prefs::Save();
        if (write(reportFd, &counter, sizeof counter) != sizeof counter) {
            _exit(2);
        }
    }
}

// Runs the body in a child process that reports through a pipe; the parent reads from reportFd.
pid_t StartChild(void (*body)(const std::filesystem::path&, int), const std::filesystem::path& path,
                 int& reportFd) {
    int fds[2];
    if (pipe(fds) != 0) {
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        body(path, fds[1]);
    }
    close(fds[1]);
    reportFd = fds[0];
    return child;
}

// Whether the values are exactly the state of one counter; sets counter.
::testing::AssertionResult IsWholeState(const std::map<std::string, engine::PrefsValue>& values,
                                        int& counter) {
    if (values.empty()) {
        counter = 0;
        return ::testing::AssertionSuccess();
    }
    counter = std::get<int>(values.at("counter"));
    size_t expectedSize = kKeysPerState + 3 + (counter % 2 == 1 ? 1 : 0);
    bool whole = values.size() == expectedSize &&
                 std::get<std::string>(values.at("text")) == "state " + std::to_string(counter) &&
                 std::get<float>(values.at("half")) == counter * 0.5f;
    for (int k = 0; whole && k < kKeysPerState; ++k) {
        whole = std::get<int>(values.at("key" + std::to_string(k))) == counter;
    }
    if (!whole) {
        return ::testing::AssertionFailure() << "a mixed state around counter " << counter;
    }
    return ::testing::AssertionSuccess();
}

TEST(PrefsCrashTest, KilledWriterAlwaysLeavesTheLastSavedState) {
    prefs_testing::TempFolder folder;
    std::filesystem::path path = folder.Path() / "prefs.sqlite";
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> killAfterMicroseconds(0, 20000);
    int lastSaved = 0;
    int killedWhileWriting = 0;

    for (int run = 0; run < 200; ++run) {
        int reportFd = -1;
        const pid_t child = StartChild(WriteUntilKilled, path, reportFd);
        ASSERT_GE(child, 0);
        // Each run kills only after one save of its own, so a loaded machine still tests many saves.
        int reported = 0;
        ASSERT_EQ(read(reportFd, &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
        lastSaved = reported;
        usleep(killAfterMicroseconds(random));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself in run " << run;

        while (read(reportFd, &reported, sizeof reported) == sizeof reported) {
            lastSaved = reported;
        }
        close(reportFd);

        testing_support::LogCapture log;
        int counter = 0;
        ASSERT_TRUE(IsWholeState(engine::SqlitePrefsStore(path).Load(), counter)) << "run " << run;
        ASSERT_EQ(log.CountAt(engine::LogLevel::Error), 0) << "run " << run;
        // A save whose commit was under way when the kill came may or may not have landed.
        ASSERT_TRUE(counter == lastSaved || counter == lastSaved + 1)
            << "run " << run << ": reopened " << counter << ", last saved " << lastSaved;
        killedWhileWriting += counter == lastSaved + 1 ? 1 : 0;
        lastSaved = counter;
    }
    EXPECT_GT(lastSaved, 200) << "the writer should get through many saves";
    RecordProperty("killed_during_commit", killedWhileWriting);
}

// The child: makes one change and then only runs frames, as a player who was just given cash would.
[[noreturn]] void ChangeThenRunFrames(const std::filesystem::path& path, int reportFd) {
    Prefs::UseStore(std::make_shared<engine::SqlitePrefsStore>(path));
    Prefs::SetFloat("Cash", 400.0f);
    const int changed = 1;
    if (write(reportFd, &changed, sizeof changed) != sizeof changed) {
        _exit(2);
    }
    for (;;) {
        Prefs::SaveIfDue();
        usleep(kFrameMicroseconds);
    }
}

TEST(PrefsCrashTest, AChangeReachesTheDiskWithinASecondWithoutAnExplicitSave) {
    prefs_testing::TempFolder folder;
    const std::filesystem::path path = folder.Path() / "prefs.sqlite";
    int reportFd = -1;
    const pid_t child = StartChild(ChangeThenRunFrames, path, reportFd);
    ASSERT_GE(child, 0);
    int changed = 0;
    ASSERT_EQ(read(reportFd, &changed, sizeof changed), static_cast<ssize_t>(sizeof changed));
    close(reportFd);
    usleep(kOneSecondMicroseconds);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    const auto values = engine::SqlitePrefsStore(path).Load();
    ASSERT_EQ(values.count("Cash"), 1u) << "the change was lost with the process";
    EXPECT_EQ(std::get<float>(values.at("Cash")), 400.0f);
}

} // namespace
