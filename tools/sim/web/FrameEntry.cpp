// The simulator's frames in the page: a game played to a moment, drawn with
// the pictures of the archive and shown on the page's canvas through the web
// display. Built only for the web.

#include "platform/WebDisplay.h"
#include "resources/PakPictures.h"
#include "tools/sim/FramePainter.h"
#include "tools/sim/SimOptions.h"
#include "tools/sim/Simulator.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace corvane;

std::unique_ptr<sim::FramePainter> painter;
WebDisplay display(800, 600);
std::string lastFailure;

} // namespace

extern "C" {

// pak: the archive in the page's file system. Returns "" or why not.
EMSCRIPTEN_KEEPALIVE const char* corvane_sim_load_pictures(const char* pak)
{
    Graphics gfx;
    if (auto failure = LoadPicturesFromPak(pak, "/sim-tree", gfx)) {
        lastFailure = *failure;
        return lastFailure.c_str();
    }
    painter = std::make_unique<sim::FramePainter>(std::move(gfx), 800, 600, 1.0);
    return "";
}

// Plays the game of args (corvane-sim's options) for `frames` frames, or with
// 0 until the tenth hand's score sheet, and shows that frame's picture.
// Returns "" or why not.
EMSCRIPTEN_KEEPALIVE const char* corvane_sim_show_frame(const char* args, int frames)
{
    using namespace corvane::sim;
    std::vector<std::string> words{"corvane-sim"};
    std::istringstream in(args);
    for (std::string w; in >> w;)
        words.push_back(w);
    std::vector<const char*> argv;
    for (const std::string& w : words)
        argv.push_back(w.c_str());
    SimOptions options;
    if (!painter || ParseSimOptions(static_cast<int>(argv.size()), argv.data(), options).Status != ParseStatus::Ok)
        return "no pictures, or bad options";
    auto simulator = std::make_unique<Simulator>(options, nullptr);
    simulator->Start();
    const auto reached = [&] {
        const GameData& g = simulator->Game();
        return frames > 0 ? simulator->Summary().Frames == frames
                          : simulator->Summary().Hands == 10 && g.GameState == StateId::EndOfMatch;
    };
    for (SimStatus status = SimStatus::Running; !reached(); status = simulator->Step())
        if (status != SimStatus::Running)
            return "the game ended before that frame";
    display.ForgetScreen();
    display.FlipScreen(painter->Paint(simulator->Game(), simulator->Pointer()));
    return "";
}

} // extern "C"
