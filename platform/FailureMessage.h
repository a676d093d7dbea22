#pragma once
// The last thing a failing program does: say why. The report text itself is
// made by MakeErrorReport (ErrorReport.h).

#include <string>
#include <string_view>

namespace corvane {

// A normal end has no message; any message is a failure.
constexpr int ExitStatusFor(std::string_view message) { return message.empty() ? 0 : 1; }

// Writes a non-empty message to stderr and shows it in a message box, which
// needs no window; when no box can be shown, stderr is all there is. The box
// gets the text wrapped to fit the screen it is shown on; stderr gets it as
// it is.
void ShowFailureMessage(const std::string& message);

// Characters per line that fit a message box on a screen screenWidth pixels
// wide, with room for the box's frame and margins.
int BoxColumns(int screenWidth);

// The message as the box shows it: CR LF as LF, and every line longer than
// columns broken at its last space (dropped) or after its last "/" or ""
// within the limit, else at the limit itself.
std::string BoxText(const std::string& message, int columns);

} // namespace corvane
