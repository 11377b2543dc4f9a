#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "tests/support/XvfbServer.h"

namespace {

namespace fs = std::filesystem;

// The game program run on a virtual display, with its own data folder.
class WindowedRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!xvfb.Running()) {
            GTEST_SKIP() << "no X server for the windowed run: " << xvfb.Problem();
        }
        folder = fs::temp_directory_path() / ("rubble-window-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        if (!folder.empty()) {
            fs::remove_all(folder);
        }
    }

    int Run(const std::string& arguments, const char* display = nullptr) {
        // The system's display libraries keep memory to the end; the game's own is checked in its tests.
        std::string command = "ASAN_OPTIONS=detect_leaks=0 RUBBLE_DATA='" + folder.string() + "' ";
        if (display != nullptr) {
            command += std::string("DISPLAY='") + display + "' ";
        }
        command +=
            std::string(RUBBLE_GAME) + " " + arguments + " > '" + (folder / "out.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    testing_support::XvfbServer xvfb;
    fs::path folder;
};

TEST_F(WindowedRunTest, AScreenshotRunWritesThePictureOfTheWindowAndEnds) {
    const fs::path shot = folder / "shot.png";
    ASSERT_EQ(Run("--size 90x160 --screenshot '" + shot.string() + "' --at-frame 3"), 0);
    int width = 0;
    int height = 0;
    int channels = 0;
    ASSERT_EQ(stbi_info(shot.c_str(), &width, &height, &channels), 1);
    EXPECT_EQ(width, 90);
    EXPECT_EQ(height, 160);
    // The store the game saved at quit is kept in the data folder.
    EXPECT_TRUE(fs::exists(folder / "prefs.sqlite"));
}

TEST_F(WindowedRunTest, TheDisplayCheckAndBadSizesAnswerByExitStatus) {
    EXPECT_EQ(Run("--display-check"), 0);
    EXPECT_EQ(Run("--display-check", ""), 1);
    EXPECT_EQ(Run("--size 90by160"), 2);
    EXPECT_EQ(Run("--size 0x160"), 2);
}

} // namespace
