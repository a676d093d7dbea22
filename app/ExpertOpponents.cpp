/*
 * Lets the game poll for a computer seat's card while a worker thread computes it. Ready returns
 * true if the view's position is the one last answered; otherwise it leaves the position in
 * wanted_, starts the worker on first use and returns false. ChooseCard hands out the stored card,
 * or computes on the caller's thread if the stored one is for another position.
 */
#include "app/ExpertOpponents.h"

#include "ai/ExpertPlayer.h"

namespace corvane {

ExpertOpponents::ExpertOpponents(std::uint64_t seed, const CardTables& cards) : seed_(seed), cards_(cards) {}

ExpertOpponents::~ExpertOpponents()
{
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable())
        worker_.join();
}

bool ExpertOpponents::Ready(const SeatView& view)
{
    const HintPosition position = PositionOf(view);
    {
        const std::lock_guard lock(mutex_);
        if (answeredAny_ && SamePosition(answered_, position))
            return true;
        if (working_ && SamePosition(wanted_, position))
            return false;
        // One slot: a different position overwrites the last, while the worker first finishes its
        // own copy_.
        wanted_ = position;
        working_ = true;
    }
    if (!worker_.joinable())
        worker_ = std::thread(&ExpertOpponents::Work, this);
    wake_.notify_one();
    return false;
}

std::int16_t ExpertOpponents::ChooseCard(const SeatView& view)
{
    {
        const std::lock_guard lock(mutex_);
        if (answeredAny_ && SamePosition(answered_, PositionOf(view)))
            return answer_;
    }
    // Asked without Ready first: worked out here.
    return ExpertCard(view, seed_);
}

void ExpertOpponents::Work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || working_; });
        if (stop_)
            return;
        // Copied under the lock; ExpertCard then reads copy_ unlocked, as Ready writes only
        // wanted_.
        copy_ = wanted_;
        lock.unlock();
        const std::int16_t card = ExpertCard(ViewOf(copy_, cards_), seed_);
        lock.lock();
        answered_ = copy_;
        answeredAny_ = true;
        answer_ = card;
        // A newer question came meanwhile: work on that one.
        working_ = !SamePosition(wanted_, copy_);
    }
}

} // namespace corvane
