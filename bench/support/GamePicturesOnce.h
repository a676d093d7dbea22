#pragma once
// The game's 1x pictures and its masters, read from the built archive once
// for the whole benchmark program.

#include "resources/GameLoaders.h"
#include "resources/MasterPictures.h"
#include "tools/sim/GamePictures.h"

#include <cstdio>

namespace corvane::bench {

struct LoadedPictures {
    Graphics Base;
    MasterPictures Masters;
    bool Ok = false;
};

inline const LoadedPictures& GamePicturesOnce(const char* pak)
{
    static const LoadedPictures loaded = [pak] {
        LoadedPictures l;
        if (auto failure = sim::LoadGamePictures(pak, l.Base, 1.0, &l.Masters))
            std::fprintf(stderr, "cannot load the pictures: %s\n", failure->c_str());
        else
            l.Ok = true;
        return l;
    }();
    return loaded;
}

} // namespace corvane::bench
