#include "engine/assets/Resources.h"

#include "engine/core/TextFile.h"
#include "engine/platform/Application.h"

namespace engine {

std::optional<std::string> Resources::LoadText(const std::string& path) {
    const std::filesystem::path base = Application::PackagedFolder() / "resources";
    for (const char* ending : {"", ".txt", ".json"}) {
        const std::filesystem::path file = base / (path + ending);
        if (!std::filesystem::is_regular_file(file)) {
            continue;
        }
        return ReadTextFile(file);
    }
    return std::nullopt;
}

} // namespace engine
