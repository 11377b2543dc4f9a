// content_check: loads every scene and template of an assets folder as the game does and prints each
// fault as "file: object path: field: what"; the exit status is 1 when there is any.
//   content_check [ASSETS_FOLDER]   (default: RUBBLE_ASSETS, else ./assets)

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/core/Log.h"
#include "tools/content/ContentCheck.h"

namespace {

constexpr int kFaults = 1;
constexpr int kUsage = 2;

} // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: content_check [ASSETS_FOLDER]\n";
        return kUsage;
    }
    const char* fromEnvironment = std::getenv("RUBBLE_ASSETS");
    const std::filesystem::path assets =
        argc == 2 ? argv[1] : (fromEnvironment != nullptr ? fromEnvironment : "assets");
    if (!std::filesystem::is_directory(assets / "scenes")) {
        std::cerr << "content_check: " << assets.string() << " holds no scenes/ folder\n";
        return kUsage;
    }
    // The game's own log lines while the files load are not the check's answer.
    engine::Log::SetEchoToStderr(false);
    const auto faults = content::ContentCheck::CheckShipped(std::filesystem::absolute(assets));
    for (const std::string& fault : faults) {
        std::cout << fault << "\n";
    }
    std::cout << "content_check: " << faults.size() << " fault(s)\n";
    return faults.empty() ? 0 : kFaults;
}
