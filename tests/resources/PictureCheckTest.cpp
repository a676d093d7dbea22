// Pictures are decoded by the decoder their name asks for, and only after
// their header's size is found to fit the game.

#include "platform/PictureDecode.h"

#include "tests/resources/TestFiles.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>

namespace corvane::test {
namespace {

namespace fs = std::filesystem;

// Lets SDL and SDL_image write a real file of the asked type, then returns its bytes, so the tests
// patch genuine headers instead of hand-made ones. The one flat colour is enough because no test
// here looks at pixels.
Bytes Encoded(PictureType type, int width, int height)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    EXPECT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 200, 30, 60));
    ScratchFolder dir;
    const fs::path file = dir / "picture";
    switch (type) {
    case PictureType::Bmp:
        EXPECT_EQ(SDL_SaveBMP(s, file.c_str()), 0);
        break;
    case PictureType::Jpeg:
        EXPECT_EQ(IMG_SaveJPG(s, file.c_str(), 90), 0);
        break;
    case PictureType::Png:
        EXPECT_EQ(IMG_SavePNG(s, file.c_str()), 0);
        break;
    }
    SDL_FreeSurface(s);
    return ReadBytes(file);
}

// Overwrites four bytes in place, low byte first as BMP headers store numbers. The buffer must
// already reach at + 4; nothing here grows it.
void PutLe32(Bytes& b, std::size_t at, std::int32_t v) { WriteLe32(b.data() + at, v); }

// Overwrites the given number of bytes, high byte first as JPEG and PNG store numbers. For v =
// 4097 and bytes = 2, the first step shifts by 8 and stores 16, the second shifts by 0 and stores
// 1.
void PutBe(Bytes& b, std::size_t at, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * (bytes - 1 - i)));
}

// Scans for the FF C0 or FF C2 marker that opens a baseline or progressive frame header, starting
// after the two-byte start marker. The bound i + 9 < size keeps the size fields, which callers
// overwrite at offsets 5 to 8, inside the buffer.
std::size_t JpegFrameAt(const Bytes& b)
{
    for (std::size_t i = 2; i + 9 < b.size(); ++i)
        if (b[i] == 0xFF && (b[i + 1] == 0xC0 || b[i + 1] == 0xC2))
            return i;
    ADD_FAILURE() << "no frame header";
    return 0;
}

TEST(PictureCheck, TheHeaderTellsTheSizeOfEachType)
{
    struct Case {
        PictureType Type;
        int Width, Height;
    };
    // Width and height differ in each case, so a reader that swaps them fails.
    for (const Case c : {Case{PictureType::Bmp, 7, 3}, Case{PictureType::Jpeg, 17, 9}, Case{PictureType::Png, 5, 11}}) {
        SCOPED_TRACE(static_cast<int>(c.Type));
        const Bytes bytes = Encoded(c.Type, c.Width, c.Height);
        const auto size = ReadPictureSize(bytes, c.Type);
        // Must stop the test here, since the next lines dereference the optional.
        ASSERT_TRUE(size);
        EXPECT_EQ(size->Width, c.Width);
        EXPECT_EQ(size->Height, c.Height);
        std::string why;
        const SdlSurfacePtr decoded = DecodePicture(bytes, c.Type, why);
        ASSERT_TRUE(decoded) << why;
        EXPECT_EQ(decoded->w, c.Width);
        EXPECT_EQ(decoded->h, c.Height);
    }
    // Rows stored top-down have a negative height.
    Bytes topDown = Encoded(PictureType::Bmp, 4, 6);
    // A BMP header keeps its width at offset 18 and its height at offset 22, both signed.
    PutLe32(topDown, 22, -6);
    EXPECT_EQ(ReadPictureSize(topDown, PictureType::Bmp)->Height, 6);
}

struct LargeCase {
    const char* Label;
    PictureType Type;
    std::function<void(Bytes&)> Claim; // what the header says
    // True if the reason for the failure must be the size limit; decoding has to fail either way.
    bool Refused;
};

// Each claim is patched into an 8x8 picture, so the file never holds the pixels it promises. The
// 4096x4096 bitmap is exactly at the limit: it still fails to decode, but for another reason than
// its size. A PNG has its width at offset 16, after the 8-byte signature and the first chunk's
// length and type.
const LargeCase LargeCases[] = {
    {"bitmap 65000x65000", PictureType::Bmp, [](Bytes& b) { PutLe32(b, 18, 65000), PutLe32(b, 22, 65000); }, true},
    {"bitmap 4097 wide", PictureType::Bmp, [](Bytes& b) { PutLe32(b, 18, 4097); }, true},
    {"bitmap 4097 high, top-down", PictureType::Bmp, [](Bytes& b) { PutLe32(b, 22, -4097); }, true},
    {"bitmap 4096x4096", PictureType::Bmp, [](Bytes& b) { PutLe32(b, 18, 4096), PutLe32(b, 22, 4096); }, false},
    {"JPEG 65000x65000", PictureType::Jpeg,
     [](Bytes& b) {
         // Marker, segment length and sample precision take 2 + 2 + 1 bytes, so the height stands
         // at offset 5 and the width at offset 7.
         const std::size_t at = JpegFrameAt(b);
         PutBe(b, at + 5, 65000, 2);
         PutBe(b, at + 7, 65000, 2);
     },
     true},
    {"JPEG 4097 high", PictureType::Jpeg, [](Bytes& b) { PutBe(b, JpegFrameAt(b) + 5, 4097, 2); }, true},
    {"PNG 100000 wide", PictureType::Png, [](Bytes& b) { PutBe(b, 16, 100000, 4); }, true},
};

TEST(PictureCheck, APictureLargerThanTheGameCanUseIsRefusedFromItsHeader)
{
    for (const LargeCase& c : LargeCases) {
        SCOPED_TRACE(c.Label);
        Bytes bytes = Encoded(c.Type, 8, 8);
        c.Claim(bytes);
        std::string why;
        const SdlSurfacePtr decoded = DecodePicture(bytes, c.Type, why);
        EXPECT_FALSE(decoded);
        // Compares whether the size message appears with whether it should, so one line covers
        // both the refused pictures and the one at the limit.
        EXPECT_EQ(why.find("larger than 4096x4096") != std::string::npos, c.Refused) << why;
    }
}

TEST(PictureCheck, TheDecoderIsTheOneTheNameAsksForWithoutGuessing)
{
    struct NameCase {
        const char* Name;
        std::optional<PictureType> Type;
    };
    // The last extension decides, in either letter case. A bare "bmp" has no extension, and
    // "mouse.bmp.txt" ends in another one.
    const NameCase names[] = {
        {"2C.BMP", PictureType::Bmp},    {"Back_800x600.jpg", PictureType::Jpeg}, {"x.JPEG", PictureType::Jpeg},
        {"card.png", PictureType::Png},  {"anim.gif", std::nullopt},              {"bmp", std::nullopt},
        {"mouse.bmp.txt", std::nullopt},
    };
    for (const NameCase& n : names)
        EXPECT_EQ(PictureTypeFor(n.Name), n.Type) << n.Name;

    // Intact pictures under the wrong type must fail: a decoder that looked at the content to find
    // the type would accept them.
    const Bytes png = Encoded(PictureType::Png, 4, 4);
    const Bytes jpeg = Encoded(PictureType::Jpeg, 4, 4);
    std::string why;
    EXPECT_FALSE(DecodePicture(png, PictureType::Bmp, why));
    EXPECT_FALSE(DecodePicture(jpeg, PictureType::Png, why));
    EXPECT_FALSE(DecodePicture(png, PictureType::Jpeg, why));
    EXPECT_FALSE(DecodePicture(Bytes{}, PictureType::Bmp, why));
}

} // namespace
} // namespace corvane::test
