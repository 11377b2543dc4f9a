/*
 * Finds a text below the packaged "resources" folder by trying the path as given and then with
 * each ending. The first regular file decides the result: if reading it fails, that is logged and
 * the later endings are not tried.
 */
#include "engine/assets/Resources.h"

#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/platform/Application.h"

namespace engine {

namespace {
/// Resource texts are layouts and tables of a few kilobytes.
constexpr std::size_t kMaxResourceBytes = 16u * 1024u * 1024u;
} // namespace

std::optional<std::string> Resources::LoadText(const std::string& path) {
    const std::filesystem::path base = Application::PackagedFolder() / "resources";
    for (const char* ending : {"", ".txt", ".json"}) {
        // A candidate for which PathInside gives no path is passed over like a missing file.
        const std::optional<std::filesystem::path> file = PathInside(base, path + ending);
        if (!file || !std::filesystem::is_regular_file(*file)) {
            continue;
        }
        std::string problem;
        std::optional<std::string> text = ReadBoundedFile(*file, kMaxResourceBytes, problem);
        if (!text) {
            Log::Error("resources/" + path + ending + ": " + problem);
        }
        return text;
    }
    return std::nullopt;
}

} // namespace engine
