// Time of the unpack step, of loading the scale-1 pictures from the tree and
// of the clean-up, on the game's own archive copied into a fresh folder.
// Run: corvane_unpack_bench --benchmark_repetitions=9 and read the medians.

#include "resources/Cleanup.h"
#include "resources/GameLoaders.h"
#include "resources/Unpack.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class Folder {
public:
    Folder()
    {
        std::string pattern = (fs::temp_directory_path() / "corvane-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        path_ = pattern;
        fs::copy_file(CORVANE_BENCH_PAK, path_ / "res126.pak");
    }
    ~Folder() { fs::remove_all(path_); }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

bool Unpack(const fs::path& folder)
{
    std::ostringstream warnings;
    return corvane::UnpackResources(folder, corvane::PakFileName, warnings).Outcome
        == corvane::UnpackOutcome::Unpacked;
}

void BM_Unpack(benchmark::State& state)
{
    const Folder folder;
    for (auto _ : state) {
        if (!Unpack(folder.Path()))
            state.SkipWithError("unpack failed");
        state.PauseTiming();
        corvane::DeleteUnpackedResources(folder.Path(), true);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Unpack)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Delete(benchmark::State& state)
{
    const Folder folder;
    for (auto _ : state) {
        state.PauseTiming();
        if (!Unpack(folder.Path()))
            state.SkipWithError("unpack failed");
        state.ResumeTiming();
        benchmark::DoNotOptimize(corvane::DeleteUnpackedResources(folder.Path(), true).Complete());
    }
}
BENCHMARK(BM_Delete)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadPictures(benchmark::State& state)
{
    const Folder folder;
    if (!Unpack(folder.Path())) {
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
