// The set made for a scale, kept in the cache folder between starts: read
// back it equals the set made from the masters; a file of another scale or
// archive, or damaged anywhere, is not read; a set is there only once it is
// whole; the folder keeps a few scales; and a start with a kept set takes it
// instead of making one.

#include "app/TableScale.h"

#include "resources/PictureCache.h"
#include "resources/PictureTable.h"
#include "resources/ScaledGraphics.h"
#include "tests/support/ScratchFolder.h"
#include "tools/sim/GamePictures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

namespace corvane {
namespace {

// An 800x600 table at this scale is 1440x1080, the output LaterStartTakesTheKeptSet asks for.
constexpr double K = 1.8;

struct Source {
    Graphics Base;
    MasterPictures Masters;
    Graphics Whole; // made at K
    std::string Failure;
};

// Loading and scaling run once, at the first call, and the tests share the result. It is const, so
// a test that needs another source alters a copy. A failure is kept as text because a gtest ASSERT
// cannot be used in a lambda that returns a value; SetUp asserts on it instead.
const Source& Pictures()
{
    static const Source source = [] {
        Source s;
        if (auto failure = sim::LoadGamePictures(CORVANE_TEST_PAK, s.Base, 1.0, &s.Masters))
            s.Failure = *failure;
        else if (auto missing = MakeGraphicsForScale(s.Base, s.Masters, K, s.Whole))
            s.Failure = missing->Master;
        return s;
    }();
    return source;
}

// Compares just the entries of one group, so a set of which only that group was read can be
// checked. An entry is either a surface or a font: when SurfaceIn gives null, FontIn is taken to
// give the font.
void ExpectSameGroup(const Graphics& got, const Graphics& want, PictureGroup group)
{
    for (const PictureEntry& entry : PictureEntries()) {
        if (entry.Row->Group != group)
            continue;
        if (const Surface* surface = SurfaceIn(got, entry)) {
            const Surface& w = *SurfaceIn(want, entry);
            EXPECT_EQ(surface->Pixels, w.Pixels) << entry.File;
            EXPECT_EQ(std::tie(surface->Width, surface->Height, surface->Pitch, surface->BaseWidth, surface->BaseHeight,
                               surface->HasKey, surface->Key),
                      std::tie(w.Width, w.Height, w.Pitch, w.BaseWidth, w.BaseHeight, w.HasKey, w.Key))
                << entry.File;
            continue;
        }
        const clsDXBitmapFont& f = *FontIn(got, entry);
        EXPECT_EQ(f.Picture().Pixels, FontIn(want, entry)->Picture().Pixels) << entry.File;
        EXPECT_EQ(f.Picture().Key, FontIn(want, entry)->Picture().Key) << entry.File;
        // One cell stands for the layout of the glyphs, which equal pixels alone would not prove.
        EXPECT_EQ(f.CellRect(33).Right, FontIn(want, entry)->CellRect(33).Right) << entry.File;
    }
    // Compares the pointers, not the pixels: a set read back with a copy of the picture for each
    // font would pass the checks above but fail here.
    if (group == PictureGroup::Later) {
        EXPECT_EQ(got.FontSheet[4].SharedPicture(), got.FontHandParker.SharedPicture());
    }
}

class PictureCacheTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works with a
    // half-loaded source.
    void SetUp() override { ASSERT_EQ(Pictures().Failure, ""); }

    // Apart from the test that puts older files there first, nothing here makes this folder before
    // the cache needs it; the cache has to.
    std::filesystem::path Folder() const { return scratch_ / "cache" / "corvane"; }
    std::filesystem::path SetFile(double k = K) const { return Folder() / PictureCache::FileNameFor(k); }

    // A new object on the same folder, like a new start of the program: what it reads can come
    // only from the disk, not from the cache that wrote it.
    PictureCache Cache() const
    {
        PictureCache cache(Folder());
        cache.SetSource(Pictures().Base, Pictures().Masters);
        return cache;
    }

    // Writes a set as the program would: BeginSet first, then FinishSet, after which the file has
    // its final name. At K the set already made is copied rather than scaled again; the exact
    // comparison holds because the default argument is the same constant.
    void Keep(double k = K)
    {
        PictureCache cache = Cache();
        Graphics set;
        if (k == K)
            set = Pictures().Whole;
        else
            ASSERT_FALSE(MakeGraphicsForScale(Pictures().Base, Pictures().Masters, k, set));
        cache.BeginSet(Pictures().Base, k, set);
        cache.FinishSet(Pictures().Base, set);
    }

    // Asks at K, into an empty set each time, so that a refused read can also be seen to have put
    // nothing in it; the background and one card stand for the rest.
    bool Reads(const PictureCache& cache, PictureGroup group)
    {
        Graphics out;
        const bool read = cache.Read(Pictures().Base, K, group, out);
        if (!read) {
            EXPECT_TRUE(out.SurfBackground.Pixels.empty() && out.SurfCard[3].Pixels.empty()) << "out left untouched";
        }
        return read;
    }

    test::ScratchFolder scratch_;
};

TEST_F(PictureCacheTest, KeptSetReadsBackAsTheMadeOne)
{
    Keep();
    ASSERT_TRUE(std::filesystem::is_regular_file(SetFile()));
    // The folder is for its owner alone: masked to the permission bits, its mode has to be exactly
    // 0700.
    EXPECT_EQ(std::filesystem::status(Folder()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    const PictureCache cache = Cache();
    for (const PictureGroup group : {PictureGroup::First, PictureGroup::Later}) {
        // An empty set for each group shows that either part can be read without the other.
        Graphics out;
        ASSERT_TRUE(cache.Read(Pictures().Base, K, group, out));
        ExpectSameGroup(out, Pictures().Whole, group);
    }
}

TEST_F(PictureCacheTest, NothingIsReadOfAnotherScaleArchiveOrADamagedFile)
{
    Keep();
    Graphics unread;
    // Calls Read itself because Reads asks at K only.
    EXPECT_FALSE(Cache().Read(Pictures().Base, 2.7, PictureGroup::First, unread));

    // The file on disk stays as it was in these checks; only the source the cache is told of
    // changes. One replaced master is enough for a refusal.
    MasterPictures otherMasters = Pictures().Masters;
    otherMasters.Keep("2C.png", {1, 2, 3});
    PictureCache other(Folder());
    other.SetSource(Pictures().Base, otherMasters);
    EXPECT_FALSE(Reads(other, PictureGroup::First));
    Graphics otherBase = Pictures().Base;
    // One flipped bit in a single key of the scale-1 set must be noticed too, not only a change in
    // the masters.
    otherBase.SurfMouse.Key ^= 1;
    other.SetSource(otherBase, Pictures().Masters);
    EXPECT_FALSE(Reads(other, PictureGroup::First));
    EXPECT_FALSE(Reads(PictureCache(), PictureGroup::First));

    // The file as kept, then damaged at one place: the header, a picture's
    // size, its pixels, in either group's part, or its length.
    std::string kept;
    {
        std::ifstream in(SetFile(), std::ios::binary);
        kept.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Stops at an empty or stunted file before the offsets below are subtracted from its size.
    ASSERT_GT(kept.size(), 1000u);
    struct Damage {
        const char* What;
        std::size_t At; // a byte flipped there, or the file cut to it
        bool Cut;
        // The group that must be refused. Nothing is claimed of the other: with a damaged last
        // byte only Later is asked for.
        PictureGroup Unread;
    };
    // Comes to 5056, which is 5008 bytes past the first picture's width at 48 and so well inside
    // its pixels.
    const std::size_t firstPixels = 48 + 8 + 5000;
    const Damage damages[] = {
        {"the tag", 2, false, PictureGroup::First},
        {"the version", 8, false, PictureGroup::First},
        {"the scale", 20, false, PictureGroup::First},
        {"the first part's checksum", 33, false, PictureGroup::First},
        {"the rest's checksum", 41, false, PictureGroup::Later},
        {"the first picture's width", 48, false, PictureGroup::First},
        {"a pixel of the cloth", firstPixels, false, PictureGroup::First},
        {"the last pixel of the rest", kept.size() - 1, false, PictureGroup::Later},
        {"the length", kept.size() - 2, true, PictureGroup::First},
    };
    for (const Damage& d : damages) {
        // Starts from the kept bytes each time, so every case has one damage and not those before
        // it as well.
        std::string damaged = kept;
        if (d.Cut)
            damaged.resize(d.At);
        else
            damaged[d.At] = static_cast<char>(damaged[d.At] ^ 0x10);
        {
            // Truncating matters for the cut case, where the old tail would otherwise stay in the
            // file. The block closes the stream, so the bytes are written out before the read.
            std::ofstream out(SetFile(), std::ios::binary | std::ios::trunc);
            out << damaged;
        }
        EXPECT_FALSE(Reads(Cache(), d.Unread)) << d.What;
    }
    // A link in its place is not followed.
    std::filesystem::remove(SetFile());
    {
        // The link's target is the undamaged set, so a refusal can come only from its being a
        // link.
        std::ofstream out(scratch_ / "elsewhere", std::ios::binary);
        out << kept;
    }
    std::filesystem::create_symlink(scratch_ / "elsewhere", SetFile());
    EXPECT_FALSE(Reads(Cache(), PictureGroup::First));
}

TEST_F(PictureCacheTest, SetIsThereOnlyOnceWhole)
{
    PictureCache cache = Cache();
    cache.BeginSet(Pictures().Base, K, Pictures().Whole);
    // Between BeginSet and FinishSet nothing stands under the final name, so another start cannot
    // take half a set.
    EXPECT_FALSE(std::filesystem::exists(SetFile()));
    EXPECT_FALSE(Reads(Cache(), PictureGroup::First));
    cache.DropSet();
    EXPECT_TRUE(std::filesystem::is_empty(Folder())) << "the partial file is gone";

    // A rest that does not fit the scale's sizes is not kept.
    cache.BeginSet(Pictures().Base, K, Pictures().Whole);
    Graphics wrong = Pictures().Whole;
    // A single card one pixel too narrow makes FinishSet give up the whole set, its partial file
    // included. The same cache object is used again after DropSet, which must leave it ready for a
    // new BeginSet.
    wrong.SurfCard[30].Width -= 1;
    cache.FinishSet(Pictures().Base, wrong);
    EXPECT_TRUE(std::filesystem::is_empty(Folder()));
    // Nor one without a cache folder to go to.
    PictureCache none(scratch_ / "file" / "corvane");
    { std::ofstream(scratch_ / "file") << "x"; }
    // The path leads through a regular file, so the folder cannot be made. The calls must come
    // back without throwing and leave nothing behind.
    none.SetSource(Pictures().Base, Pictures().Masters);
    none.BeginSet(Pictures().Base, K, Pictures().Whole);
    none.FinishSet(Pictures().Base, Pictures().Whole);
    EXPECT_FALSE(std::filesystem::exists(scratch_ / "file" / "corvane"));
}

TEST_F(PictureCacheTest, FolderKeepsTheNewestScalesAndNoLeftovers)
{
    std::filesystem::create_directories(Folder());
    // Sets a file's times back by the given seconds, so the order of age does not hang on how fast
    // the test writes.
    const auto aged = [](const std::filesystem::path& file, int secondsAgo) {
        const auto now = std::chrono::system_clock::now() - std::chrono::seconds(secondsAgo);
        const timeval t{std::chrono::system_clock::to_time_t(now), 0};
        const std::array<timeval, 2> times{t, t};
        ASSERT_EQ(::utimes(file.c_str(), times.data()), 0);
    };
    const double older[] = {1.25, 1.5, 2.25};
    // The ages are 1000, 999 and 998 seconds, so 1.25 is the oldest. With the set kept at K there
    // are four, and 1.25 is the one to go.
    for (std::size_t i = 0; i < std::size(older); ++i) {
        std::ofstream(SetFile(older[i])) << "an older set";
        aged(SetFile(older[i]), 1000 - static_cast<int>(i));
    }
    const std::filesystem::path leftover = Folder() / ".pictures-1-0.partial";
    const std::filesystem::path writing = Folder() / ".pictures-2-0.partial";
    std::ofstream(leftover) << "a start that ended";
    // An hour old, this partial file is cleared away by the next set kept; the one written just
    // now stays, as another start may still be filling it.
    aged(leftover, 3600);
    std::ofstream(writing) << "a start writing now";
    Keep();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no set order, so both lists are sorted before they are compared.
    std::sort(names.begin(), names.end());
    std::vector<std::string> want = {writing.filename().string(), PictureCache::FileNameFor(K),
                                     PictureCache::FileNameFor(1.5), PictureCache::FileNameFor(2.25)};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(names, want);
}

// An absolute cache home wins; without one, or with a relative one, .cache under the home folder
// is taken, and if that home is not absolute either the path is empty. Both come in as arguments,
// so the test does not depend on the environment.
TEST(PictureCacheFolder, IsTheCacheHomesOwn)
{
    EXPECT_EQ(PictureCacheFolder("/x/cache", "/home/p"), std::filesystem::path("/x/cache/corvane"));
    EXPECT_EQ(PictureCacheFolder(nullptr, "/home/p"), std::filesystem::path("/home/p/.cache/corvane"));
    EXPECT_EQ(PictureCacheFolder("relative", "/home/p"), std::filesystem::path("/home/p/.cache/corvane"));
    EXPECT_EQ(PictureCacheFolder("", nullptr), std::filesystem::path());
    EXPECT_EQ(PictureCacheFolder(nullptr, "relative"), std::filesystem::path());
}

// Two starts at the same scale: the first makes the set and keeps it once
// its rest is made; the second reads it.
TEST_F(PictureCacheTest, LaterStartTakesTheKeptSet)
{
    // Plays one start of the program and returns whether its set came from the file. The pictures,
    // table size and cache are given before MakeAhead, which works from them. Either way the drawn
    // set must equal the made one in both groups.
    const auto start = [&](const MasterPictures& masters) {
        auto scaling = std::make_unique<TableScaling>();
        scaling->Base() = Pictures().Base;
        scaling->Masters() = masters;
        scaling->SetTable({800, 600, 102, 153});
        scaling->UseCache(PictureCache(Folder()));
        scaling->MakeAhead(K);
        Graphics gfx;
        DrawState draw;
        // 1440 / 800 and 1080 / 600 are both 1.8, so this output asks for just the scale made
        // ahead.
        EXPECT_TRUE(scaling->UseMadeAhead(1440, 1080, gfx, draw));
        EXPECT_FALSE(scaling->TakeLater(gfx, draw, true, true));
        ExpectSameGroup(gfx, Pictures().Whole, PictureGroup::First);
        ExpectSameGroup(gfx, Pictures().Whole, PictureGroup::Later);
        return scaling->AheadFromCache();
    };
    EXPECT_FALSE(start(Pictures().Masters));
    ASSERT_TRUE(std::filesystem::is_regular_file(SetFile()));
    EXPECT_TRUE(start(Pictures().Masters));

    // Damaged in its rest: that start makes the rest, and the next one the whole set anew.
    std::fstream file(SetFile(), std::ios::in | std::ios::out | std::ios::binary);
    // Replaces the last byte and keeps the length, so the first part still reads well and only the
    // rest is refused. Opening for in and out keeps the content, which out alone would empty.
    file.seekp(-1, std::ios::end);
    file.put('\x55');
    file.close();
    // Still true, as the first part did come from the file. The spoilt file is gone afterwards, so
    // the next start makes and keeps a whole set, and the one after that reads it.
    EXPECT_TRUE(start(Pictures().Masters));
    EXPECT_FALSE(std::filesystem::exists(SetFile()));
    EXPECT_FALSE(start(Pictures().Masters));
    EXPECT_TRUE(start(Pictures().Masters));
}

} // namespace
} // namespace corvane
