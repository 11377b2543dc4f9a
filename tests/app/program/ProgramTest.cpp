/*
 * Checks the game's program from outside, as a child process judged by its exit status, its two
 * output streams and what it leaves on disk. The fixture gives a test a folder and builds one
 * shell command that clears the caller's settings, sets the test's own and sends the output to
 * files there. The wait status and those files then become an Outcome for the test to compare.
 * Tests that damage or change assets do so in a copy inside that folder, before the run. Tests
 * about stored progress point several runs at one data folder, so there the order of the runs is
 * part of the test.
 */
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "nlohmann/json.hpp"
#include "tests/support/LiveOpsServer.h"
#include "tests/support/PrivateMounts.h"

namespace {

namespace fs = std::filesystem;

// The pause between two looks at a running program's output: 50000 microseconds are 50 ms, so a
// wait of 30 seconds makes at most about 600 looks.
constexpr useconds_t kPollMicroseconds = 50000;

/// What one run of the program did.
struct Outcome {
    // The exit code, or -1 when there was no ordinary exit: ended by a signal, not started, or not
    // waited for.
    int status = -1;
    std::string out;
    std::string err;
};

// Makes the text one word for the shell. Inside single quotes only the quote itself is special, so
// it closes the quoting, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// A file that cannot be opened reads as an empty string, not as an error. OutputSoFar depends on
// this, since it may look before the shell has made out.txt.
std::string ReadFile(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// A folder of its own for each test, removed afterwards; the process id keeps builds that run the same
/// test at once out of each other's folders.
class ProgramTest : public ::testing::Test {
protected:
    ProgramTest() {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        // Names of parameterised tests hold slashes, which would make nested folders:
        // "Program/BrokenAssetsTest" becomes "Program-BrokenAssetsTest".
        std::replace(name.begin(), name.end(), '/', '-');
        folder = fs::temp_directory_path() / ("rubble-program-" + std::to_string(getpid()) + "-" + name);
        // Process ids are used again, so a run that was cut short may have left a folder of this
        // name with old output or data in it.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~ProgramTest() override { fs::remove_all(folder); }

    /// Runs the program in a folder of this test with the arguments; `environment` is put before it
    /// ("NAME=value ..."). The caller's assets, data and live-operations settings do not leak in.
    Outcome Run(const std::string& arguments, const std::string& environment = "") {
        // Blocks until the program has ended. std::system returns a raw wait status, the same form
        // that waitpid gives, so Finish can decode both.
        return Finish(std::system(Command(arguments, environment).c_str()));
    }

    /// Starts the program as Run does, without waiting; the process id is the program's own.
    pid_t Start(const std::string& arguments, const std::string& environment = "") {
        // Built before the fork, so that the child has nothing left to do but replace itself with
        // the shell.
        const std::string command = Command(arguments, environment);
        const pid_t child = fork();
        if (child == 0) {
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            // Reached only if the shell could not be started. _exit leaves at once, so the copied
            // test process runs no exit handlers and does not write out buffered test output a
            // second time. 127 is the shell's own code for a command that could not be found.
            _exit(127);
        }
        // A failed fork comes back as -1; the caller has to check for it before it signals or
        // waits.
        return child;
    }

    /// What a started program did, once it has ended.
    Outcome Wait(pid_t child) {
        int raw = 0;
        // When waitpid does not return this child, raw holds no status, so -1 is passed on, which
        // Finish reports as status -1. A child can be waited for once only.
        return Finish(waitpid(child, &raw, 0) == child ? raw : -1);
    }

    /// The standard output written so far.
    std::string OutputSoFar() const { return ReadFile(folder / "out.txt"); }

    fs::path folder;

private:
    // The exec makes the program take over the shell's process, so the id from Start is the
    // program's and a signal sent there reaches it. The -u options come before the environment, so
    // a test can set again what was just removed. Arguments and environment go in unquoted for the
    // shell to split; callers quote paths themselves. The output files are emptied by every run,
    // so an Outcome holds the text of its own run only.
    std::string Command(const std::string& arguments, const std::string& environment) const {
        return "cd " + Quoted(folder.string()) +
               " && exec env -u RUBBLE_ASSETS -u RUBBLE_DATA -u RUBBLE_LIVEOPS_HOST " + environment + " " +
               Quoted(RUBBLE_PROGRAM) + " " + arguments + " > out.txt 2> err.txt";
    }

    Outcome Finish(int raw) const {
        Outcome outcome;
        // A program that catches a signal and then exits with a code still counts as exited; one
        // killed outright gives -1.
        outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        outcome.out = ReadFile(folder / "out.txt");
        outcome.err = ReadFile(folder / "err.txt");
        return outcome;
    }

public:
    /// A copy of the game's assets in this test's folder.
    fs::path CopyAssets() {
        const fs::path copy = folder / "assets";
        // RUBBLE_ASSETS must be set for the test process itself. Only the copy is changed, so
        // other tests find the assets whole.
        fs::copy(std::getenv("RUBBLE_ASSETS"), copy, fs::copy_options::recursive);
        return copy;
    }
};

// Counts places that do not overlap, as the search goes on behind each match: "aa" is found twice
// in "aaaa". The part must not be empty, or the search would stay where it is.
int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

void Truncate(const fs::path& file) {
    // The whole text is read before the file is opened for writing, because opening it empties it.
    // Half is rounded down: 101 bytes leave 50.
    const std::string text = ReadFile(file);
    std::ofstream(file, std::ios::trunc) << text.substr(0, text.size() / 2);
}

// Takes every component of that type out of a scene file.
void RemoveComponent(const fs::path& scene, const std::string& type) {
    nlohmann::json file = nlohmann::json::parse(ReadFile(scene));
    // A std::function, because the lambda calls itself for the children and needs a name with a
    // known type to do so.
    const std::function<void(nlohmann::json&)> strip = [&](nlohmann::json& object) {
        // Indexing a missing key adds it as null, and a null has nothing to walk through. Objects
        // without components or children therefore need no check, but are written back with a null
        // there.
        nlohmann::json& components = object["components"];
        for (auto component = components.begin(); component != components.end();) {
            // Erasing gives the iterator of the element that moved into the gap, so the loop steps
            // on only when nothing was taken out. Two matching components in a row are both
            // removed this way.
            component = (*component)["type"] == type ? components.erase(component) : component + 1;
        }
        for (nlohmann::json& child : object["children"]) {
            strip(child);
        }
    };
    for (nlohmann::json& object : file["objects"]) {
        strip(object);
    }
    std::ofstream(scene, std::ios::trunc) << file.dump(1);
}

// One way to damage the assets and the answer expected from the program.
struct BrokenAssets {
    const char* name;
    // Gets the root of the test's own copy and runs before the program starts.
    std::function<void(const fs::path& assets)> breakThem;
    int status;
    // A part of the expected message, searched for in the standard error; text around it is left
    // open.
    const char* line;
};

class BrokenAssetsTest : public ProgramTest, public ::testing::WithParamInterface<BrokenAssets> {};

// The error text is shown with every failed check, since the status alone would not tell what went
// wrong. Even a failed boot must be told as a plain message, so the "[exception]" mark may not
// appear.
TEST_P(BrokenAssetsTest, ExitStatusAndOneClearLine) {
    const BrokenAssets& c = GetParam();
    const fs::path assets = CopyAssets();
    c.breakThem(assets);
    const Outcome run = Run("--headless --fresh --frames 400", "RUBBLE_ASSETS=" + Quoted(assets.string()));
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.line), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("[exception]"), std::string::npos) << run.err;
}

// Status 1 is expected where the boot cannot go on without the asset, 0 where the program reports
// the damage and plays on.
INSTANTIATE_TEST_SUITE_P(
    Program, BrokenAssetsTest,
    ::testing::Values(
        BrokenAssets{"TruncatedLoadingScene",
                     [](const fs::path& assets) { Truncate(assets / "scenes/SceneInitialization.json"); }, 1,
                     "] frame 0: rubble: boot failed: the loading scene did not load from "},
        BrokenAssets{"LoadingSceneWithoutItsLoader",
                     [](const fs::path& assets) {
                         // The scene stays valid JSON, so loading gets past the parser and to the
                         // check for the component; cutting the file would end in the case above.
                         RemoveComponent(assets / "scenes/SceneInitialization.json", "SceneLoadManager");
                     },
                     1, "rubble: boot failed: the loading scene has no SceneLoadManager"},
        BrokenAssets{"MissingWorldScene",
                     [](const fs::path& assets) { fs::remove(assets / "scenes/Harbour Day 1.json"); }, 1,
                     "rubble: boot failed: World scene 'Harbour Day 1' did not load"},
        BrokenAssets{"WorldWithoutItsGameManager",
                     [](const fs::path& assets) {
                         RemoveComponent(assets / "scenes/Harbour Day 1.json", "GameManager");
                     },
                     1, "rubble: boot failed: World scene 'Harbour Day 1' has no GameManager"},
        // Every sprite on the cut-off texture asks for it again: its line is written once, with a count.
        BrokenAssets{"TextureUsedEverywhere",
                     [](const fs::path& assets) { Truncate(assets / "textures/Icons.png"); }, 0,
                     " times in all: textures/Icons.png: the image data ends before the picture does"},
        // "I_LEVEL_ORDER" 0 picks the broken first layout: the loader says so and plays the other one.
        BrokenAssets{"LayoutWithABrokenEntry",
                     [](const fs::path& assets) { Truncate(assets / "data/LevelLayout_HarbourFirst.json"); },
                     0, "Entry 0 of the level layouts cannot be used; using entry 1 instead"}),
    [](const ::testing::TestParamInfo<BrokenAssets>& info) { return std::string(info.param.name); });

// One command line with the status and output expected of it.
struct CommandLine {
    const char* name;
    const char* arguments;
    int status;
    // Each of these must occur somewhere in the standard output; their order is not checked.
    std::vector<const char*> out;
    const char* err;
};

class CommandLineTest : public ProgramTest, public ::testing::WithParamInterface<CommandLine> {};

// Run from a folder that holds no assets: the program finds its own.
TEST_P(CommandLineTest, RunsFromAnyFolder) {
    const CommandLine& c = GetParam();
    const Outcome run = Run(c.arguments);
    EXPECT_EQ(run.status, c.status) << run.err;
    for (const char* line : c.out) {
        EXPECT_NE(run.out.find(line), std::string::npos) << line << " in:\n" << run.out;
    }
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    // A successful run must leave the standard error completely empty, so a stray warning fails
    // the case too.
    if (c.status == 0) {
        EXPECT_EQ(run.err, "");
    }
}

// Status 2 marks a command line that is refused, 0 one that is carried out. The frame count
// 99999999999 is larger than a 32-bit integer holds (2147483647), and the message must repeat it
// as typed. Help followed by an unknown option is refused as well, so the help does not hide a
// mistake later in the line.
INSTANTIATE_TEST_SUITE_P(
    Program, CommandLineTest,
    ::testing::Values(
        CommandLine{"BootsTouchesWinsAndReloads",
                    "--headless --fresh --frames 500 --touch-at-frame 250 --win-at-frame 300",
                    0,
                    {"] frame 250: state InGame", "] frame 300: the day's tasks are done: win and reload",
                     "game manager of 'Quarry Day 1', level 2"},
                    ""},
        // At frame 10 of level 0 the world is still loading (the kit's wait, the map and the fade to black).
        CommandLine{"WinWaitsForTheWorld",
                    "--headless --fresh --frames 400 --win-at-frame 10",
                    0,
                    {"] frame 10: --win-at-frame 10 waits until the world is active",
                     "the day's tasks are done: win and reload", "game manager of 'Quarry Day 1', level 2"},
                    ""},
        CommandLine{"Help", "--help", 0, {"--frames N"}, ""},
        CommandLine{"FramesAboveTheLimit",
                    "--headless --frames 99999999999",
                    2,
                    {},
                    "rubble: --frames must be from 1 to 10000000, not 99999999999"},
        CommandLine{"FramesNotANumber",
                    "--headless --frames many",
                    2,
                    {},
                    "rubble: --frames needs a whole number from 1 to 10000000, not 'many'"},
        CommandLine{"UnknownOption", "--headless --fly", 2, {}, "rubble: unknown option '--fly'"},
        CommandLine{"NoLevelsToWin",
                    "--headless --autoplay --levels 0",
                    2,
                    {},
                    "rubble: --levels must be from 1 to 111, not 0"},
        CommandLine{"LevelsWithoutTheAutoplay",
                    "--headless --levels 2",
                    2,
                    {},
                    "rubble: --levels plays with --autoplay only"},
        CommandLine{"CityWithoutTheAutoplay",
                    "--headless --city",
                    2,
                    {},
                    "rubble: --city plays with --autoplay only"},
        CommandLine{"CityOverSeveralLevels",
                    "--headless --autoplay --city --levels 2",
                    2,
                    {},
                    "rubble: --city plays one visit to the city; it cannot be used with --levels"},
        CommandLine{"HelpBeforeAnUnknownOption", "--help --fly", 2, {}, "rubble: unknown option '--fly'"},
        CommandLine{"ScreenshotWithoutAWindow",
                    "--headless --screenshot shot.png",
                    2,
                    {},
                    "rubble: --screenshot needs a window; it cannot be used with --headless"}),
    [](const ::testing::TestParamInfo<CommandLine>& info) { return std::string(info.param.name); });

// The first run finds an empty store, starts at level 0 and wins, which takes the progress to
// level 2. The later runs read that store, so they depend on it.
TEST_F(ProgramTest, ProgressIsKeptBetweenRunsInTheDataFolder) {
    const std::string data = "RUBBLE_DATA=" + Quoted((folder / "data").string());
    // The win waits for the world, which comes after the world map.
    const Outcome first = Run("--headless --frames 300 --win-at-frame 120", data);
    // Stops here on failure, as the checks below mean nothing without a stored win.
    ASSERT_EQ(first.status, 0) << first.err;
    const Outcome second = Run("--headless --frames 120", data);
    EXPECT_NE(second.out.find("booting, level 2"), std::string::npos) << second.out;
    EXPECT_NE(second.out.find("game manager of 'Quarry Day 1', level 2"), std::string::npos) << second.out;
    // A fresh run starts from nothing and leaves the stored progress alone.
    EXPECT_NE(Run("--headless --fresh --frames 1", data).out.find("booting, level 0"), std::string::npos);
    // Run after the fresh one on purpose: level 2 here shows that the fresh run did not overwrite
    // the store.
    EXPECT_NE(Run("--headless --frames 1", data).out.find("booting, level 2"), std::string::npos);
}

TEST_F(ProgramTest, AReadOnlyDataFolderIsPlayedFromAndKeptAsItIs) {
    const fs::path data = folder / "data";
    const std::string environment = "RUBBLE_DATA=" + Quoted(data.string());
    // Fills the store while it can still be written, so that the read-only run has level 2 to boot
    // from.
    ASSERT_EQ(Run("--headless --frames 300 --win-at-frame 120", environment).status, 0);
    // Root writes through file permissions; only a read-only mount stops it.
    const std::string unavailable =
        testing_support::RunWithPrivateMounts({{testing_support::PrivateMount::Kind::ReadOnly, data}}, [&] {
            const Outcome run = Run("--headless --frames 300 --win-at-frame 120", environment);
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_NE(run.out.find("booting, level 2"), std::string::npos) << run.out;
            // Both streams are joined, so a message counts once in total, wherever it is written,
            // and a repeat in the other stream is noticed.
            const std::string said = run.out + run.err;
            EXPECT_EQ(Occurrences(said, "Prefs: "), 1) << said;
            EXPECT_EQ(Occurrences(said, "can only be read"), 1) << said;
            EXPECT_EQ(Occurrences(said, "progress will not be kept"), 1) << said;
        });
    // A text here is the reason why the mounts could not be made; the test is then skipped, not
    // failed.
    if (!unavailable.empty()) {
        GTEST_SKIP() << "a read-only data folder needs a mount namespace of its own: " << unavailable;
    }
    // The read-only run was told to win as well, so booting at level 2 again shows that nothing of
    // it reached the store.
    const Outcome after = Run("--headless --frames 1", environment);
    EXPECT_NE(after.out.find("booting, level 2"), std::string::npos)
        << "the store is as it was: " << after.out;
    // A store that merely cannot be written must not be set aside as a damaged one under a
    // ".corrupt-" name.
    for (const auto& entry : fs::directory_iterator(data)) {
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
    }
}

TEST_F(ProgramTest, ADataFolderInUseIsNotPlayed) {
    const fs::path data = folder / "data";
    // The program has not run yet, so the folder for the lock file has to be made here.
    fs::create_directories(data);
    // As a running game holds it.
    const int held = open((data / "rubble.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(held, 0);
    // The lock belongs to this opening of the file, so the program's own attempt to take it
    // conflicts. LOCK_NB makes the test fail at once instead of hanging if the lock cannot be had.
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    const Outcome run = Run("--headless --frames 1", "RUBBLE_DATA=" + Quoted(data.string()));
    // Closed only after the run, because closing gives the lock back.
    close(held);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("rubble: the data folder " + data.string() + " is in use by another running game"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out.find("booting"), std::string::npos) << "it did not play";
}

TEST_F(ProgramTest, ATerminatingSignalEndsThroughTheQuitPath) {
    // Paced in real time with a high frame count, so that the program is still running when the
    // signal arrives.
    const pid_t child = Start("--headless --fresh --realtime --frames 100000");
    ASSERT_GT(child, 0);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Waits for a sign that the program itself is up, as a signal sent earlier could hit the shell
    // or env before it. The time limit keeps a program that stays silent from hanging the test.
    while (OutputSoFar().find("booting") == std::string::npos && std::chrono::steady_clock::now() < giveUp) {
        usleep(kPollMicroseconds);
    }
    ASSERT_EQ(kill(child, SIGTERM), 0);
    const Outcome run = Wait(child);
    // 128 + 15 = 143 is an exit code chosen by the program. Had the signal simply killed it,
    // Finish would give -1.
    EXPECT_EQ(run.status, 128 + SIGTERM) << run.err;
    EXPECT_NE(run.out.find("rubble: ran "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("rubble: ended by signal 15"), std::string::npos) << run.out;
}

// One level layout: the number that selects it and the scenes expected for its levels 0 and 2.
struct LayoutRun {
    const char* name;
    int levelOrder;
    const char* firstLevel;
    const char* levelTwo;
};

class AutoplayTest : public ProgramTest, public ::testing::WithParamInterface<LayoutRun> {};

// The packaged configuration picks the layout; the autoplay wins its level 0 through the finger alone, the
// game reloads into level 2, and no cash was lost or doubled on the way.
TEST_P(AutoplayTest, WinsTheFirstLevelOfTheLayout) {
    const LayoutRun& c = GetParam();
    const fs::path assets = CopyAssets();
    const fs::path configuration = assets / "Variantry/default-response-data.json";
    nlohmann::json packaged = nlohmann::json::parse(ReadFile(configuration));
    // Changed in the copy before the start. The rest of the packaged configuration stays, so the
    // layout is the only difference between the cases.
    packaged["Config"]["I_LEVEL_ORDER"] = c.levelOrder;
    std::ofstream(configuration, std::ios::trunc) << packaged.dump(2);
    const Outcome run = Run("--headless --fresh --autoplay", "RUBBLE_ASSETS=" + Quoted(assets.string()));
    EXPECT_EQ(run.status, 0) << run.err;
    // The plain texts are wrapped in std::string because all elements of a braced list in a for
    // loop must have one type.
    for (const std::string& line :
         {"game manager of '" + std::string(c.firstLevel) + "', level 0", std::string("autoplay: win"),
          "game manager of '" + std::string(c.levelTwo) + "', level 2", std::string("(matches), won")}) {
        EXPECT_NE(run.out.find(line), std::string::npos) << line << " in:\n" << run.out;
    }
}

// The two layouts use the same two scenes in opposite order, so a layout number that was ignored
// would fail one of the cases.
INSTANTIATE_TEST_SUITE_P(Program, AutoplayTest,
                         ::testing::Values(LayoutRun{"HarbourFirst", 0, "Harbour Day 1", "Quarry Day 1"},
                                           LayoutRun{"QuarryFirst", 1, "Quarry Day 1", "Harbour Day 1"}),
                         [](const ::testing::TestParamInfo<LayoutRun>& info) {
                             return std::string(info.param.name);
                         });

// Quitting while the kit's first fetch waits for its retry cancels it; that is never reported as a fault.
TEST_F(ProgramTest, QuittingWithAFetchPendingLogsNoUnobservedFailure) {
    // Run takes the caller's live-operations host away, so the one for this test has to be given
    // explicitly.
    const std::string host = "RUBBLE_LIVEOPS_HOST=" + testing_support::LiveOpsServer::ClosedPortHost();
    // Whether the quit meets the pending fetch is a matter of timing, so one good run proves
    // little. The first bad run ends the loop, and a failure of the second check names its number.
    constexpr int kRuns = 50;
    for (int run = 0; run < kRuns; ++run) {
        const Outcome outcome = Run("--headless --fresh --frames 30", host);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        ASSERT_EQ(outcome.err.find("Unobserved"), std::string::npos) << "run " << run << ": " << outcome.err;
    }
}

} // namespace
