#pragma once
// The last thing a failing program does: say why. The report text itself is
// made by MakeErrorReport (ErrorReport.h).

#include <string>
#include <string_view>

namespace corvane {

// A normal end has no message; any message is a failure.
constexpr int ExitStatusFor(std::string_view message) { return message.empty() ? 0 : 1; }

// Writes a non-empty message to stderr and shows it in a message box, which
// needs no window; when no box can be shown, stderr is all there is.
void ShowFailureMessage(const std::string& message);

} // namespace corvane
