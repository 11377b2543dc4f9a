/*
 * Turns the command line into one HeadlessOptions value and holds the help text that describes it.
 * ParseOptions walks the arguments once: yes/no options and numeric ones are looked up in two
 * tables, while --size and --screenshot are handled by hand. The first problem ends the walk with
 * its reason in error, so the other fields may then be only partly filled and the caller has to
 * look at error first. Rules between options are checked after the walk, which makes their order
 * on the command line irrelevant.
 */
#include "app/rubble/HeadlessOptions.h"

#include <charconv>
#include <cstdint>

namespace app {

namespace {

// Pairs an option's name with a pointer to the member it sets, so a new yes/no option needs only a
// field and a table row, besides its line in the help text.
struct Flag {
    const char* name;
    bool HeadlessOptions::*value;
};

// An option followed by a whole number; least and most are both accepted.
struct Counted {
    const char* name;
    int HeadlessOptions::*value;
    int least;
    int most;
};

const Flag kFlags[] = {
    {"--headless", &HeadlessOptions::headless},
    {"--help", &HeadlessOptions::help},
    {"--fresh", &HeadlessOptions::fresh},
    {"--realtime", &HeadlessOptions::realtime},
    {"--display-check", &HeadlessOptions::displayCheck},
    {"--autoplay", &HeadlessOptions::autoplay},
    {"--city", &HeadlessOptions::city},
};

// The lower limits keep the "not given" values out of reach: --frames starts at 1 because 0 means
// the default is still to be chosen, and --level starts at 0 because -1 keeps the stored level.
const Counted kCounted[] = {
    {"--frames", &HeadlessOptions::frames, 1, kMaxFrames},
    {"--level", &HeadlessOptions::level, 0, kMaxLevel},
    {"--levels", &HeadlessOptions::levels, 1, kMaxAutoplayLevels},
    {"--touch-at-frame", &HeadlessOptions::touchAtFrame, 1, kMaxFrames},
    {"--win-at-frame", &HeadlessOptions::winAtFrame, 1, kMaxFrames},
    {"--at-frame", &HeadlessOptions::screenshotFrame, 1, kMaxFrames},
};

// "WxH" with both whole numbers of at least 1.
bool ReadSize(const std::string& text, HeadlessOptions& options) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    int width = 0;
    int height = 0;
    const char* end = text.data() + text.size();
    auto [widthEnd, widthError] = std::from_chars(text.data(), text.data() + x, width);
    auto [heightEnd, heightError] = std::from_chars(text.data() + x + 1, end, height);
    // Each number has to fill its whole side of the first 'x': "405x720" gives 405 and 720, while
    // "405x", "405x720x2" and "405 x720" all fail. The sign is read too, so "-5x720" parses and is
    // then turned down by the lower limit.
    if (widthError != std::errc() || widthEnd != text.data() + x || heightError != std::errc() ||
        heightEnd != end || width < 1 || height < 1) {
        return false;
    }
    // Written only once both numbers are good, so a refused size leaves the defaults in place.
    options.width = width;
    options.height = height;
    return true;
}

// Reads a whole number into the option; empty when it fits, else what is wrong with it.
std::string ReadCount(const Counted& option, const std::string& text, HeadlessOptions& options) {
    // Wider than the int it ends up in, so that 3000000000 is still read as a number and reported
    // as out of range.
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    const std::string range = std::to_string(option.least) + " to " + std::to_string(option.most);
    // A number too big even for 64 bits gets the range message as well. For --frames, "0" is told
    // the range, while "12a" and an empty text fall to the next check and are told that a whole
    // number is needed.
    if (error == std::errc::result_out_of_range ||
        (error == std::errc() && at == end && (value < option.least || value > option.most))) {
        return std::string(option.name) + " must be from " + range + ", not " + text;
    }
    if (error != std::errc() || at != end) {
        return std::string(option.name) + " needs a whole number from " + range + ", not '" + text + "'";
    }
    // The range check above makes this narrowing lossless, as both limits are ints.
    options.*option.value = static_cast<int>(value);
    return {};
}

} // namespace

HeadlessOptions ParseOptions(const std::vector<std::string>& arguments) {
    HeadlessOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // Stays bound to the option's name even after i moves on to its value, so the comparisons
        // further down still see the name.
        const std::string& argument = arguments[i];
        bool known = false;
        for (const Flag& flag : kFlags) {
            if (argument == flag.name) {
                options.*flag.value = true;
                known = true;
            }
        }
        for (const Counted& option : kCounted) {
            if (argument != option.name) {
                continue;
            }
            if (i + 1 >= arguments.size()) {
                options.error = std::string(option.name) + " needs a number after it";
                return options;
            }
            // Steps over the value, so the outer loop does not take it for an option. A repeated
            // option overwrites the earlier value: "--frames 100 --frames 200" runs 200.
            options.error = ReadCount(option, arguments[++i], options);
            if (!options.error.empty()) {
                return options;
            }
            known = true;
        }
        if (argument == "--size" || argument == "--screenshot") {
            // Tested before arguments[i + 1] is read below, which keeps an option at the very end
            // of the line from reading past the vector.
            const bool given = i + 1 < arguments.size() && !arguments[i + 1].empty();
            if (argument == "--size" && (!given || !ReadSize(arguments[i + 1], options))) {
                options.error = "--size needs a size such as 405x720";
                return options;
            }
            if (argument == "--screenshot") {
                if (!given) {
                    options.error = "--screenshot needs a file name";
                    return options;
                }
                options.screenshot = arguments[i + 1];
            }
            // Both options take one value, skipped here once for either.
            ++i;
            known = true;
        }
        if (!known) {
            options.error = "unknown option '" + argument + "'";
            return options;
        }
    }
    // Only the first broken rule is reported. "--levels 1" passes without --autoplay because it
    // equals the default and cannot be told from it.
    if (!options.screenshot.empty() && options.headless) {
        options.error = "--screenshot needs a window; it cannot be used with --headless";
    } else if (options.levels > 1 && !options.autoplay) {
        options.error = "--levels plays with --autoplay only";
    } else if (options.city && !options.autoplay) {
        options.error = "--city plays with --autoplay only";
    } else if (options.city && options.levels > 1) {
        options.error = "--city plays one visit to the city; it cannot be used with --levels";
    }
    // Filled in after the walk because it depends on --autoplay and --levels wherever they stand:
    // three levels give 3 * 90000 = 270000 frames, and the most levels allowed, 111, give 9990000,
    // still under kMaxFrames.
    if (options.frames == 0) {
        options.frames = options.autoplay ? kDefaultAutoplayFrames * options.levels : kDefaultFrames;
    }
    return options;
}

// The upper limits are put in from the constants, but the defaults (600, 90000, 405x720) are plain
// text and have to be edited together with the header.
std::string Usage() {
    return "usage: rubble [options]             play in a window\n"
           "       rubble --headless [options]  run without one\n"
           "  --frames N          headless frames to run, 1 to " +
           std::to_string(kMaxFrames) +
           " (default 600, with --autoplay 90000 per level); each is 1/60 s of game time\n"
           "  --autoplay          play from the stored level through input until --levels are won in a\n"
           "                      row and the next is active; exit status 1 when the frames run out first\n"
           "                      or the cash credited on a level is not what its grinders credited\n"
           "  --city              with --autoplay: play the city-building mode instead: in through the\n"
           "                      garage, its tutorial, a house built and its rent collected at the bank,\n"
           "                      out through the day panel (a city visited before is only looked at);\n"
           "                      waits move the wall clock ahead; exit status 1 when any of it failed\n"
           "  --levels N          levels the autoplay wins in a row, 1 to " +
           std::to_string(kMaxAutoplayLevels) +
           " (default 1)\n"
           "  --level N           start on level N (0-based), which is stored\n"
           "  --touch-at-frame K  tap the middle of the screen at frame K\n"
           "  --win-at-frame K    finish the level's tasks at frame K: win and reload\n"
           "                      (both wait until the world is active, and say so when they must)\n"
           "  --fresh             start from an empty temporary store, removed at exit\n"
           "  --realtime          pace headless frames to the wall clock (a window always is)\n"
           "  --size WxH          the window's size in points (default 405x720)\n"
           "  --screenshot FILE   write a PNG of the window at the frame of --at-frame N (default 1), then "
           "end\n"
           "  --display-check     answer by the exit status whether a window can open (0) or not (1)\n"
           "  --help              print this and exit\n"
           "environment:\n"
           "  RUBBLE_ASSETS       the assets folder (default: beside the program, or "
           "../share/rubble/assets)\n"
           "  RUBBLE_DATA         the data folder, where progress is kept (default: ~/.local/share/rubble)\n"
           "  RUBBLE_LIVEOPS_HOST the live-operations server (none: nothing is requested)\n"
           "exit status: 0 the run ended as asked, 1 the game did not boot or reload, the screenshot could\n"
           "not be written or the data folder is in use, 2 bad command line or no window, 128+N ended by\n"
           "signal N (after the quit save)\n";
}

} // namespace app
