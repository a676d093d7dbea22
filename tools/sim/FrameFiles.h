#pragma once
// The simulator's frames as picture files: which frames are saved, under
// which names.

#include "game/GameData.h"
#include "platform/Surface.h"
#include "tools/sim/FramePainter.h"
#include "tools/sim/Simulator.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace corvane::sim {

// "frame-0000042-normal-play.png": the frame number, then the state's text
// in lower case with hyphens.
std::string FrameFileName(std::int64_t frame, StateId state);

// Frames 1, 1 + every, 1 + 2 every, ..., and every frame that shows a score
// sheet (the simulator clicks it away in the next frame).
bool FrameWanted(std::int64_t frame, int every, StateId state);

// Draws the wanted frames and writes each as PNG into a folder, unless its
// picture equals the last one written: a frame that waits shows nothing new.
class FrameFiles final : public FrameWatcher {
public:
    FrameFiles(FramePainter& painter, std::filesystem::path folder, int every);

    void FrameDone(const GameData& g, std::int64_t frame, ScreenPoint pointer) override;

    std::int64_t Written() const { return written_; }
    // The first write that failed, with its file; empty while all went well.
    std::string_view Failure() const { return failure_; }

private:
    FramePainter& painter_;
    std::filesystem::path folder_;
    int every_;
    Surface lastWritten_;
    std::int64_t written_ = 0;
    std::string failure_;
};

} // namespace corvane::sim
