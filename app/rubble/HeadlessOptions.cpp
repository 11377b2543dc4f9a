#include "app/rubble/HeadlessOptions.h"

#include <charconv>

namespace app {

namespace {

bool ParseCount(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end && value >= 0;
}

} // namespace

HeadlessOptions ParseOptions(const std::vector<std::string>& arguments) {
    HeadlessOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--frames") {
            if (i + 1 >= arguments.size() || !ParseCount(arguments[i + 1], options.frames)) {
                options.error = "--frames needs a whole number of frames";
                return options;
            }
            ++i;
        } else {
            options.error = "unknown option '" + argument + "'";
            return options;
        }
    }
    return options;
}

} // namespace app
