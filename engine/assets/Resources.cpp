#include "engine/assets/Resources.h"

#include <fstream>
#include <sstream>

#include "engine/platform/Application.h"

namespace engine {

std::optional<std::string> Resources::LoadText(const std::string& path) {
    const std::filesystem::path base = Application::PackagedFolder() / "resources";
    for (const char* ending : {"", ".txt", ".json"}) {
        const std::filesystem::path file = base / (path + ending);
        if (!std::filesystem::is_regular_file(file)) {
            continue;
        }
        std::ifstream stream(file, std::ios::binary);
        std::stringstream text;
        text << stream.rdbuf();
        return text.str();
    }
    return std::nullopt;
}

} // namespace engine
