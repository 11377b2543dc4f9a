#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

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
        command.append(RUBBLE_GAME).append(" ").append(arguments);
        command.append(" > '").append((folder / "out.txt").string()).append("' 2>&1");
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    testing_support::XvfbServer xvfb;
    fs::path folder;
};

TEST_F(WindowedRunTest, AScreenshotRunWritesThePictureOfTheWindowAndEnds) {
    // A plain run, and an autoplay pictured in the middle of its play, which ends as asked before its
    // verdict.
    for (const char* mode : {"", "--fresh --autoplay "}) {
        SCOPED_TRACE(mode);
        const fs::path shot = folder / "shot.png";
        fs::remove(shot);
        ASSERT_EQ(Run(std::string(mode) + "--size 90x160 --screenshot '" + shot.string() + "' --at-frame 3"),
                  0);
        int width = 0;
        int height = 0;
        int channels = 0;
        ASSERT_EQ(stbi_info(shot.c_str(), &width, &height, &channels), 1);
        EXPECT_EQ(width, 90);
        EXPECT_EQ(height, 160);
        // The store the game saved at quit is kept in the data folder.
        EXPECT_TRUE(fs::exists(folder / "prefs.sqlite"));
    }
}

// A screenshot's pixels, RGB, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    explicit Picture(const fs::path& file) {
        int channels = 0;
        unsigned char* data = stbi_load(file.c_str(), &width, &height, &channels, 3);
        if (data != nullptr) {
            rgb.assign(data, data + static_cast<std::size_t>(width) * height * 3);
            stbi_image_free(data);
        }
    }
    // The brightest and the darkest channel in a box given in shares of the picture's size.
    std::pair<int, int> Range(float left, float top, float right, float bottom) const {
        int brightest = 0;
        int darkest = 255;
        for (int y = static_cast<int>(top * height); y < static_cast<int>(bottom * height); ++y) {
            for (int x = static_cast<int>(left * width); x < static_cast<int>(right * width); ++x) {
                for (int c = 0; c < 3; ++c) {
                    const int value = rgb[(static_cast<std::size_t>(y) * width + x) * 3 + c];
                    brightest = std::max(brightest, value);
                    darkest = std::min(darkest, value);
                }
            }
        }
        return {brightest, darkest};
    }
};

TEST_F(WindowedRunTest, TheScreensOfTheDayShowAtTheirPlaces) {
    // Level 25 has no pack offer to cover the screens; after the world map they are up by frame 600.
    const fs::path shot = folder / "day.png";
    ASSERT_EQ(Run("--size 270x480 --level 25 --screenshot '" + shot.string() + "' --at-frame 600"), 0);
    const Picture picture(shot);
    ASSERT_EQ(picture.width, 270);
    ASSERT_EQ(picture.height, 480);
    // Shares of the screen: the dark day panel at the top left (its bar above the task rows) with its title,
    // the dark pre-game panel below the vehicle with the city's name, and "TAP TO PLAY" under it.
    struct Place {
        const char* what;
        float left, top, right, bottom;
        bool text;
    };
    const Place places[] = {
        {"day panel", 0.1f, 0.17f, 0.5f, 0.18f, false},
        {"day panel title", 0.15f, 0.11f, 0.5f, 0.14f, true},
        {"pre-game panel", 0.8f, 0.54f, 0.9f, 0.56f, false},
        {"city name", 0.35f, 0.55f, 0.65f, 0.58f, true},
        {"TAP TO PLAY", 0.2f, 0.75f, 0.8f, 0.8f, true},
    };
    for (const Place& place : places) {
        const int brightest = picture.Range(place.left, place.top, place.right, place.bottom).first;
        if (place.text) {
            EXPECT_GT(brightest, 200) << place.what;
        } else {
            EXPECT_LT(brightest, 110) << place.what;
        }
    }
}

TEST_F(WindowedRunTest, TheDisplayCheckAndBadSizesAnswerByExitStatus) {
    EXPECT_EQ(Run("--display-check"), 0);
    EXPECT_EQ(Run("--display-check", ""), 1);
    EXPECT_EQ(Run("--size 90by160"), 2);
    EXPECT_EQ(Run("--size 0x160"), 2);
}

} // namespace
