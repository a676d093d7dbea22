#pragma once
#include "tools/assets/Stereo.h"

#include <QString>

#include <vector>

namespace corvane::assets {

struct NamedSound {
    QString fileName; // as the game loads it from "Sounds"
    Stereo sound;
};

// The ten sounds of the game, in the order the game loads them.
std::vector<NamedSound> synthesiseSounds();

} // namespace corvane::assets
