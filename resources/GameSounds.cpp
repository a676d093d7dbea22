// The ten sounds from the unpacked tree; apart from the pictures, which the
// web build loads without SDL.

#include "resources/GameLoaders.h"

#include "io/FolderIo.h"
#include "platform/SdlSound.h"
#include "platform/SoundLoad.h"

#include <SDL.h>

#include <array>
#include <string>

namespace corvane {
namespace {

// Sounds are loaded in this order, which is therefore also the order of the warnings.
constexpr std::array<SoundId, SoundCount> SoundLoadOrder = {
    SoundId::CardFlip, SoundId::CardFlip2, SoundId::CardFlip3, SoundId::Sign1,   SoundId::Sign2,
    SoundId::Sign3,    SoundId::Shuffle,   SoundId::Intro,     SoundId::WinGame, SoundId::LoseGame,
};

} // namespace

// Each file is read whole, up to MaxSoundFileBytes, and then handed to LoadSound as bytes. Either
// step can fail for one sound without stopping the others, so the caller learns of failures only
// through warnings.
void LoadSounds(SdlSound& sound, const std::filesystem::path& appPath, std::ostream& warnings)
{
    if (!sound.SoundEnabled())
        return;
    TreeReader tree(appPath.string());
    for (const SoundId id : SoundLoadOrder) {
        std::vector<std::uint8_t> bytes;
        std::string shown;
        const std::string relative = std::string("res/sounds/") + std::string(SoundFile(id));
        if (auto r = tree.Read(relative, MaxSoundFileBytes, bytes, shown); !r.Ok()) {
            warnings << "corvane: " << r.Reason << "; the sound stays silent\n";
            continue;
        }
        // A failed read has its reason in r, but here the reason is SDL's last error, so it must
        // be fetched before another SDL call can replace it.
        if (!sound.LoadSound(id, bytes))
            warnings << "corvane: " << shown << ": " << SDL_GetError() << "; the sound stays silent\n";
    }
}

} // namespace corvane
