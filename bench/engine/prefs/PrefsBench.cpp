/*
 * Measures only the write to SQLite: each iteration changes every key while the timer is paused,
 * then times a single save.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace {

// Saving 10,000 keys that all changed since the last save, to a database on disk.
void BM_SaveTenThousandChangedKeys(benchmark::State& state) {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("rubble-prefs-bench-" + std::to_string(getpid()));
    // Leftovers under the same process id are cleared, so the run starts with no database file.
    std::filesystem::remove_all(folder);
    engine::Prefs::UseStore(std::make_shared<engine::SqlitePrefsStore>(folder / "prefs.sqlite"));
    std::vector<std::string> keys;
    for (int i = 0; i < 10000; ++i) {
        keys.push_back("key" + std::to_string(i));
    }
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The value grows by one per iteration, 1 and then 2, so each key differs from what the
        // previous save wrote.
        ++round;
        for (const std::string& key : keys) {
            engine::Prefs::SetInt(key, round);
        }
        state.ResumeTiming();
        engine::Prefs::Save();
    }
    engine::Prefs::UseStore(std::make_shared<engine::SqlitePrefsStore>(folder / "other.sqlite"));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveTenThousandChangedKeys)->Unit(benchmark::kMillisecond);

} // namespace
