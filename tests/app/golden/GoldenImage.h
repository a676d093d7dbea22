#pragma once
// Exact comparison of a drawn frame with its reference picture, and the
// rewrite of the references when asked for.

#include "platform/Surface.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace corvane::test {

struct GoldenFolders {
    std::filesystem::path References; // the committed PNG files
    std::filesystem::path Mismatches; // where a failed comparison leaves its pictures
};

// Whether this run writes the references instead of comparing with them:
// CORVANE_UPDATE_GOLDEN=1.
bool UpdatingGoldenFrames();

// Passes when actual equals the reference name.png pixel for pixel. On a
// mismatch both pictures are written beside each other as name-actual.png and
// name-expected.png into the mismatch folder, and the message gives their
// paths, the count of differing pixels and the first of them.
::testing::AssertionResult MatchesGolden(const Surface& actual, const std::string& name,
                                         const GoldenFolders& folders);

// Writes actual as the reference name.png.
::testing::AssertionResult WriteGolden(const Surface& actual, const std::string& name, const GoldenFolders& folders);

} // namespace corvane::test
