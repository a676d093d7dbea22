#include "resources/ScaledGraphics.h"

#include "game/CardModel.h"
#include "platform/PictureDecode.h"
#include "platform/PictureScale.h"
#include "platform/ScaledBlit.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace corvane {
namespace {

constexpr std::int16_t GlyphWidth = 19;
constexpr std::int16_t GlyphHeight = 27;
constexpr std::int16_t GlyphColumns = 20;
constexpr unsigned MaxThreads = 8;

struct SurfaceSlot {
    const Surface* Base;
    Surface* Out;
    std::string Master;
    bool Dithered = false; // the large smooth pictures
};

struct FontSlot {
    const clsDXBitmapFont* Base;
    clsDXBitmapFont* Out;
    std::string Master;
};

std::string_view ScorePageFile(const GameData& g)
{
    return g.Resolution == "800x600" ? "Scorepage_800x600.bmp" : "Scorepage.bmp";
}

std::vector<SurfaceSlot> SurfaceSlots(const GameData& g, const Graphics& base, Graphics& out)
{
    std::vector<SurfaceSlot> slots = {
        {&base.SurfBackground, &out.SurfBackground, std::string(ClothMaster), true},
        {&base.SurfCardBack, &out.SurfCardBack, MasterNameOf("S_cardback.bmp")},
        {&base.SurfScorePage, &out.SurfScorePage, MasterNameOf(ScorePageFile(g)), true},
        {&base.SurfLineHorz, &out.SurfLineHorz, MasterNameOf("line_horz.bmp")},
        {&base.SurfLineVert, &out.SurfLineVert, MasterNameOf("line_vert.bmp")},
        {&base.SurfLineHorz2, &out.SurfLineHorz2, MasterNameOf("line_horz.bmp")},
        {&base.SurfMouse, &out.SurfMouse, MasterNameOf("mouse.bmp")},
    };
    for (std::size_t c = 0; c < static_cast<std::size_t>(DeckCards); ++c)
        slots.push_back({&base.SurfCard[c], &out.SurfCard[c], MasterNameOf(g.CardFile[c])});
    return slots;
}

std::vector<FontSlot> FontSlots(const Graphics& base, Graphics& out)
{
    std::vector<FontSlot> slots = {
        {&base.FontHandParker, &out.FontHandParker, MasterNameOf("fntHandParker.bmp")},
        {&base.FontDigit, &out.FontDigit, MasterNameOf("fntDigit.bmp")},
        {&base.FontDeluxe, &out.FontDeluxe, MasterNameOf("fntDeluxe.bmp")},
    };
    for (std::size_t k = 0; k <= 10; ++k)
        slots.push_back({&base.FontSheet[k], &out.FontSheet[k], MasterNameOf("fntHandParker.bmp")});
    return slots;
}

struct Job {
    std::string Master;
    MasterShape Shape;
    std::optional<Surface> Made;
    int Uses = 0; // surfaces still to be given this picture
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
    jobs.push_back({master, MasterShape{base.Width, base.Height, base.HasKey, dithered, type}, std::nullopt, 1});
}

// The processors this process may run on: more threads than that only add
// their decoding buffers to the peak.
unsigned UsableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    return std::thread::hardware_concurrency();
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
void RunJobs(std::vector<Job>& jobs, const MasterPictures& masters, double scale)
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
            if (bytes == nullptr)
                continue;
            std::unique_lock<std::mutex> oneLarge(large, std::defer_lock);
            if (IsLarge(*bytes, jobs[i].Shape.Type))
                oneLarge.lock();
            jobs[i].Made = SurfaceFromMaster(*bytes, jobs[i].Shape, scale);
        }
    };
    const unsigned helpers = std::clamp(UsableProcessors(), 1u, MaxThreads) - 1;
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < helpers && t + 1 < jobs.size(); ++t)
        threads.emplace_back(work);
    work();
    for (std::thread& t : threads)
        t.join();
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

// Fonts of one master and key share one made picture: the first such font's.
bool SameSheet(const FontSlot& a, const FontSlot& b)
{
    const Surface& pa = a.Base->Picture();
    const Surface& pb = b.Base->Picture();
    return a.Master == b.Master && pa.HasKey == pb.HasKey && pa.Key == pb.Key;
}

const clsDXBitmapFont* SheetOf(const std::vector<FontSlot>& fonts, std::size_t i)
{
    for (std::size_t j = 0; j < i; ++j)
        if (SameSheet(fonts[j], fonts[i]))
            return fonts[j].Out;
    return nullptr;
}

bool FirstOfSheet(const std::vector<FontSlot>& fonts, std::size_t i) { return SheetOf(fonts, i) == nullptr; }

} // namespace

bool HasEveryMaster(const GameData& g, const MasterPictures& masters)
{
    Graphics scratch;
    // Either size of a master will do.
    const auto absent = [&](const std::string& master) { return masters.FindFor(master, 1.0, false) == nullptr; };
    for (const SurfaceSlot& s : SurfaceSlots(g, scratch, scratch))
        if (absent(s.Master))
            return false;
    for (const FontSlot& f : FontSlots(scratch, scratch))
        if (absent(f.Master))
            return false;
    return true;
}

std::optional<std::string> MakeGraphicsForScale(const GameData& g, const Graphics& base,
                                                const MasterPictures& masters, double scale, Graphics& out)
{
    const std::vector<SurfaceSlot> surfaces = SurfaceSlots(g, base, out);
    const std::vector<FontSlot> fonts = FontSlots(base, out);
    std::vector<Job> jobs;
    for (const SurfaceSlot& s : surfaces)
        AddJob(jobs, s.Master, *s.Base, s.Dithered);
    for (std::size_t i = 0; i < fonts.size(); ++i)
        if (FirstOfSheet(fonts, i))
            AddJob(jobs, fonts[i].Master, fonts[i].Base->Picture(), false);
    RunJobs(jobs, masters, scale);
    for (const SurfaceSlot& s : surfaces) {
        std::optional<Surface> made = Take(jobs, s.Master);
        if (!made)
            return s.Master;
        *s.Out = std::move(*made);
        s.Out->HasKey = s.Base->HasKey;
        s.Out->Key = s.Base->Key;
    }
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        const FontSlot& f = fonts[i];
        *f.Out = *f.Base;
        if (!FirstOfSheet(fonts, i)) {
            f.Out->UsePicture(SheetOf(fonts, i)->SharedPicture(), GlyphWidth, GlyphHeight, GlyphColumns);
            continue;
        }
        const Surface& picture = f.Base->Picture();
        std::optional<Surface> made = Take(jobs, f.Master);
        if (!made)
            return f.Master;
        made->HasKey = picture.HasKey;
        made->Key = picture.Key;
        f.Out->UsePicture(std::move(*made), GlyphWidth, GlyphHeight, GlyphColumns);
    }
    return std::nullopt;
}

} // namespace corvane
