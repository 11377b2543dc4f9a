// rubble: boots the game and runs it in a window or headless. Progress is kept in the data folder between
// runs; --fresh runs start from nothing, so they are reproducible. Each line says what the game did and in
// which frame.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/rubble/DataFolderLock.h"
#include "app/rubble/GameRun.h"
#include "app/rubble/GameWindow.h"
#include "app/rubble/HeadlessOptions.h"
#include "app/rubble/QuitSignals.h"
#include "app/rubble/RunLog.h"
#include "engine/platform/Application.h"

namespace {

// A program ended by a signal answers 128 plus its number, as shells report it.
constexpr int kSignalStatusBase = 128;

// An empty folder of its own under the system's temporary folder; empty path when none could be made.
std::filesystem::path MakeFreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rubble-fresh-XXXXXX").string();
    return ::mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern) : std::filesystem::path();
}

} // namespace

int main(int argc, char** argv) {
    const app::HeadlessOptions options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        std::fprintf(stderr, "rubble: %s\n%s", options.error.c_str(), app::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(app::Usage().c_str(), stdout);
        return 0;
    }
    if (options.displayCheck) {
        return app::GameWindow::DisplayAvailable() ? 0 : 1;
    }
    std::filesystem::path fresh;
    if (options.fresh) {
        fresh = MakeFreshFolder();
        if (fresh.empty()) {
            std::fprintf(stderr, "rubble: could not make a temporary data folder\n");
            return 1;
        }
        engine::Application::SetPersistentFolder(fresh);
    }
    int status = 0;
    {
        const app::DataFolderLock lock(engine::Application::PersistentFolder());
        if (!lock.Error().empty()) {
            std::fprintf(stderr, "rubble: %s; only one game may play on it at a time\n",
                         lock.Error().c_str());
            status = 1;
        } else {
            app::CatchQuitSignals();
            app::RunLog log;
            status = app::GameRun(options, log).Run();
            if (app::QuitSignal() != 0) {
                engine::Log::Info("rubble: ended by signal " + std::to_string(app::QuitSignal()));
                status = kSignalStatusBase + app::QuitSignal();
            }
        }
    }
    if (!fresh.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(fresh, ignored);
    }
    return status;
}
