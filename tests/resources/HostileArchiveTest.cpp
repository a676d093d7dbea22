// Archives made to exhaust the machine: a small picture whose header claims
// 65000x65000, a sparse 2 GB directory, entries that overlap to amplify. Each
// is refused with its reason by a child process whose address space is held
// to a little more than it started with (as ulimit -v would), so a
// regression shows as a failed allocation rather than a swapping machine.
// The child's peak memory and time are recorded as test properties.

#include "resources/Unpack.h"

#include "tests/resources/TestFiles.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane::test {
namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSpaceLimited = false; // the sanitizer reserves terabytes of shadow memory
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool AddressSpaceLimited = false;
#else
constexpr bool AddressSpaceLimited = true;
#endif
#else
constexpr bool AddressSpaceLimited = true;
#endif

// Room above what the child holds at the start: far less than any of the
// archives would take if believed.
constexpr std::int64_t HeadroomBytes = 96LL << 20;

std::int64_t StatusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(field))
            return std::stoll(line.substr(std::string_view(field).size()));
    return 0;
}

Bytes SmallJpeg(const fs::path& scratch)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 12, 24, SDL_PIXELFORMAT_RGB24);
    EXPECT_NE(s, nullptr);
    EXPECT_EQ(IMG_SaveJPG(s, scratch.c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    Bytes bytes = ReadBytes(scratch);
    fs::remove(scratch);
    return bytes;
}

// The frame header's height and width, big-endian, after FF C0 (or C2) and
// its length and precision.
void SetJpegSize(Bytes& jpeg, std::uint16_t width, std::uint16_t height)
{
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<std::uint8_t>(height);
            jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<std::uint8_t>(width);
            return;
        }
    }
    ADD_FAILURE() << "no frame header";
}

// A header and directory written into a file of fileSize bytes that is
// otherwise a hole on disk.
void WriteSparseArchive(const fs::path& path, std::int64_t fileSize, std::int32_t dirOffset,
                        const std::vector<std::pair<std::int32_t, std::int32_t>>& entries, std::int32_t dirLength)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, fileSize), 0);
    std::uint8_t header[PakHeaderSize] = {'P', 'A', 'C', 'K'};
    WriteLe32(header + 4, dirOffset);
    WriteLe32(header + 8, dirLength);
    ASSERT_EQ(::pwrite(fd, header, sizeof header, 0), static_cast<ssize_t>(sizeof header));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::uint8_t record[PakDirEntrySize] = {};
        std::snprintf(reinterpret_cast<char*>(record), PakNameLength, "Xoyal_card%zu.bmp", i);
        WriteLe32(record + PakNameLength, entries[i].first);
        WriteLe32(record + PakNameLength + 4, entries[i].second);
        const auto at = static_cast<off_t>(dirOffset + static_cast<std::int64_t>(i) * PakDirEntrySize);
        ASSERT_EQ(::pwrite(fd, record, sizeof record, at), static_cast<ssize_t>(sizeof record));
    }
    ::close(fd);
}

struct HostileCase {
    const char* Label;
    std::function<void(const fs::path& archive, const fs::path& scratch)> Make;
    ResourceError Expected;
    const char* Reason; // part of the report
};

const HostileCase Cases[] = {
    {"Picture65000x65000",
     [](const fs::path& archive, const fs::path& scratch) {
         Bytes jpeg = SmallJpeg(scratch / "small.jpg");
         SetJpegSize(jpeg, 65000, 65000);
         WriteBytes(archive, ArchiveBytes({{"Xounds_CARD_FLIP.WAV", TextBytes("flip")},
                                           {"Xitmaps_Back_800x600.jpg", jpeg}}));
     },
     ResourceError::JpegNotDecoded, "65000x65000"},
    {"SparseTwoGigabyteDirectory",
     [](const fs::path& archive, const fs::path&) {
         constexpr std::int32_t dirLength = 0x7FFFFFC0; // the largest multiple of 64 in 32 bits
         WriteSparseArchive(archive, PakHeaderSize + dirLength, PakHeaderSize, {}, dirLength);
     },
     ResourceError::TooManyEntries, "entries, more than"},
    {"FortyOverlappingEntries",
     [](const fs::path& archive, const fs::path&) {
         constexpr std::int32_t entrySize = 100 << 20;
         constexpr std::int32_t fileSize = 101 << 20;
         constexpr std::int32_t dirLength = 40 * PakDirEntrySize;
         WriteSparseArchive(archive, fileSize, fileSize - dirLength,
                            std::vector<std::pair<std::int32_t, std::int32_t>>(40, {PakHeaderSize, entrySize}),
                            dirLength);
     },
     ResourceError::EntriesOverlap, "entries overlap"},
};

class HostileArchive : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileArchive, IsRefusedWithItsReasonWithinASmallMemoryBudget)
{
    ScratchFolder dir;
    fs::create_directory(dir / "game");
    GetParam().Make(dir / "game/res126.pak", dir.Path());
    const fs::path reportFile = dir / "report.txt";

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::int64_t startKb = StatusKb("VmRSS:");
        if (AddressSpaceLimited) {
            const rlim_t limit = static_cast<rlim_t>(StatusKb("VmSize:") * 1024 + HeadroomBytes);
            const rlimit rl{limit, limit};
            ::setrlimit(RLIMIT_AS, &rl);
        }
        std::ostringstream warnings;
        const UnpackResult r = UnpackResources(dir / "game", PakFileName, warnings);
        std::ofstream out(reportFile);
        out << startKb << '\n' << (r.Report ? r.Report->Number : 0) << '\n' << (r.Report ? r.Report->Text : "");
        out << "\nwarnings: " << warnings.str().size() << " bytes";
        out.close();
        ::_exit(r.Outcome == UnpackOutcome::Failed ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    ASSERT_EQ(::wait4(child, &status, 0, &usage), child);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);

    std::ifstream in(reportFile);
    std::int64_t startKb = 0;
    std::int32_t number = 0;
    in >> startKb >> number;
    const std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(WEXITSTATUS(status), 0) << report;
    EXPECT_EQ(number, static_cast<std::int32_t>(GetParam().Expected)) << report;
    EXPECT_NE(report.find(GetParam().Reason), std::string::npos) << report;
    EXPECT_NE(report.find("warnings: 0 bytes"), std::string::npos) << report;
    EXPECT_FALSE(fs::exists(dir / "game/res"));
    RecordProperty("child_start_rss_kb", std::to_string(startKb));
    RecordProperty("child_max_rss_kb", std::to_string(usage.ru_maxrss));
    RecordProperty("child_ms", std::to_string(ms.count()));
}

INSTANTIATE_TEST_SUITE_P(Every, HostileArchive, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Label); });

} // namespace
} // namespace corvane::test
