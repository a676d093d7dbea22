/*
 * Checks a drawn frame against its committed PNG, or writes that PNG anew. MatchesGolden loads the
 * reference, settles the sizes first and only then counts the differing pixels, because the count
 * walks both pictures with one set of bounds. Each way it can fail also saves what there is to
 * look at in the mismatch folder and adds the paths to the message. Neither public check asks
 * UpdatingGoldenFrames; the caller does and picks between them.
 */
#include "GoldenImage.h"

#include "platform/HeadlessDisplay.h"
#include "platform/SurfaceLoad.h"

#include <cstdlib>
#include <sstream>
#include <string_view>

namespace corvane::test {
namespace {

// FirstX and FirstY mean something only once Pixels is above 0; at -1 they must not index a row.
struct Difference {
    std::int64_t Pixels = 0;
    std::int32_t FirstX = -1;
    std::int32_t FirstY = -1;
};

// Both surfaces must have the same size, since a's Width and Height bound the reads of b too. Rows
// go from the top and pixels from the left, so the first difference is the topmost one and, in its
// row, the leftmost.
Difference Compare(const Surface& a, const Surface& b)
{
    Difference d;
    for (std::int32_t y = 0; y < a.Height; ++y) {
        for (std::int32_t x = 0; x < a.Width; ++x) {
            if (a.Row(y)[x] == b.Row(y)[x])
                continue;
            if (d.Pixels++ == 0) {
                d.FirstX = x;
                d.FirstY = y;
            }
        }
    }
    return d;
}

// Digits are not padded: 31 comes out as 0x1f, not 0x001f.
std::string Hex(std::uint16_t pixel)
{
    std::ostringstream out;
    out << "0x" << std::hex << pixel;
    return out.str();
}

// Both pictures side by side in the build folder, for a person to look at.
std::string KeepPictures(const Surface& actual, const Surface* expected, const std::string& name,
                         const GoldenFolders& folders)
{
    // With an error code the call does not throw. ec is not looked at, as the saves below put
    // their own failure into the text.
    std::error_code ec;
    std::filesystem::create_directories(folders.Mismatches, ec);
    std::ostringstream paths;
    const std::filesystem::path actualPath = folders.Mismatches / (name + "-actual.png");
    if (auto failure = SaveSurfaceImage(actual, actualPath.string()))
        paths << "\n  (could not write " << actualPath.string() << ": " << *failure << ")";
    else
        paths << "\n  actual:   " << actualPath.string();
    // Null when no reference could be loaded; then the drawn frame alone is kept.
    if (expected != nullptr) {
        const std::filesystem::path expectedPath = folders.Mismatches / (name + "-expected.png");
        if (auto failure = SaveSurfaceImage(*expected, expectedPath.string()))
            paths << "\n  (could not write " << expectedPath.string() << ": " << *failure << ")";
        else
            paths << "\n  expected: " << expectedPath.string();
    }
    return paths.str();
}

} // namespace

bool UpdatingGoldenFrames()
{
    // The null test comes first because a string_view must not be built from a null pointer. Just
    // the exact text 1 counts: "true" or "yes" still compares.
    const char* update = std::getenv("CORVANE_UPDATE_GOLDEN");
    return update != nullptr && std::string_view(update) == "1";
}

::testing::AssertionResult MatchesGolden(const Surface& actual, const std::string& name,
                                         const GoldenFolders& folders)
{
    const std::filesystem::path reference = folders.References / (name + ".png");
    Surface expected;
    PictureStore store;
    // A reference that cannot be loaded is a failure, so a new scene fails until its picture has
    // been written.
    if (auto failure = LoadPicture(expected, reference.string(), store, "reference ")) {
        return ::testing::AssertionFailure() << "no reference picture " << reference.string() << ": " << failure->Text
                                             << KeepPictures(actual, nullptr, name, folders)
                                             << "\n  (scripts/update-golden-frames.sh writes the references)";
    }
    if (expected.Width != actual.Width || expected.Height != actual.Height) {
        return ::testing::AssertionFailure() << name << ": the reference is " << expected.Width << "x"
                                             << expected.Height << ", the frame " << actual.Width << "x"
                                             << actual.Height << KeepPictures(actual, &expected, name, folders);
    }
    const Difference d = Compare(actual, expected);
    if (d.Pixels == 0) {
        // Pictures of an earlier failure would only mislead.
        std::error_code ec;
        // Usually neither file is there; removing a missing file is no error, and ec keeps other
        // failures from throwing.
        std::filesystem::remove(folders.Mismatches / (name + "-actual.png"), ec);
        std::filesystem::remove(folders.Mismatches / (name + "-expected.png"), ec);
        return ::testing::AssertionSuccess();
    }
    // At least one pixel differs here, so FirstX and FirstY are valid indexes for the two Hex
    // calls.
    return ::testing::AssertionFailure() << name << ": " << d.Pixels << " pixels differ from " << reference.string()
                                         << ", the first at (" << d.FirstX << ", " << d.FirstY << "): "
                                         << Hex(actual.Row(d.FirstY)[d.FirstX]) << " instead of "
                                         << Hex(expected.Row(d.FirstY)[d.FirstX])
                                         << KeepPictures(actual, &expected, name, folders);
}

::testing::AssertionResult WriteGolden(const Surface& actual, const std::string& name, const GoldenFolders& folders)
{
    const std::filesystem::path reference = folders.References / (name + ".png");
    if (auto failure = SaveSurfaceImage(actual, reference.string()))
        return ::testing::AssertionFailure() << "cannot write " << reference.string() << ": " << *failure;
    std::cout << "wrote " << reference.string() << '\n';
    return ::testing::AssertionSuccess();
}

} // namespace corvane::test
