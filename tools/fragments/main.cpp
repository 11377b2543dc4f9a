// mesh_fragments: packs mesh lists into fragment files and describes packed files.
//   mesh_fragments pack LIST.json OUT.bin
//   mesh_fragments info FILE.bin

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/fragments/FragmentPacker.h"

namespace {

// Exit statuses: 1 when a file cannot be used, 2 when the arguments fit neither command.
constexpr int kFailed = 1;
constexpr int kUsage = 2;

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw tools::PackError(path + ": cannot be read");
    }
    // Stream buffer iterators hand over raw bytes without skipping whitespace, which packed data
    // needs.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Pack(const std::string& listPath, const std::string& outPath) {
    const std::vector<std::uint8_t> text = ReadFile(listPath);
    // The last argument turns parse exceptions off; broken text gives a discarded value instead,
    // which becomes a PackError naming the file.
    const engine::Json list = engine::Json::parse(text.begin(), text.end(), nullptr, false);
    if (list.is_discarded()) {
        throw tools::PackError(listPath + ": not valid JSON");
    }
    // Reading and packing finish before the output is opened, so a broken list leaves an earlier
    // output file untouched.
    const std::vector<std::uint8_t> packed = tools::PackMeshes(tools::ReadMeshList(list, listPath));
    std::ofstream out(outPath, std::ios::binary);
    out.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
    if (!out) {
        throw tools::PackError(outPath + ": cannot be written");
    }
    return 0;
}

int Info(const std::string& path) {
    for (const std::string& line : tools::DescribePacked(ReadFile(path))) {
        std::cout << line << '\n';
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // The program name is dropped, so pack with its two paths makes three arguments and info with
    // its file makes two.
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 3 && args[0] == "pack") {
            return Pack(args[1], args[2]);
        }
        if (args.size() == 2 && args[0] == "info") {
            return Info(args[1]);
        }
    } catch (const tools::PackError& e) {
        std::cerr << "mesh_fragments: " << e.what() << '\n';
        return kFailed;
    }
    // Reached when neither form matched, because a matching command returns or throws.
    std::cerr << "usage: mesh_fragments pack LIST.json OUT.bin | mesh_fragments info FILE.bin\n";
    return kUsage;
}
