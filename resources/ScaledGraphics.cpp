#include "resources/ScaledGraphics.h"

#include "game/CardModel.h"
#include "platform/PictureScale.h"
#include "platform/ScaledBlit.h"

#include <array>
#include <map>
#include <vector>

namespace corvane {
namespace {

constexpr std::int16_t GlyphWidth = 19;
constexpr std::int16_t GlyphHeight = 27;
constexpr std::int16_t GlyphColumns = 20;

struct SurfaceSlot {
    const Surface* Base;
    Surface* Out;
    std::string Master;
};

struct FontSlot {
    const clsDXBitmapFont* Base;
    clsDXBitmapFont* Out;
    std::string Master;
};

std::string_view ScorePageFile(const GameData& g)
{
    return g.Resolution == "800x600" ? "Scorepage_800x600.bmp" : "Scorepage.bmp";
}

std::vector<SurfaceSlot> SurfaceSlots(const GameData& g, const Graphics& base, Graphics& out)
{
    std::vector<SurfaceSlot> slots = {
        {&base.SurfBackground, &out.SurfBackground, std::string(ClothMaster)},
        {&base.SurfCardBack, &out.SurfCardBack, MasterNameOf("S_cardback.bmp")},
        {&base.SurfScorePage, &out.SurfScorePage, MasterNameOf(ScorePageFile(g))},
        {&base.SurfLineHorz, &out.SurfLineHorz, MasterNameOf("line_horz.bmp")},
        {&base.SurfLineVert, &out.SurfLineVert, MasterNameOf("line_vert.bmp")},
        {&base.SurfLineHorz2, &out.SurfLineHorz2, MasterNameOf("line_horz.bmp")},
        {&base.SurfMouse, &out.SurfMouse, MasterNameOf("mouse.bmp")},
    };
    for (std::size_t c = 0; c < static_cast<std::size_t>(DeckCards); ++c)
        slots.push_back({&base.SurfCard[c], &out.SurfCard[c], MasterNameOf(g.CardFile[c])});
    return slots;
}

std::vector<FontSlot> FontSlots(const Graphics& base, Graphics& out)
{
    std::vector<FontSlot> slots = {
        {&base.FontHandParker, &out.FontHandParker, MasterNameOf("fntHandParker.bmp")},
        {&base.FontDigit, &out.FontDigit, MasterNameOf("fntDigit.bmp")},
        {&base.FontDeluxe, &out.FontDeluxe, MasterNameOf("fntDeluxe.bmp")},
    };
    for (std::size_t k = 0; k <= 10; ++k)
        slots.push_back({&base.FontSheet[k], &out.FontSheet[k], MasterNameOf("fntHandParker.bmp")});
    return slots;
}

// Each master is decoded once, however many surfaces share it.
class ScaledCache {
public:
    ScaledCache(const MasterPictures& masters, double scale) : masters_(masters), scale_(scale) {}

    const Surface* Make(const std::string& master, const Surface& base)
    {
        if (const auto it = made_.find(master); it != made_.end())
            return &it->second;
        const std::vector<std::uint8_t>* bytes = masters_.Find(master);
        if (bytes == nullptr)
            return nullptr;
        const MasterShape shape{base.Width, base.Height, base.HasKey};
        std::optional<Surface> made = SurfaceFromMaster(*bytes, shape, scale_);
        if (!made)
            return nullptr;
        return &made_.emplace(master, std::move(*made)).first->second;
    }

private:
    const MasterPictures& masters_;
    double scale_;
    std::map<std::string, Surface> made_;
};

} // namespace

bool HasEveryMaster(const GameData& g, const MasterPictures& masters)
{
    Graphics scratch;
    for (const SurfaceSlot& s : SurfaceSlots(g, scratch, scratch))
        if (masters.Find(s.Master) == nullptr)
            return false;
    for (const FontSlot& f : FontSlots(scratch, scratch))
        if (masters.Find(f.Master) == nullptr)
            return false;
    return true;
}

std::optional<std::string> MakeGraphicsForScale(const GameData& g, const Graphics& base,
                                                const MasterPictures& masters, double scale, Graphics& out)
{
    ScaledCache cache(masters, scale);
    for (const SurfaceSlot& s : SurfaceSlots(g, base, out)) {
        const Surface* made = cache.Make(s.Master, *s.Base);
        if (made == nullptr)
            return s.Master;
        *s.Out = *made;
        s.Out->HasKey = s.Base->HasKey;
        s.Out->Key = s.Base->Key;
    }
    for (const FontSlot& f : FontSlots(base, out)) {
        const Surface& picture = f.Base->Picture();
        const Surface* made = cache.Make(f.Master, picture);
        if (made == nullptr)
            return f.Master;
        Surface copy = *made;
        copy.HasKey = picture.HasKey;
        copy.Key = picture.Key;
        *f.Out = *f.Base;
        f.Out->UsePicture(std::move(copy), GlyphWidth, GlyphHeight, GlyphColumns);
    }
    return std::nullopt;
}

} // namespace corvane
