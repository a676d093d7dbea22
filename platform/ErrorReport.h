#pragma once
// The report text of a platform failure: the procedure's heading, CR LF,
// "Error Number: " and the number, CR LF, the platform's description. The game
// start shows it and ends the program; the failing procedure only returns it.

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

struct ErrorReport {
    std::int32_t Number = 0;
    std::string Text;
};

ErrorReport MakeErrorReport(std::string_view heading, std::int32_t number, std::string_view description);

} // namespace corvane
