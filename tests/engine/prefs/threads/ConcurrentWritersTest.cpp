/*
 * Stresses Prefs from several threads at once over one SQLite store, then reads the file through a
 * second store to check that nothing was lost or left over. Each writer puts its own number in its
 * keys, so it can expect to read back its own value at once.
 */
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/engine/prefs/TempFolder.h"

namespace {

using engine::Prefs;

TEST(PrefsThreadsTest, ConcurrentWritersLoseNothing) {
    prefs_testing::TempFolder folder;
    std::filesystem::path path = folder.Path() / "prefs.sqlite";
    Prefs::UseStore(std::make_shared<engine::SqlitePrefsStore>(path));

    constexpr int kThreads = 6;
    constexpr int kKeys = 300;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < kKeys; ++i) {
                std::string key = "t" + std::to_string(t) + "-" + std::to_string(i);
                Prefs::SetInt(key, i);
                Prefs::SetString(key + "-text", key);
                EXPECT_EQ(Prefs::GetInt(key, -1), i);
                // The text twin is gone again by the end, so exactly 6 x 300 = 1800 integers
                // should remain on disk.
                Prefs::DeleteKey(key + "-text");
                if (i % 50 == 0) {
                    Prefs::Save();
                }
            }
        });
    }
    // A reader and saver beside them.
    std::thread reader([] {
        for (int i = 0; i < 200; ++i) {
            // Results are ignored because they depend on timing; the calls are there to overlap
            // with the writers.
            Prefs::HasKey("t0-0");
            Prefs::GetString("t1-1-text");
            Prefs::Save();
        }
    });
    for (std::thread& writer : writers) {
        writer.join();
    }
    reader.join();
    // Writers last save at i = 250, so keys 251 to 299 may still be pending here.
    Prefs::Save();

    auto disk = engine::SqlitePrefsStore(path).Load();
    ASSERT_EQ(disk.size(), static_cast<size_t>(kThreads * kKeys));
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kKeys; ++i) {
            EXPECT_EQ(std::get<int>(disk.at("t" + std::to_string(t) + "-" + std::to_string(i))), i);
        }
    }
}

} // namespace
