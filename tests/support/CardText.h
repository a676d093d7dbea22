#pragma once
// Cards written as text in tests: "C9" is the C of rank 9, "H15 S16" a list.

#include "game/GameData.h"

#include <string_view>
#include <vector>

namespace corvane::test {

// Card id; a malformed text fails the test and gives 0.
int16 CardId(std::string_view text);
std::vector<int16> Cards(std::string_view list);

} // namespace corvane::test
