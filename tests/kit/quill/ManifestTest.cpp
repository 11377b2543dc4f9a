/*
 * Checks that a manifest nested too deeply yields no values, using a second process of the same
 * test binary. The parent test writes the manifest to a temporary folder and starts the child with
 * that folder in an environment variable and a filter for the one reading test. The child's exit
 * status brings the verdict back.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "kit/quill/TarvikQuillManifestConfiguration.h"

namespace {

/// The packaged folder a child process reads its manifest from; the manifest is read once per process.
constexpr const char* kManifestFolderVariable = "RUBBLE_TEST_MANIFEST_FOLDER";

// Does its work just in the child process; an ordinary run of the whole binary lacks the variable
// and skips here.
TEST(ManifestChild, ReadsTheManifestOfItsFolder) {
    const char* folder = std::getenv(kManifestFolderVariable);
    if (folder == nullptr) {
        GTEST_SKIP() << "run by ManifestTest";
    }
    engine::Application::SetPackagedFolder(folder);
    std::string token;
    EXPECT_FALSE(TarvikGames::TarvikQuillManifestConfiguration::TryGetString(token, {"liveops", "token"}));
    EXPECT_TRUE(token.empty());
}

TEST(ManifestTest, AManifestNestedPastTheKitsLimitIsIgnored) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("rubble-manifest-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Tarvik");
    // A sound entry beside a member nested deeper than the kit takes in.
    std::ofstream(folder / "Tarvik/manifest.json")
        << R"({"liveops.token": "abc", "extra": )" << std::string(65, '[') << std::string(65, ']') << "}";
    const std::string variable = std::string(kManifestFolderVariable) + "=" + folder.string();
    std::vector<char*> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        environment.push_back(*entry);
    }
    // The array holds bare pointers, so the string behind this one has to stay alive and unchanged
    // until posix_spawn returns.
    environment.push_back(const_cast<char*>(variable.c_str()));
    environment.push_back(nullptr);
    std::string filter = "--gtest_filter=ManifestChild.*";
    std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    char* arguments[] = {program.data(), filter.data(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environment.data()), 0);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child reads the manifest from this folder, so it goes after the wait and not before.
    std::filesystem::remove_all(folder);
    // An exit code has a meaning just for a child that exited normally, hence the assertion ahead
    // of WEXITSTATUS.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child read the token of a manifest past the limits";
}

} // namespace
