// corvane-sim: plays whole matches headless and prints a summary.

#include "tools/sim/FrameFiles.h"
#include "tools/sim/FramePainter.h"
#include "tools/sim/GamePictures.h"
#include "tools/sim/SimOptions.h"
#include "tools/sim/Simulator.h"
#include "tools/sim/TraceWriter.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>

namespace {

using corvane::sim::SimSummary;

// Only a run that saves frames loads the pictures: the plain simulation
// draws nothing.
std::unique_ptr<corvane::sim::FramePainter> PainterFor(const corvane::sim::SimOptions& options,
                                                       const corvane::GameData& g)
{
    using namespace corvane::sim;
    // With an error code the call reports failure instead of throwing; a directory that already
    // exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(options.FramesDir, ec);
    if (ec) {
        std::cerr << "corvane-sim: cannot make " << options.FramesDir << ": " << ec.message() << '\n';
        return nullptr;
    }
    const std::filesystem::path pak = options.PakFile.empty() ? DefaultPakPath() : std::filesystem::path(options.PakFile);
    corvane::Graphics gfx;
    if (auto failure = LoadGamePictures(pak, gfx, options.Scale)) {
        std::cerr << "corvane-sim: cannot load the pictures of " << pak.string() << ":\n" << *failure << '\n';
        return nullptr;
    }
    // The painter gets the same scale the pictures were loaded at, and takes them over.
    return std::make_unique<FramePainter>(std::move(gfx), g.ScreenWidth, g.ScreenHeight, options.Scale);
}

// Frames includes those slept through, so the rate can be higher than that of frames really run.
// 1200 frames in 0.5 s print as 0.500 s and 2400 per second; a time of 0 prints a rate of 0.
void PrintSummary(const SimSummary& s, double seconds, const corvane::ExpertSeats* expert)
{
    std::cout << "matches: " << s.Matches << '\n'
              << "hands: " << s.Hands << '\n'
              << "tricks: " << s.Tricks << '\n'
              << "frames: " << s.Frames << '\n'
              << "matches won by the human: " << s.HumanWins << '\n'
              << std::fixed << std::setprecision(3) << "wall time: " << seconds << " s\n"
              << std::setprecision(0)
              << "frames per second: " << (seconds > 0 ? static_cast<double>(s.Frames) / seconds : 0.0) << '\n';
    if (expert != nullptr) {
        const corvane::ChoiceTimes& t = expert->Times();
        std::cout << "expert decisions: " << t.Count() << ", median " << t.Median() << " us, max " << t.Max()
                  << " us\n";
    }
}

} // namespace

// Exits with 0 after a full run or the help text, 2 for bad options and 1 when a file, the
// pictures or the game fails.
int main(int argc, char** argv)
{
    using namespace corvane::sim;
    SimOptions options;
    const ParseResult parsed = ParseSimOptions(argc, argv, options);
    if (parsed.Status == ParseStatus::Help) {
        std::cout << UsageText;
        return 0;
    }
    if (parsed.Status == ParseStatus::Bad) {
        std::cerr << "corvane-sim: " << parsed.Error << '\n' << UsageText;
        return 2;
    }

    // Declared before the writer, which keeps a reference to it, so that it is destroyed after it.
    // Without a trace file the writer stays null, which the simulator accepts.
    std::ofstream traceFile;
    std::unique_ptr<TraceWriter> trace;
    if (!options.TraceFile.empty()) {
        traceFile.open(options.TraceFile, std::ios::out | std::ios::trunc);
        if (!traceFile) {
            std::cerr << "corvane-sim: cannot write " << options.TraceFile << '\n';
            return 1;
        }
        trace = std::make_unique<TraceWriter>(traceFile);
    }

    // Large: the game data holds every card table and record.
    auto sim = std::make_unique<Simulator>(options, trace.get());
    // The simulator holds only a plain pointer to the watcher, so frames must live until the last
    // Step.
    std::unique_ptr<FramePainter> painter;
    std::unique_ptr<FrameFiles> frames;
    if (!options.FramesDir.empty()) {
        painter = PainterFor(options, sim->Game());
        if (!painter) {
            return 1;
        }
        frames = std::make_unique<FrameFiles>(*painter, options.FramesDir, options.Every);
        sim->Watch(frames.get());
    }
    // Started after the pictures are loaded, so the time covers the play and any saving of frames,
    // but not the loading.
    const auto start = std::chrono::steady_clock::now();
    sim->Start();
    SimStatus status = SimStatus::Running;
    // Steps by hand rather than through Run, so that a frame that can't be saved ends the run at
    // once.
    while (status == SimStatus::Running && (!frames || frames->Failure().empty())) {
        status = sim->Step();
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    if (status == SimStatus::Failed) {
        std::cerr << "corvane-sim: " << sim->Failure() << " (frame " << sim->Summary().Frames << ")\n";
        return 1;
    }
    // The loop may have stopped here with the game still running, so no summary is printed.
    if (frames && !frames->Failure().empty()) {
        std::cerr << "corvane-sim: " << frames->Failure() << '\n';
        return 1;
    }
    // Closing flushes what is still buffered, so a full disk may show only now. Closing a file
    // that was never opened also sets the fail state, hence the test of trace first.
    traceFile.close();
    if (trace && !traceFile) {
        std::cerr << "corvane-sim: writing " << options.TraceFile << " failed\n";
        return 1;
    }
    PrintSummary(sim->Summary(), wall.count(), sim->Expert());
    if (frames) {
        std::cout << "frames saved: " << frames->Written() << " in " << options.FramesDir << '\n';
    }
    return 0;
}
