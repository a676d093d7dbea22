// Time of the unpack step, of loading the scale-1 pictures from the tree and
// of the clean-up, on the game's own archive copied into a fresh folder; and
// the unpack and clean-up of that archive with 65,000 more entries in one
// folder (of no bytes, or of one), which must stay linear in the entries.
// Run: corvane_unpack_bench --benchmark_repetitions=9 and read the medians.

#include "resources/Cleanup.h"
#include "resources/GameLoaders.h"
#include "resources/PakFormat.h"
#include "resources/PakWriter.h"
#include "resources/Unpack.h"
#include "resources/zibPAK.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The game's archive with count more entries of bytes bytes each in the card
// folder, none of whose names the folder holds in any letter case.
void WriteWithExtraEntries(const fs::path& archive, int count, int bytes)
{
    corvane::zibPAK game;
    if (!game.OpenQ2Pak(CORVANE_BENCH_PAK).Ok())
        std::abort();
    corvane::PakWriter writer;
    for (std::int32_t id = 0; id <= game.NumEntrys(); ++id) {
        std::vector<std::uint8_t> data;
        if (!game.ReadEntry(id, data).Ok())
            std::abort();
        if (!writer.Add(std::string(corvane::WithoutPadding(game.EntryName(id))), std::move(data)).Ok())
            std::abort();
    }
    for (int i = 0; i < count; ++i)
        if (!writer.Add("Xoyal_extra" + std::to_string(i) + ".bmp", std::vector<std::uint8_t>(bytes, 'x')).Ok())
            std::abort();
    if (!writer.Write(archive.string()).Ok())
        std::abort();
}

class Folder {
public:
    explicit Folder(int extraEntries = 0, int extraBytes = 0)
    {
        std::string pattern = (fs::temp_directory_path() / "corvane-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        path_ = pattern;
        if (extraEntries == 0)
            fs::copy_file(CORVANE_BENCH_PAK, path_ / "res126.pak");
        else
            WriteWithExtraEntries(path_ / "res126.pak", extraEntries, extraBytes);
    }
    ~Folder() { fs::remove_all(path_); }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Names: what the unpack wrote, for the clean-up.
bool Unpack(const fs::path& folder, corvane::TreeNames& names)
{
    std::ostringstream warnings;
    corvane::UnpackResult r = corvane::UnpackResources(folder, corvane::PakFileName, warnings);
    names = std::move(r.Names);
    return r.Outcome == corvane::UnpackOutcome::Unpacked;
}

// state.range(0): the extra entries; state.range(1): the bytes of each. An
// empty entry is skipped; one of a byte is a file, which the file system
// takes tens of microseconds to make and to delete.
void BM_Unpack(benchmark::State& state)
{
    const Folder folder(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    corvane::TreeNames names;
    for (auto _ : state) {
        if (!Unpack(folder.Path(), names))
            state.SkipWithError("unpack failed");
        state.PauseTiming();
        corvane::DeleteUnpackedResources(folder.Path(), names, true);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Unpack)->Args({0, 0})->Args({65000, 0})->Args({65000, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Delete(benchmark::State& state)
{
    const Folder folder(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    corvane::TreeNames names;
    for (auto _ : state) {
        state.PauseTiming();
        if (!Unpack(folder.Path(), names))
            state.SkipWithError("unpack failed");
        state.ResumeTiming();
        benchmark::DoNotOptimize(corvane::DeleteUnpackedResources(folder.Path(), names, true).Complete());
    }
}
BENCHMARK(BM_Delete)->Args({0, 0})->Args({65000, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadPictures(benchmark::State& state)
{
    const Folder folder;
    corvane::TreeNames names;
    if (!Unpack(folder.Path(), names)) {
        state.SkipWithError("unpack failed");
        return;
    }
    for (auto _ : state) {
        auto gfx = std::make_unique<corvane::Graphics>();
        corvane::PictureStore store;
        if (corvane::LoadGraphics(*gfx, store, folder.Path()))
            state.SkipWithError("a picture failed");
        benchmark::DoNotOptimize(gfx->SurfCard[0].Pixels.data());
    }
}
BENCHMARK(BM_LoadPictures)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
