#pragma once
// The prose shown on the "Rules", "Credits" and "Licence" pages.

#include <QString>

#include <span>

namespace corvane {

QString RulesText();

struct Credit {
    const char* Work;
    const char* Licence;
};
// Libraries and fonts the game is built with; the one list to edit.
std::span<const Credit> Credits();

// The LICENSE file of the source tree, embedded at build time.
QString LicenceText();

} // namespace corvane
