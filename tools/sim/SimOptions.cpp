/*
 * Reads the command line into SimOptions in two steps. The loop takes the options one by one and
 * checks each value for form and range; rules that join several options wait until the loop is
 * over, so the options may come in any order. The first problem ends the parse with a message, and
 * out may by then be partly filled.
 */
#include "tools/sim/SimOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace corvane::sim {

namespace {

// Accepts text only if the whole of it is one number from low to high: from_chars stops at the x
// of 12x, so end falls short, and it takes no leading space or plus sign. out keeps its value on
// failure.
template <class T>
bool ParseNumber(std::string_view text, T low, T high, T& out)
{
    T value{};
    const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (err != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

bool ParseScale(std::string_view text, double& out)
{
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // nan would pass both range comparisons, as each is false for it, so isfinite has to catch it.
    if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(value) || value < 0.5 || value > 4.0)
        return false;
    out = value;
    return true;
}

ParseResult Bad(std::string message) { return {ParseStatus::Bad, std::move(message)}; }

// "book,expert,book": one level per seat from seat 0 on; the count is
// checked against the players once every option is read.
bool ParseLevels(std::string_view text, SeatLevels& out, int& count)
{
    count = 0;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view name = text.substr(0, comma);
        // Tested before the write, so a list longer than out fails instead of writing past its
        // end.
        if (count == static_cast<int>(out.size())) {
            return false;
        }
        if (name == "book") {
            out[static_cast<std::size_t>(count)] = OpponentLevel::Book;
        } else if (name == "expert") {
            out[static_cast<std::size_t>(count)] = OpponentLevel::Expert;
        } else {
            // An empty name ends here too, so an empty text, a trailing comma and a double comma
            // are all refused.
            return false;
        }
        ++count;
        if (comma == std::string_view::npos) {
            return true;
        }
        text.remove_prefix(comma + 1);
    }
}

} // namespace

ParseResult ParseSimOptions(int argc, const char* const* argv, SimOptions& out)
{
    // Seed 0, Every 1 and Scale 1 can also be given on purpose, so flags record whether the option
    // was there.
    bool haveSeed = false;
    bool haveEvery = false;
    bool haveScale = false;
    int levels = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option that reads value has to be listed here, or it would be handed an empty one.
        const bool takesValue = arg == "--seed" || arg == "--matches" || arg == "--players" ||
                                arg == "--ms-per-frame" || arg == "--trace" || arg == "--frames-dir" ||
                                arg == "--every" || arg == "--pak" || arg == "--scale" || arg == "--levels";
        if (takesValue && i + 1 >= argc) {
            return Bad(std::string(arg) + " needs a value");
        }
        // The next argument is taken whatever it looks like: --trace --sort names a trace file
        // called --sort.
        const std::string_view value = takesValue ? std::string_view(argv[++i]) : std::string_view();
        const auto badValue = [&] { return Bad("bad value for " + std::string(arg) + ": " + std::string(value)); };
        if (arg == "--help" || arg == "-h") {
            // Returns before the checks after the loop, so --help works without --seed.
            return {ParseStatus::Help, {}};
        } else if (arg == "--seed") {
            // The type is spelled out because the literal 0 and the unsigned limit would deduce
            // different types for T.
            if (!ParseNumber<std::uint32_t>(value, 0, std::numeric_limits<std::uint32_t>::max(), out.Seed)) {
                return badValue();
            }
            haveSeed = true;
        } else if (arg == "--matches") {
            if (!ParseNumber(value, 1, std::numeric_limits<int>::max(), out.Matches)) {
                return badValue();
            }
        } else if (arg == "--players") {
            if (!ParseNumber<int16>(value, 3, 4, out.Players)) {
                return badValue();
            }
        } else if (arg == "--ms-per-frame") {
            if (!ParseNumber<std::uint32_t>(value, 1, 1000000, out.MsPerFrame)) {
                return badValue();
            }
        } else if (arg == "--trace") {
            if (value.empty()) {
                return badValue();
            }
            out.TraceFile = value;
        } else if (arg == "--frames-dir") {
            if (value.empty()) {
                return badValue();
            }
            out.FramesDir = value;
        } else if (arg == "--every") {
            if (!ParseNumber(value, 1, std::numeric_limits<int>::max(), out.Every)) {
                return badValue();
            }
            haveEvery = true;
        } else if (arg == "--pak") {
            if (value.empty()) {
                return badValue();
            }
            out.PakFile = value;
        } else if (arg == "--scale") {
            if (!ParseScale(value, out.Scale)) {
                return badValue();
            }
            haveScale = true;
        } else if (arg == "--levels") {
            // Clears an earlier --levels: four names followed by a second list of three must not
            // leave the fourth behind.
            out.Levels = {};
            if (!ParseLevels(value, out.Levels, levels)) {
                return badValue();
            }
        } else if (arg == "--partnerships") {
            out.Partnerships = true;
        } else if (arg == "--slow") {
            out.Slow = true;
        } else if (arg == "--sort") {
            out.Sort = true;
        } else if (arg == "--sleep") {
            out.SleepWhenQuiet = true;
        } else {
            return Bad("unknown option: " + std::string(arg));
        }
    }
    if (!haveSeed) {
        return Bad("--seed is required");
    }
    if (out.Partnerships && out.Players != 4) {
        return Bad("--partnerships needs 4 players");
    }
    // ParseLevels counts at least one name when it succeeds, so 0 here means that --levels was not
    // given.
    if (levels != 0 && levels != out.Players) {
        return Bad("--levels needs one level for each of the " + std::to_string(out.Players) + " players");
    }
    if (out.FramesDir.empty() && (haveEvery || !out.PakFile.empty() || haveScale)) {
        // Names one option only, --every before --scale before --pak.
        return Bad(std::string(haveEvery ? "--every" : haveScale ? "--scale" : "--pak") + " needs --frames-dir");
    }
    return {};
}

} // namespace corvane::sim
