#include "resources/ScaledGraphics.h"

#include "platform/PictureType.h"
#include "platform/PictureScale.h"
#include "platform/ScaledBlit.h"
#include "resources/PictureTable.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace corvane {
namespace {

constexpr unsigned MaxThreads = 8;

struct Job {
    std::string Master;
    MasterShape Shape;
    std::optional<Surface> Made;
    std::string From; // the master file it is made from: the master or its smaller one
    std::string Why;  // when nothing was made
    int Uses = 0;    // surfaces still to be given this picture
};

// Each master once, however many surfaces share it.
void AddJob(std::vector<Job>& jobs, const std::string& master, const Surface& base, bool dithered)
{
    for (Job& j : jobs)
        if (j.Master == master) {
            ++j.Uses;
            return;
        }
    const PictureType type = PictureTypeFor(master).value_or(PictureType::Png);
    jobs.push_back({master, MasterShape{base.Width, base.Height, base.HasKey, dithered, type}, std::nullopt, master, {}, 1});
}

// The processors this process may run on: more threads than that only add
// their decoding buffers to the peak.
unsigned UsableProcessors()
{
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 1; // a web page without threads makes them all itself
#else
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    return std::thread::hardware_concurrency();
#endif
}

// A master this large decodes into tens of megabytes.
constexpr std::int64_t LargeMasterPixels = 2'000'000;

bool IsLarge(std::span<const std::uint8_t> bytes, PictureType type)
{
    const std::optional<PictureSize> size = ReadPictureSize(bytes, type);
    return size && size->Width * size->Height > LargeMasterPixels;
}

// Decoding and shrinking dominate; the pictures are independent, so they are
// shared out over the processor's threads. The large ones (the cloth, the
// paper) are made one at a time, so the peak holds one decoded large master.
void RunJobs(std::vector<Job>& jobs, const MasterPictures& masters, double scale, MakingThreads threadsWanted)
{
    // The longest first, so that no large picture is left to the end while
    // the other threads stand idle.
    const auto bytesOf = [&](const Job& j) {
        const std::vector<std::uint8_t>* bytes = masters.FindFor(j.Master, scale, j.Shape.Dithered);
        return bytes == nullptr ? std::size_t{0} : bytes->size();
    };
    std::stable_sort(jobs.begin(), jobs.end(), [&](const Job& a, const Job& b) { return bytesOf(a) > bytesOf(b); });
    std::atomic<std::size_t> next{0};
    std::mutex large;
    const auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            const std::vector<std::uint8_t>* bytes = masters.FindFor(jobs[i].Master, scale, jobs[i].Shape.Dithered);
            if (bytes == nullptr) {
                jobs[i].Why = "it is not in the archive";
                continue;
            }
            if (bytes == masters.Find(SmallMasterNameOf(jobs[i].Master)))
                jobs[i].From = SmallMasterNameOf(jobs[i].Master);
            std::unique_lock<std::mutex> oneLarge(large, std::defer_lock);
            if (IsLarge(*bytes, jobs[i].Shape.Type))
                oneLarge.lock();
            jobs[i].Made = SurfaceFromMaster(*bytes, jobs[i].Shape, scale, jobs[i].Why);
        }
    };
    const unsigned usable = UsableProcessors();
    const unsigned spare = threadsWanted == MakingThreads::LeaveOne && usable > 1 ? 1 : 0;
    const unsigned helpers = std::clamp(usable - spare, 1u, MaxThreads) - 1;
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < helpers && t + 1 < jobs.size(); ++t)
        threads.emplace_back(work);
    work();
    for (std::thread& t : threads)
        t.join();
}

MasterFailure FailureOf(const std::vector<Job>& jobs, const std::string& master)
{
    for (const Job& j : jobs)
        if (j.Master == master)
            return {j.From, j.Why};
    return {master, "it is not in the archive"};
}

// The picture for one more surface: the last one takes it, so a large set is
// never held twice.
std::optional<Surface> Take(std::vector<Job>& jobs, const std::string& master)
{
    for (Job& j : jobs) {
        if (j.Master != master || !j.Made)
            continue;
        if (--j.Uses > 0)
            return *j.Made;
        std::optional<Surface> last = std::move(j.Made);
        j.Made.reset();
        return last;
    }
    return std::nullopt;
}

} // namespace

const Surface* OwnPictureIn(const Graphics& gfx, const PictureEntry& entry)
{
    if (const Surface* surface = SurfaceIn(gfx, entry))
        return surface;
    if (SharedFontIn(gfx, entry) != nullptr)
        return nullptr;
    return &FontIn(gfx, entry)->Picture();
}

bool HasEveryMaster(const MasterPictures& masters)
{
    // Either size of a master will do.
    for (const PictureEntry& entry : PictureEntries())
        if (!entry.Master.empty() && masters.FindFor(entry.Master, 1.0, false) == nullptr)
            return false;
    return true;
}

std::optional<MasterFailure> MakeGraphicsForScale(const Graphics& base, const MasterPictures& masters, double scale,
                                                  Graphics& out, const PictureChoice& choice, MakingThreads threads)
{
    std::vector<Job> jobs;
    for (const PictureEntry& entry : PictureEntries())
        if (const Surface* picture = OwnPictureIn(base, entry); picture != nullptr && (!choice || choice(entry)))
            AddJob(jobs, entry.Master, *picture, entry.Row->Dithered);
    RunJobs(jobs, masters, scale, threads);
    const std::optional<std::string> failed =
        SetFromPictures(base, choice, [&jobs](const PictureEntry& entry) { return Take(jobs, entry.Master); }, out);
    if (failed)
        return FailureOf(jobs, *failed);
    return std::nullopt;
}

std::optional<std::string> SetFromPictures(const Graphics& base, const PictureChoice& choice,
                                           const std::function<std::optional<Surface>(const PictureEntry&)>& pictureOf,
                                           Graphics& out)
{
    for (const PictureEntry& entry : PictureEntries()) {
        if (choice && !choice(entry))
            continue;
        const GlyphLayout glyphs = entry.Row->Glyphs;
        if (Surface* surface = SurfaceIn(out, entry)) {
            const Surface& from = *SurfaceIn(base, entry);
            std::optional<Surface> made = pictureOf(entry);
            if (!made)
                return entry.Master;
            *surface = std::move(*made);
            surface->HasKey = from.HasKey;
            surface->Key = from.Key;
            continue;
        }
        const clsDXBitmapFont& from = *FontIn(base, entry);
        clsDXBitmapFont& font = *FontIn(out, entry);
        font = from;
        // Made after the font it shares with, which comes first in the table.
        if (const clsDXBitmapFont* shared = SharedFontIn(out, entry)) {
            font.UsePicture(shared->SharedPicture(), glyphs.Width, glyphs.Height, glyphs.Columns);
            continue;
        }
        std::optional<Surface> made = pictureOf(entry);
        if (!made)
            return entry.Master;
        made->HasKey = from.Picture().HasKey;
        made->Key = from.Picture().Key;
        font.UsePicture(std::move(*made), glyphs.Width, glyphs.Height, glyphs.Columns);
    }
    return std::nullopt;
}

PictureChoice GroupOf(PictureGroup group)
{
    return [group](const PictureEntry& entry) { return entry.Row->Group == group; };
}

PictureChoice FacesOf(std::span<const std::int16_t> cards)
{
    return [faces = std::vector<std::int16_t>(cards.begin(), cards.end())](const PictureEntry& entry) {
        return entry.Row->Kind == PictureKind::CardFaces &&
               std::find(faces.begin(), faces.end(), static_cast<std::int16_t>(entry.Index)) != faces.end();
    };
}

} // namespace corvane
