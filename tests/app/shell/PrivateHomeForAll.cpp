// Every test of the real start runs with private player's folders: the start
// keeps the settings, the statistics and the pictures made for a scale there,
// and none of it may reach the folders of the person running the tests.

#include "tests/support/PrivateHome.h"

#include <gtest/gtest.h>

#include <optional>

namespace corvane {
namespace {

class PrivateHomeForAll : public ::testing::Environment {
public:
    void SetUp() override { home_.emplace(); }
    void TearDown() override { home_.reset(); }

private:
    std::optional<test::PrivateHome> home_;
};

[[maybe_unused]] ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new PrivateHomeForAll);

} // namespace
} // namespace corvane
