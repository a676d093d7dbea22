#include "resources/GameLoaders.h"

#include "game/CardModel.h"
#include "platform/SdlSound.h"
#include "platform/SoundLoad.h"
#include "platform/SurfaceOps.h"
#include "io/FolderIo.h"

#include <SDL.h>

#include <array>
#include <iostream>
#include <string>
#include <string_view>

namespace corvane {
namespace {

constexpr std::int16_t KeyMode = 2;
constexpr std::int16_t GlyphWidth = 19;
constexpr std::int16_t GlyphHeight = 27;
constexpr std::int16_t GlyphColumns = 20;

constexpr std::array<SoundId, SoundCount> SoundLoadOrder = {
    SoundId::CardFlip, SoundId::CardFlip2, SoundId::CardFlip3, SoundId::Sign1,   SoundId::Sign2,
    SoundId::Sign3,    SoundId::Shuffle,   SoundId::Intro,     SoundId::WinGame, SoundId::LoseGame,
};

// Pictures are kept under the name the game asks for, so that the reload
// after a display loss finds them once the files are deleted.
std::optional<ErrorReport> LoadAs(Surface& surface, TreeReader& tree, std::string_view relative,
                                  PictureStore& store, std::string_view heading,
                                  PictureConversion conversion = PictureConversion::Plain)
{
    if (store.Find(relative) != nullptr)
        return LoadPictureAs(surface, relative, {}, store, heading, conversion);
    std::vector<std::uint8_t> bytes;
    std::string shown;
    if (auto r = tree.Read(relative, MaxResourceFileBytes, bytes, shown); !r.Ok())
        return MakeErrorReport(heading, static_cast<std::int32_t>(PictureError::NotLoaded), r.Reason);
    return LoadPictureBytesAs(surface, relative, bytes, shown, store, heading, conversion);
}

// The cloth and the paper are dithered: their soft shading would fall into
// flat bands of 16-bit colour.
std::optional<ErrorReport> LoadPlain(Surface& surface, TreeReader& tree, std::string_view relative,
                                     PictureStore& store, PictureConversion conversion = PictureConversion::Plain)
{
    return LoadAs(surface, tree, relative, store, CreateSurfaceFromFileHeading, conversion);
}

std::optional<ErrorReport> LoadKeyed(Surface& surface, TreeReader& tree, std::string_view relative,
                                     PictureStore& store, PictureConversion conversion = PictureConversion::Plain)
{
    if (auto failure = LoadPlain(surface, tree, relative, store, conversion))
        return failure;
    SetSurfaceColorKey(surface, KeyMode);
    return std::nullopt;
}

std::optional<ErrorReport> LoadFont(clsDXBitmapFont& font, TreeReader& tree, std::string_view relative,
                                    PictureStore& store)
{
    Surface picture;
    if (auto failure = LoadAs(picture, tree, relative, store, FontLoadHeading))
        return failure;
    // Keyed before it is shared, so that no font needs a copy of its own.
    SetSurfaceColorKey(picture, KeyMode);
    font.UsePicture(std::move(picture), GlyphWidth, GlyphHeight, GlyphColumns);
    font.SetTransColor(KeyMode);
    return std::nullopt;
}

// The sheets share the first font's picture.
void ShareFont(clsDXBitmapFont& font, const clsDXBitmapFont& from)
{
    font.UsePicture(from.SharedPicture(), GlyphWidth, GlyphHeight, GlyphColumns);
    font.SetTransColor(KeyMode);
}

std::string_view BackgroundFile(const GameData& g)
{
    return g.Resolution == "800x600" ? "res/bitmaps/Back_800x600.bmp" : "res/bitmaps/Back_1024x768.bmp";
}

std::string_view ScorePageFile(const GameData& g)
{
    return g.Resolution == "800x600" ? "res/bitmaps/Scorepage_800x600.bmp" : "res/bitmaps/Scorepage.bmp";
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

std::optional<ErrorReport> LoadGraphics(GameData& g, Graphics& gfx, PictureStore& store,
                                        const std::filesystem::path& appPath)
{
    TreeReader tree(appPath.string());
    if (auto failure = LoadPlain(gfx.SurfBackground, tree, BackgroundFile(g), store, PictureConversion::Dithered))
        return failure;
    g.CardHeight = 153;
    if (auto failure = LoadKeyed(gfx.SurfCardBack, tree, "res/Royal/S_cardback.bmp", store))
        return failure;
    BuildCardTable(g);
    for (std::size_t c = 0; c < static_cast<std::size_t>(DeckCards); ++c) {
        if (auto failure = LoadKeyed(gfx.SurfCard[c], tree, "res/Royal/" + g.CardFile[c], store))
            return failure;
    }
    if (auto failure = LoadKeyed(gfx.SurfScorePage, tree, ScorePageFile(g), store, PictureConversion::Dithered))
        return failure;
    const std::array<std::pair<Surface*, std::string_view>, 4> lines = {{
        {&gfx.SurfLineHorz, "res/bitmaps/line_horz.bmp"},
        {&gfx.SurfLineVert, "res/bitmaps/line_vert.bmp"},
        {&gfx.SurfLineHorz2, "res/bitmaps/line_horz.bmp"},
        {&gfx.SurfMouse, "res/bitmaps/mouse.bmp"},
    }};
    for (const auto& [surface, file] : lines) {
        if (auto failure = LoadKeyed(*surface, tree, file, store))
            return failure;
    }
    constexpr std::string_view handParker = "res/fntFonts/fntHandParker.bmp";
    if (auto failure = LoadFont(gfx.FontHandParker, tree, handParker, store))
        return failure;
    if (auto failure = LoadFont(gfx.FontDigit, tree, "res/fntFonts/fntDigit.bmp", store))
        return failure;
    if (auto failure = LoadFont(gfx.FontDeluxe, tree, "res/fntFonts/fntDeluxe.bmp", store))
        return failure;
    for (std::size_t k = 0; k <= 10; ++k)
        ShareFont(gfx.FontSheet[k], gfx.FontHandParker);
    return std::nullopt;
}

void ReleaseGraphics(Graphics& gfx)
{
    gfx.SurfBackground = {};
    gfx.SurfMouse = {};
    gfx.FontHandParker = {};
    gfx.FontDigit = {};
    for (std::size_t k = 0; k <= 10; ++k)
        gfx.FontSheet[k] = {};
    gfx.SurfCardBack = {};
    for (Surface& card : gfx.SurfCard)
        card = {};
    gfx.SurfScorePage = {};
    gfx.FontDeluxe = {};
}

} // namespace corvane
