#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace TarvikGames {

/// The kit's manifest values: the packaged "Tarvik/manifest.json", one object of "section.key" -> text.
class TarvikQuillManifestConfiguration {
public:
    /// The entry of the parts joined with "."; data is emptied first. False when the manifest is missing
    /// or has no such text entry. The manifest is read once.
    static bool TryGetString(std::string& data, std::initializer_list<std::string_view> pathParts);
};

} // namespace TarvikGames
