/*
 * Fills the game's sound buffers, pictures and fonts from the resource tree under the program
 * folder. The two loads fail differently: an unreadable sound costs a warning and the loop goes
 * on, while a picture that fails ends the graphics load with an error report. LoadEntry sorts a
 * table entry into a plain surface or a font, and LoadAs gets its picture, asking the store before
 * it reads the tree. The store belongs to the caller, so passing the same one to a second load
 * spares the files.
 */
#include "resources/GameLoaders.h"

#include "platform/SdlSound.h"
#include "platform/SoundLoad.h"
#include "platform/SurfaceOps.h"
#include "io/FolderIo.h"
#include "resources/PictureTable.h"

#include <SDL.h>

#include <array>
#include <iostream>
#include <string>
#include <string_view>

namespace corvane {
namespace {

constexpr std::int16_t KeyMode = 2;

// A list shorter than SoundCount would still compile, with the places left over holding the enum's
// zero value, so a new sound has to be added here as well.
constexpr std::array<SoundId, SoundCount> SoundLoadOrder = {
    SoundId::CardFlip, SoundId::CardFlip2, SoundId::CardFlip3, SoundId::Sign1,   SoundId::Sign2,
    SoundId::Sign3,    SoundId::Shuffle,   SoundId::Intro,     SoundId::WinGame, SoundId::LoseGame,
};

// Pictures are kept under the name the game asks for, so that the reload
// after a display loss finds them once the files are deleted.
std::optional<ErrorReport> LoadAs(Surface& surface, TreeReader& tree, std::string_view relative,
                                  PictureStore& store, std::string_view heading, PictureConversion conversion,
                                  const PictureRow& row)
{
    // Asked first, before any read: on a reload the tree may be gone, and a read would fail for a
    // picture that is already in memory.
    if (store.Find(relative) != nullptr)
        return LoadPictureAs(surface, relative, {}, store, heading, conversion);
    std::vector<std::uint8_t> bytes;
    std::string shown;
    if (auto r = tree.Read(relative, MaxResourceFileBytes, bytes, shown); !r.Ok())
        return MakeErrorReport(heading, static_cast<std::int32_t>(PictureError::NotLoaded), r.Reason);
    return LoadPictureBytesAs(surface, relative, bytes, shown, store, heading, conversion,
                              PictureSize{row.Width, row.Height});
}

std::optional<ErrorReport> LoadEntry(Graphics& gfx, const PictureEntry& entry, TreeReader& tree, PictureStore& store)
{
    const PictureRow& row = *entry.Row;
    const PictureConversion conversion = row.Dithered ? PictureConversion::Dithered : PictureConversion::Plain;
    // No surface means the entry is a font, so FontIn must then give one: a table entry has to
    // name one or the other.
    if (Surface* surface = SurfaceIn(gfx, entry)) {
        if (auto failure = LoadAs(*surface, tree, entry.File, store, CreateSurfaceFromFileHeading, conversion, row))
            return failure;
        if (row.Keyed)
            SetSurfaceColorKey(*surface, KeyMode);
        return std::nullopt;
    }
    clsDXBitmapFont& font = *FontIn(gfx, entry);
    const GlyphLayout glyphs = row.Glyphs;
    // This font takes the picture another font already holds and reads no file, so the entry that
    // loads that picture has to come earlier in the table. Only the glyph layout is its own.
    if (const clsDXBitmapFont* shared = SharedFontIn(gfx, entry)) {
        font.UsePicture(shared->SharedPicture(), glyphs.Width, glyphs.Height, glyphs.Columns);
    } else {
        Surface picture;
        if (auto failure = LoadAs(picture, tree, entry.File, store, FontLoadHeading, conversion, row))
            return failure;
        // Keyed before it is shared, so that no font needs a copy of its own.
        if (row.Keyed)
            SetSurfaceColorKey(picture, KeyMode);
        font.UsePicture(std::move(picture), glyphs.Width, glyphs.Height, glyphs.Columns);
    }
    // Outside the branch because a font on a shared picture skips the keying above but still needs
    // its own transparent colour set.
    if (row.Keyed)
        font.SetTransColor(KeyMode);
    return std::nullopt;
}

} // namespace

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
        if (!sound.LoadSound(id, bytes))
            warnings << "corvane: " << shown << ": " << SDL_GetError() << "; the sound stays silent\n";
    }
}

std::optional<ErrorReport> LoadGraphics(Graphics& gfx, PictureStore& store, const std::filesystem::path& appPath)
{
    TreeReader tree(appPath.string());
    // Entries loaded before a failure stay in gfx; nothing is rolled back here.
    for (const PictureEntry& entry : PictureEntries()) {
        if (auto failure = LoadEntry(gfx, entry, tree, store))
            return failure;
    }
    return std::nullopt;
}

void ReleaseGraphics(Graphics& gfx) { gfx = {}; }

} // namespace corvane
