/*
 * Reads picture sizes straight from BMP, JPEG and PNG headers, checks the structure of the data,
 * and only then lets a decoder loose on it. DecodePicture runs these steps from cheapest to
 * dearest, so an oversized or unexpected picture is refused before pixels are allocated. PNG then
 * goes to DecodePng, the other two to SDL_image. The helpers for byte order and markers do not
 * check bounds themselves; their callers compare against the length first.
 */
#include "platform/PictureDecode.h"

#include "platform/PngDecode.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace corvane {

namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EndsWithNoCase(std::string_view text, std::string_view end)
{
    // The length test must come first, since a shorter text would put the start of the comparison
    // before its beginning.
    return text.size() >= end.size()
        && std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                      [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
}

// Little-endian read of up to four bytes: 34 12 gives 0x1234. The caller makes sure they exist.
std::uint32_t Le(std::span<const std::uint8_t> b, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

// The big-endian counterpart, for JPEG and PNG: 12 34 gives 0x1234.
std::uint32_t Be(std::span<const std::uint8_t> b, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

std::optional<PictureSize> BmpSize(std::span<const std::uint8_t> b)
{
    // 26 bytes reach to the end of the height field at offset 22, the last one read here.
    if (b.size() < 26 || b[0] != 'B' || b[1] != 'M')
        return std::nullopt;
    const std::uint32_t infoSize = Le(b, 14, 4);
    if (infoSize == 12) // the old OS/2 header: 16-bit sizes
        return PictureSize{Le(b, 18, 2), Le(b, 20, 2)};
    // Height is negative for top-down rows.
    const auto width = static_cast<std::int32_t>(Le(b, 18, 4));
    const auto height = static_cast<std::int32_t>(Le(b, 22, 4));
    // Widened before taking the absolute value, because the lowest 32-bit number has no positive
    // counterpart in 32 bits.
    return PictureSize{std::abs(static_cast<std::int64_t>(width)), std::abs(static_cast<std::int64_t>(height))};
}

bool IsJpegFrameMarker(std::uint8_t m)
{
    // The range C0 to CF holds the frame headers except for C4 (Huffman tables), C8 (reserved) and
    // CC (arithmetic coding conditions).
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

// Walks the marker segments up to the first frame header.
std::optional<PictureSize> JpegSize(std::span<const std::uint8_t> b)
{
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8)
        return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF)
            return std::nullopt;
        const std::uint8_t marker = b[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        // These markers stand alone with no length field, so reading one would misinterpret the
        // bytes that follow.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        const std::uint32_t length = Be(b, at + 2, 2);
        // The length counts its own two bytes, so a smaller value is malformed.
        if (length < 2)
            return std::nullopt;
        if (IsJpegFrameMarker(marker)) {
            if (at + 9 > b.size())
                return std::nullopt;
            // After marker and length comes one byte of precision, then the height at +5 and the
            // width at +7, hence the nine bytes required.
            return PictureSize{Be(b, at + 7, 2), Be(b, at + 5, 2)};
        }
        // The length leaves out the two marker bytes: a segment of length 16 moves on by 18.
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<PictureSize> PngSize(std::span<const std::uint8_t> b)
{
    static constexpr std::array<std::uint8_t, 8> Signature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // 0x49484452 is "IHDR", which must be the first chunk; its width and height end at byte 24.
    if (b.size() < 24 || !std::equal(Signature.begin(), Signature.end(), b.begin()) || Be(b, 12, 4) != 0x49484452)
        return std::nullopt;
    return PictureSize{Be(b, 16, 4), Be(b, 20, 4)};
}

bool IsJpegStandalone(std::uint8_t m) { return m == 0xD8 || m == 0xD9 || m == 0x01 || (m >= 0xD0 && m <= 0xD7); }

// Counts the scans by walking the markers and the entropy-coded data after
// each start of scan; a stuffed FF 00 or a restart marker belongs to the scan.
std::optional<std::string> CheckJpeg(std::span<const std::uint8_t> b)
{
    int scans = 0;
    // Skips the start-of-image marker, which ReadPictureSize has already verified when
    // DecodePicture calls this.
    std::size_t at = 2;
    while (at + 2 <= b.size()) {
        if (b[at] != 0xFF)
            return "the JPEG markers are damaged";
        const std::uint8_t marker = b[at + 1];
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0xD9)
            return std::nullopt;
        if (IsJpegStandalone(marker)) {
            at += 2;
            continue;
        }
        if (at + 4 > b.size())
            break;
        at += 2 + Be(b, at + 2, 2);
        if (marker != 0xDA)
            continue;
        // Exactly MaxJpegScans scans still pass; the next one is refused. Each scan can make a
        // decoder go over the whole picture again, so a small file could cost much time.
        if (++scans > MaxJpegScans)
            return "the JPEG picture has more than " + std::to_string(MaxJpegScans) + " scans";
        // Stops at the next real marker, or at the last byte of a cut file. An FF FF pair also
        // stops it, and the outer loop then skips the fill byte.
        while (at + 1 < b.size() && !(b[at] == 0xFF && b[at + 1] != 0 && !(b[at + 1] >= 0xD0 && b[at + 1] <= 0xD7)))
            ++at;
    }
    return std::nullopt; // a cut file is the decoder's to report
}

bool IsGameColourType(std::uint8_t colour)
{
    return colour == 0 || colour == 2 || colour == 3 || colour == 4 || colour == 6;
}

// Bytes per pixel at 8 bits a sample; grey and palette pictures take one.
std::int64_t PngChannels(std::uint8_t colour)
{
    switch (colour) {
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 1;
    }
}

std::optional<std::string> CheckPng(std::span<const std::uint8_t> b, const PictureSize& size)
{
    // 8 bytes of signature, 8 of chunk length and type, and 13 of IHDR data make 29.
    if (b.size() < 29)
        return "the PNG header is cut short";
    const std::uint8_t depth = b[24];
    const std::uint8_t colour = b[25];
    if (depth != 8 || !IsGameColourType(colour))
        return "the PNG picture has " + std::to_string(depth) + "-bit samples of colour type " +
               std::to_string(colour) + ", not the 8-bit colour of the game's pictures";
    // Deflate never grows data by more than a few bytes in a thousand; the
    // slack covers the zlib framing and an encoder's empty blocks.
    const std::int64_t raw = size.Height * (1 + size.Width * PngChannels(colour));
    // A 100x50 RGB picture has 50 * (1 + 300) = 15050 raw bytes, the 1 being each row's filter
    // byte. The limit is then 15050 + 235 + 65536 = 80821.
    const std::int64_t maxIdat = raw + raw / 64 + 64 * 1024;
    std::int64_t idat = 0;
    std::int64_t ancillary = 0;
    std::int64_t ancillaryBytes = 0;
    std::size_t at = 8;
    while (at + 12 <= b.size()) {
        const std::int64_t length = Be(b, at, 4);
        const std::uint32_t chunk = Be(b, at + 4, 4);
        if (chunk == 0x49454E44) // IEND
            return std::nullopt;
        if (chunk == 0x49444154) { // IDAT
            // Summed over all IDAT chunks, so splitting the data into many small ones does not get
            // past the limit.
            idat += length;
            if (idat > maxIdat)
                return "the PNG picture has more compressed data than a " + SizeText(size) + " picture can need";
        } else if ((b[at + 4] & 0x20) != 0) { // ancillary: lower-case first letter
            ancillaryBytes += length;
            if (++ancillary > MaxPngAncillaryChunks || ancillaryBytes > MaxPngAncillaryBytes)
                return "the PNG picture carries more extra chunks than a picture of the game has";
        }
        // The 12 bytes are length, type and checksum. A chunk that claims to run past the end
        // stops the loop, and the decoder is left to judge the cut data.
        at += 12 + static_cast<std::size_t>(length);
    }
    return std::nullopt;
}

} // namespace

std::string SizeText(const PictureSize& size) { return std::to_string(size.Width) + "x" + std::to_string(size.Height); }

std::optional<std::string> CheckPictureStructure(std::span<const std::uint8_t> bytes, PictureType type,
                                                 const PictureSize& size)
{
    switch (type) {
    case PictureType::Jpeg:
        return CheckJpeg(bytes);
    case PictureType::Png:
        return CheckPng(bytes, size);
    case PictureType::Bmp:
        break;
    }
    return std::nullopt;
}

std::optional<PictureType> PictureTypeFor(std::string_view fileName)
{
    // The extension alone decides, and the first match wins; the content is examined later by the
    // reader for that type.
    for (const PictureExtension& e : PictureExtensions)
        if (EndsWithNoCase(fileName, e.Extension))
            return e.Type;
    return std::nullopt;
}

std::optional<PictureSize> ReadPictureSize(std::span<const std::uint8_t> bytes, PictureType type)
{
    switch (type) {
    case PictureType::Bmp:
        return BmpSize(bytes);
    case PictureType::Jpeg:
        return JpegSize(bytes);
    case PictureType::Png:
        return PngSize(bytes);
    }
    return std::nullopt;
}

SdlSurfacePtr DecodePicture(std::span<const std::uint8_t> bytes, PictureType type, std::string& why,
                            std::optional<PictureSize> expected)
{
    // Every refusal returns null with why set. The size comes first because the later checks and
    // their messages depend on it.
    const std::optional<PictureSize> size = ReadPictureSize(bytes, type);
    if (!size) {
        why = "the picture's header cannot be read";
        return nullptr;
    }
    if (size->Width > MaxPictureSide || size->Height > MaxPictureSide) {
        why = "the picture is " + SizeText(*size) + ", larger than " + SizeText({MaxPictureSide, MaxPictureSide});
        return nullptr;
    }
    if (expected && !(*size == *expected)) {
        why = "the picture is " + SizeText(*size) + ", not the " + SizeText(*expected) + " the game draws it at";
        return nullptr;
    }
    if (std::optional<std::string> refused = CheckPictureStructure(bytes, type, *size)) {
        why = std::move(*refused);
        return nullptr;
    }
    if (type == PictureType::Png)
        return DecodePng(bytes, why);
    // SDL takes the length as an int, which a larger size would not fit.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        why = "the picture file is too large";
        return nullptr;
    }
    // The stream reads from the caller's bytes in place, so they must stay alive until it is
    // closed below.
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (in == nullptr) {
        why = SDL_GetError();
        return nullptr;
    }
    SDL_Surface* decoded = nullptr;
    switch (type) {
    case PictureType::Bmp:
        decoded = IMG_LoadBMP_RW(in);
        break;
    case PictureType::Jpeg:
        decoded = IMG_LoadJPG_RW(in);
        break;
    case PictureType::Png:
        break;
    }
    // The format-specific loaders leave the stream open, so it is closed here whether decoding
    // worked or not.
    SDL_RWclose(in);
    if (decoded == nullptr) {
        why = IMG_GetError();
        return nullptr;
    }
    // A decoder may find other sizes further on than the header said.
    if (decoded->w > MaxPictureSide || decoded->h > MaxPictureSide) {
        // Freed by hand, as no SdlSurfacePtr owns the surface yet.
        SDL_FreeSurface(decoded);
        why = "the picture is larger than " + std::to_string(MaxPictureSide) + "x" + std::to_string(MaxPictureSide);
        return nullptr;
    }
    return SdlSurfacePtr(decoded);
}

} // namespace corvane
