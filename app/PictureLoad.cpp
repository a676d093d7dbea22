#include "app/PictureLoad.h"

#include "resources/GameLoaders.h"

#include <iostream>
#include <system_error>
#include <thread>

namespace corvane {

std::optional<ErrorReport> LoadBasePictures(GameRun& run)
{
    if (auto failure = LoadGraphics(run.Scaling.Base(), run.Pictures, run.TreeBase))
        return failure;
    run.Pictures.Clear();
    return std::nullopt;
}

void SayMasterFailure(GameRun& run)
{
    const std::optional<std::string> failure = run.Scaling.TakeMasterFailure();
    if (!failure)
        return;
    if (run.Log.On())
        run.Log.Step(*failure);
    else
        std::cerr << "corvane: " << *failure << '\n';
}

// An SDL thread, so that SDL frees the error text it keeps for the thread
// when the thread ends.
PictureLoad::PictureLoad(GameRun& run, double expectedScale, double largestScale, const OpeningCards& opening)
    : run_(run), expectedScale_(expectedScale), largestScale_(largestScale), opening_(opening)
{
    thread_ = SDL_CreateThread(&PictureLoad::Load, "corvane-pictures", this);
    if (thread_ == nullptr)
        Load(this); // no thread to be had: load here
}

std::optional<ErrorReport> PictureLoad::Result()
{
    Abandon();
    return failure_;
}

void PictureLoad::Abandon()
{
    if (thread_ != nullptr)
        SDL_WaitThread(thread_, nullptr);
    thread_ = nullptr;
}

int PictureLoad::Load(void* self)
{
    auto* load = static_cast<PictureLoad*>(self);
    GameRun& run = load->run_;
    // The masters stay in memory: a resize makes the pictures again once
    // the tree is gone. They are read while the scale-1 set loads.
    const auto readMasters = [&run, largest = load->largestScale_] {
        run.Scaling.Masters().ReadFrom(run.TreeBase, largest);
    };
    std::thread masters;
    try {
        masters = std::thread(readMasters);
    } catch (const std::system_error&) {
        readMasters(); // no thread to be had
    }
    load->failure_ = LoadBasePictures(run);
    if (masters.joinable())
        masters.join();
    if (!load->failure_)
        run.Scaling.MakeAhead(load->expectedScale_, load->opening_.View());
    return 0;
}

} // namespace corvane
