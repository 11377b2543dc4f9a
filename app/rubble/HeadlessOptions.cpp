#include "app/rubble/HeadlessOptions.h"

#include <charconv>

namespace app {

namespace {

bool ParseCount(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end && value >= 0;
}

// "WxH" with both at least 1.
bool ParseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    return x != std::string::npos && ParseCount(text.substr(0, x), width) &&
           ParseCount(text.substr(x + 1), height) && width > 0 && height > 0;
}

} // namespace

HeadlessOptions ParseOptions(const std::vector<std::string>& arguments) {
    HeadlessOptions options;
    struct Counted {
        const char* name;
        int* value;
        const char* error;
    };
    const Counted counted[] = {
        {"--frames", &options.frames, "--frames needs a whole number of frames"},
        {"--level", &options.level, "--level needs a whole number"},
        {"--touch-at-frame", &options.touchAtFrame, "--touch-at-frame needs a frame number"},
        {"--win-at-frame", &options.winAtFrame, "--win-at-frame needs a frame number"},
        {"--at-frame", &options.screenshotFrame, "--at-frame needs a frame number"},
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--headless") {
            options.headless = true;
            continue;
        }
        if (argument == "--display-check") {
            options.displayCheck = true;
            continue;
        }
        if (argument == "--size" || argument == "--screenshot") {
            const bool given = i + 1 < arguments.size() && !arguments[i + 1].empty();
            if (argument == "--size" &&
                (!given || !ParseSize(arguments[i + 1], options.width, options.height))) {
                options.error = "--size needs a size such as 405x720";
                return options;
            }
            if (argument == "--screenshot" && !given) {
                options.error = "--screenshot needs a file name";
                return options;
            }
            if (argument == "--screenshot") {
                options.screenshot = arguments[i + 1];
            }
            ++i;
            continue;
        }
        bool known = false;
        for (const Counted& option : counted) {
            if (argument != option.name) {
                continue;
            }
            if (i + 1 >= arguments.size() || !ParseCount(arguments[i + 1], *option.value)) {
                options.error = option.error;
                return options;
            }
            ++i;
            known = true;
        }
        if (!known) {
            options.error = "unknown option '" + argument + "'";
            return options;
        }
    }
    return options;
}

} // namespace app
