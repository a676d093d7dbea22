#pragma once
// The pictures of the game start, loaded on a thread of their own while the
// display opens: the scale-1 set from the files, the masters, and the set
// for the scale the display is expected to ask for.

#include "app/FirstPictures.h"
#include "app/GameRun.h"
#include "platform/ErrorReport.h"

#include <SDL.h>

#include <optional>

namespace corvane {

// The scale-1 pictures from the unpacked files into the scaling's base set,
// which is then their one holder in memory: the decoded copies kept while
// loading are let go.
std::optional<ErrorReport> LoadBasePictures(GameRun& run);

// The first master that failed, said once on stderr (a step of the log with
// --verbose); the table is then drawn at scale 1.
void SayMasterFailure(GameRun& run);

// Loads from construction until Result or Abandon. The run's scaling and
// picture store are the load's until then.
class PictureLoad {
public:
    // expectedScale: what the display is expected to ask for; largestScale:
    // the largest any output of the desktop can ask for; opening: the cards
    // whose faces the first frames may show.
    PictureLoad(GameRun& run, double expectedScale, double largestScale, const OpeningCards& opening = {});
    PictureLoad(const PictureLoad&) = delete;
    PictureLoad& operator=(const PictureLoad&) = delete;
    ~PictureLoad() { Abandon(); }

    // Waits for the load; its failure, if any.
    std::optional<ErrorReport> Result();
    // Waits for the load to end, before an earlier step's report deletes
    // the tree it reads.
    void Abandon();

private:
    static int Load(void* self);

    GameRun& run_;
    std::optional<ErrorReport> failure_;
    double expectedScale_;
    double largestScale_;
    OpeningCards opening_;
    SDL_Thread* thread_ = nullptr;
};

} // namespace corvane
