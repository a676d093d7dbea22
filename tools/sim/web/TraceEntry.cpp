// The simulator's core in the page: the same matches as corvane-sim, with the
// trace handed back to the page as text. Built only for the web.

#include "tools/sim/SimOptions.h"
#include "tools/sim/Simulator.h"
#include "tools/sim/TraceWriter.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Kept until the next call: the page reads it as a C string.
std::string lastTrace;

std::vector<std::string> Words(const char* line)
{
    std::vector<std::string> words{"corvane-sim"};
    std::istringstream in(line);
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    return words;
}

} // namespace

extern "C" {

// args: corvane-sim's options, separated by spaces (no frames). Returns the
// trace, or "error: ..." when the options are refused or the run fails.
EMSCRIPTEN_KEEPALIVE const char* corvane_sim_trace(const char* args)
{
    using namespace corvane::sim;
    const std::vector<std::string> words = Words(args);
    std::vector<const char*> argv;
    for (const std::string& w : words) {
        argv.push_back(w.c_str());
    }
    SimOptions options;
    const ParseResult parsed = ParseSimOptions(static_cast<int>(argv.size()), argv.data(), options);
    if (parsed.Status != ParseStatus::Ok || !options.FramesDir.empty()) {
        lastTrace = "error: " + (parsed.Error.empty() ? std::string("no frames in the page") : parsed.Error);
        return lastTrace.c_str();
    }
    std::ostringstream out;
    TraceWriter trace(out);
    // Large: the game data holds every card table and record.
    auto sim = std::make_unique<Simulator>(options, &trace);
    sim->Start();
    if (sim->Run() == SimStatus::Failed) {
        lastTrace = "error: " + std::string(sim->Failure());
    } else {
        lastTrace = out.str();
    }
    return lastTrace.c_str();
}

} // extern "C"
