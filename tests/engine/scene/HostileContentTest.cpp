/*
 * Feeds the scene loader oversized, endless and too deeply nested files, and checks that it
 * answers with a log line instead of hanging or running out of memory. Each case has a write
 * function that fills a temporary folder; the one parameterised test calls it, loads the case's
 * scene and compares the result and the log. The fixture points the packaged folder at that
 * temporary folder and deletes it afterwards.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/scene/Fixtures.h"

namespace scene_fixtures {
namespace {

namespace fs = std::filesystem;

// Objects nested `depth` deep, each the only child of the one before.
std::string NestedObjects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += R"({"name": "N", "children": [)";
    }
    for (int i = 0; i < depth; ++i) {
        text += "]}";
    }
    return text;
}

std::string SceneOf(const std::string& objects) {
    return R"({"objects": [)" + objects + "]}";
}

struct HostileCase {
    const char* name;
    const char* scene;
    std::function<void(const fs::path& folder)> write;
    const char* expectedLine;
    bool loads;
    // The whole log must have this many lines, so an extra message fails the case too. It is not
    // checked when expectedLine is null.
    std::size_t lines = 1;
};

class HostileContentTest : public SceneTest, public testing::WithParamInterface<HostileCase> {
protected:
    HostileContentTest() {
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "scenes");
        fs::create_directories(folder_ / "templates");
        engine::Application::SetPackagedFolder(folder_);
    }
    ~HostileContentTest() override { fs::remove_all(folder_); }

    // The process id keeps test processes running side by side out of each other's folder. As a
    // member initialiser it is set before the constructor body uses it.
    const fs::path folder_ = fs::temp_directory_path() / ("rubble-hostile-" + std::to_string(getpid()));
};

void Write(const fs::path& file, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // it is resized or loaded.
    std::ofstream(file, std::ios::binary) << text;
}

const HostileCase kCases[] = {
    {"ObjectsNestedTooDeep", "Deep",
     [](const fs::path& f) { Write(f / "scenes/Deep.json", SceneOf(NestedObjects(65))); },
     "scenes/Deep.json: "
     "N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/"
     "N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N: objects nest deeper than 64 levels; the rest is skipped",
     true},
    {"TextNestedTooDeep", "Brackets",
     [](const fs::path& f) {
         // The text before the brackets is 32 bytes and opens three levels. So 253 brackets reach
         // 256 levels, and the next, at byte 32 + 253 = 285 counted from zero, is the one refused.
         Write(f / "scenes/Brackets.json", SceneOf(R"({"name": "A", "x": )" + std::string(200000, '[')));
     },
     "scenes/Brackets.json: nests deeper than 256 levels (at byte 285)", false},
    {"FileTooBig", "Huge",
     [](const fs::path& f) {
         Write(f / "scenes/Huge.json", SceneOf(""));
         fs::resize_file(f / "scenes/Huge.json", 17u * 1024u * 1024u); // sparse: costs no disk
     },
     "scenes/Huge.json: 17825792 bytes is more than the 16777216 allowed", false},
    {"TemplateIsADevice", "Zero",
     [](const fs::path& f) {
         Write(f / "scenes/Zero.json", SceneOf(R"({"template": "templates/Zero"})"));
         // /dev/zero has no end, so reading it whole would never finish.
         fs::create_symlink("/dev/zero", f / "templates/Zero.json");
     },
     "templates/Zero.json: is not a regular file", true, 2},
    {"SceneIsAFifo", "Pipe",
     [](const fs::path& f) { ASSERT_EQ(mkfifo((f / "scenes/Pipe.json").c_str(), 0600), 0); },
     "scenes/Pipe.json: is not a regular file", false},
    {"SceneOutsideTheFolder", "../../outside/Evil",
     [](const fs::path& f) {
         fs::create_directories(f / "outside");
         Write(f / "outside/Evil.json", SceneOf(R"({"name": "Evil"})"));
     },
     "scenes/../../outside/Evil.json: the path leaves the assets folder", false},
    {"TemplatesMultiplying", "Many",
     [](const fs::path& f) {
         // Each template holds two of the next: 2^18 objects.
         constexpr int kTemplates = 18;
         // T17 is the leaf, so 18 small files describe 2^17 = 131072 leaves. The tree is only 18
         // levels deep, which leaves the object limit, not the depth limit, to stop it.
         for (int i = 0; i < kTemplates; ++i) {
             const std::string next = R"({"template": "templates/T)" + std::to_string(i + 1) + R"("})";
             Write(f / ("templates/T" + std::to_string(i) + ".json"),
                   i + 1 < kTemplates ? R"({"name": "T", "children": [)" + next + "," + next + "]}"
                                      : R"({"name": "Leaf"})");
         }
         Write(f / "scenes/Many.json", SceneOf(R"({"template": "templates/T0"})"));
     },
     nullptr, true},
};

TEST_P(HostileContentTest, IsRefusedInOneLineNamingTheFile) {
    const HostileCase& hostile = GetParam();
    hostile.write(folder_);
    engine::Scene* scene = engine->GetService<engine::SceneManager>().LoadScene(hostile.scene);
    EXPECT_EQ(scene != nullptr, hostile.loads);
    if (hostile.expectedLine != nullptr) {
        EXPECT_EQ(log.Count(hostile.expectedLine), 1) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        EXPECT_EQ(log.Lines().size(), hostile.lines);
    } else {
        EXPECT_EQ(log.CountContaining("more than 100000 objects; the rest is skipped"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileContentTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

} // namespace
} // namespace scene_fixtures
