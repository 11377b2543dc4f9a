// structure_generator: writes a destructible structure's template, fragment container and packed chunk
// meshes from a short description.
//   structure_generator DESCRIPTION.json ASSETS_FOLDER

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/fragments/FragmentPacker.h"
#include "tools/structures/StructureGenerator.h"

namespace {

// Exit codes: 1 when a PackError ended the run, 2 when the argument count was wrong.
constexpr int kFailed = 1;
constexpr int kUsage = 2;

void Write(const std::filesystem::path& path, const void* data, std::size_t size) {
    // Has to come before the open, since ofstream creates the file but not its missing parent
    // folders.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Catches a failed open too: the stream keeps its fail state and write then does nothing.
    if (!out) {
        throw tools::PackError(path.string() + ": cannot be written");
    }
}

} // namespace

int main(int argc, char** argv) {
    // argc counts the program name, so two arguments give 3.
    if (argc != 3) {
        std::cerr << "usage: structure_generator DESCRIPTION.json ASSETS_FOLDER\n";
        return kUsage;
    }
    try {
        std::ifstream in(argv[1]);
        if (!in) {
            throw tools::PackError(std::string(argv[1]) + ": cannot be read");
        }
        // The braces matter: with parentheses this would declare a function instead of reading the
        // stream to its end.
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // Passing false turns off parse exceptions, which the PackError handler below would not
        // catch; bad or empty input yields a discarded value instead.
        const engine::Json json = engine::Json::parse(text, nullptr, false);
        if (json.is_discarded()) {
            throw tools::PackError(std::string(argv[1]) + ": not valid JSON");
        }
        // All three files are built in memory before the first write, so a rejected description
        // leaves the assets folder untouched.
        const tools::GeneratedStructure made =
            tools::GenerateStructure(tools::ReadDescription(json, argv[1]));
        const std::filesystem::path assets(argv[2]);
        Write(assets / made.templatePath, made.templateJson.data(), made.templateJson.size());
        Write(assets / made.containerPath, made.containerJson.data(), made.containerJson.size());
        Write(assets / made.fragmentsPath, made.fragments.data(), made.fragments.size());
        std::cout << made.templatePath << ": " << made.cubes << " cubes, " << made.chunks << " chunks\n";
        return 0;
    } catch (const tools::PackError& e) {
        std::cerr << "structure_generator: " << e.what() << '\n';
        return kFailed;
    }
}
