/*
 * Turns the short card texts used in tests into card ids. Cards splits a list at spaces and hands
 * each piece to CardId, which reports a bad piece as a test failure but lets the test run on.
 */
#include "CardText.h"

#include "game/CardModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>

namespace corvane::test {

int16 CardId(std::string_view text)
{
    int32 family = -1;
    switch (text.empty() ? ' ' : text[0]) {
    case 'C': family = FamilyC; break;
    case 'H': family = FamilyH; break;
    case 'D': family = FamilyD; break;
    case 'S': family = FamilyS; break;
    default: break;
    }
    int rank = 0;
    const auto [end, err] = std::from_chars(text.data() + 1, text.data() + text.size(), rank);
    // The whole text must be used up, so "H15x" is refused although 15 was read. Ranks run from 2
    // to 16.
    if (family < 0 || err != std::errc{} || end != text.data() + text.size() || rank < 2 || rank > 16) {
        ADD_FAILURE() << "bad card text \"" << text << "\"";
        return 0;
    }
    return CardIdOf(family, static_cast<int16>(rank));
}

std::vector<int16> Cards(std::string_view list)
{
    std::vector<int16> ids;
    while (!list.empty()) {
        const auto start = list.find_first_not_of(' ');
        if (start == std::string_view::npos)
            break;
        list.remove_prefix(start);
        // The last card has no space after it; find then gives npos, which min cuts to the length
        // left.
        const auto stop = std::min(list.find(' '), list.size());
        ids.push_back(CardId(list.substr(0, stop)));
        list.remove_prefix(stop);
    }
    return ids;
}

} // namespace corvane::test
