/*
 * Builds sound and picture files in memory that are small or plain on disk but claim, or cost, far
 * more when decoded. The WAV and BMP are laid out field by field with Le. The PNG is assembled
 * from Chunk, which needs Be32, around data packed by Deflate, and TextBombs makes extra chunks
 * for EvenPng to insert. The JPEG comes from libjpeg, after which Scans finds its last scan so
 * that it can be repeated.
 */
#include "tests/resources/HostileFiles.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <jpeglib.h> // after the C headers it needs
#include <zlib.h>

namespace corvane::test {
namespace {

// Appends the low bytes of v, lowest first: 300 in 2 bytes gives 2C 01. Higher bytes are dropped,
// and bytes must not exceed 4, the width of v.
void Le(Bytes& out, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void Be32(Bytes& out, std::uint32_t v)
{
    for (int i = 3; i >= 0; --i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Produces a zlib stream, the form that both IDAT and zTXt carry.
Bytes Deflate(const Bytes& raw)
{
    // size is the capacity going into compress2 and the written length coming out, hence the
    // resize afterwards.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes out(size);
    compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9);
    out.resize(size);
    return out;
}

void Chunk(Bytes& png, const char* type, const Bytes& data)
{
    Be32(png, static_cast<std::uint32_t>(data.size()));
    // The checksum covers type and data but not the length, so its start is noted after the length
    // is written.
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    const uLong crc = crc32(0, png.data() + start, static_cast<uInt>(png.size() - start));
    Be32(png, static_cast<std::uint32_t>(crc));
}

// The scans of a JPEG: where each start of scan and its data begin, up to
// the next marker that is not part of the data.
std::vector<std::pair<std::size_t, std::size_t>> Scans(const Bytes& j)
{
    std::vector<std::pair<std::size_t, std::size_t>> scans;
    // Skips the two-byte start-of-image marker, which has no length field.
    std::size_t at = 2;
    while (at + 4 <= j.size() && j[at] == 0xFF && j[at + 1] != 0xD9) {
        const std::size_t length = (static_cast<std::size_t>(j[at + 2]) << 8) | j[at + 3];
        if (j[at + 1] != 0xDA) {
            // The length counts its own two bytes but not the marker's: a length of 17 puts the
            // next marker 19 bytes on.
            at += 2 + length;
            continue;
        }
        const std::size_t start = at;
        at += 2 + length;
        // Within scan data FF 00 stands for a plain FF byte, and FF D0 to FF D7 are restart
        // markers, so neither ends the scan.
        while (at + 1 < j.size() && !(j[at] == 0xFF && j[at + 1] != 0 && (j[at + 1] < 0xD0 || j[at + 1] > 0xD7)))
            ++at;
        // The pair runs from the scan's FF DA to the position of the marker that follows it.
        scans.emplace_back(start, at);
    }
    return scans;
}

} // namespace

Bytes SilentWav(int rate, int channels, std::uint32_t dataBytes)
{
    Bytes w = {'R', 'I', 'F', 'F'};
    // Counts what follows this field: 4 for WAVE, 24 for the format chunk, 8 for the data header,
    // then the samples. With 1000 data bytes it says 1036 and the file has 1044.
    Le(w, 36 + dataBytes, 4);
    w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Le(w, 16, 4);
    Le(w, 1, 2); // PCM
    Le(w, static_cast<std::uint32_t>(channels), 2);
    Le(w, static_cast<std::uint32_t>(rate), 4);
    Le(w, static_cast<std::uint32_t>(rate * channels * 2), 4);
    Le(w, static_cast<std::uint32_t>(channels * 2), 2);
    Le(w, 16, 2);
    w.insert(w.end(), {'d', 'a', 't', 'a'});
    Le(w, dataBytes, 4);
    w.resize(w.size() + dataBytes, 0);
    return w;
}

// The file is 1080 bytes whatever size it claims: 1078 of headers and palette, then 2 of picture
// data that end the picture before a pixel is coded.
Bytes ClaimingRle8Bmp(std::int32_t width, std::int32_t height)
{
    constexpr std::uint32_t Offset = 14 + 40 + 256 * 4;
    const Bytes data = {0, 1}; // end of picture
    Bytes b = {'B', 'M'};
    Le(b, Offset + static_cast<std::uint32_t>(data.size()), 4);
    Le(b, 0, 4);
    Le(b, Offset, 4);
    Le(b, 40, 4);
    Le(b, static_cast<std::uint32_t>(width), 4);
    Le(b, static_cast<std::uint32_t>(height), 4);
    Le(b, 1, 2);
    Le(b, 8, 2);
    Le(b, 1, 4); // BI_RLE8
    Le(b, static_cast<std::uint32_t>(data.size()), 4);
    Le(b, 2835, 4);
    Le(b, 2835, 4);
    Le(b, 256, 4);
    Le(b, 0, 4);
    // Repeats i in blue, green and red and leaves the fourth byte 0, a grey ramp: entry 128 is 80
    // 80 80 00.
    for (int i = 0; i < 256; ++i)
        Le(b, static_cast<std::uint32_t>(i * 0x010101), 4);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// Each extra scan adds few bytes to the file but makes a decoder go over the picture's
// coefficients once more.
Bytes ProgressiveJpeg(int width, int height, int extraScans)
{
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = static_cast<JDIMENSION>(width);
    c.image_height = static_cast<JDIMENSION>(height);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    // Progressive mode splits the picture into several scans, which gives Scans a short one to
    // copy.
    jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    // Uniform mid-grey codes to almost nothing, so the scans stay tiny even for a large picture.
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3, 128);
    while (c.next_scanline < c.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&c, rows, 1);
    }
    jpeg_finish_compress(&c);
    // Copied after jpeg_finish_compress, which sets the final buffer and size, and before free,
    // since libjpeg allocated the buffer with malloc for the caller to release.
    Bytes jpeg(buffer, buffer + size);
    jpeg_destroy_compress(&c);
    std::free(buffer);

    const auto scans = Scans(jpeg);
    if (scans.empty() || extraScans <= 0)
        return jpeg;
    // The last scan is the one to repeat: the Huffman tables it was coded with are still in force
    // right after it.
    const auto [start, end] = scans.back();
    const Bytes scan(jpeg.begin() + static_cast<std::ptrdiff_t>(start), jpeg.begin() + static_cast<std::ptrdiff_t>(end));
    Bytes out(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(end));
    out.reserve(out.size() + scan.size() * static_cast<std::size_t>(extraScans) + 2);
    for (int i = 0; i < extraScans; ++i)
        out.insert(out.end(), scan.begin(), scan.end());
    out.insert(out.end(), jpeg.begin() + static_cast<std::ptrdiff_t>(end), jpeg.end());
    return out;
}

Bytes EvenPng(int width, int height, int depth, int colourType, const std::vector<PngChunk>& extra,
              std::int64_t extraIdat)
{
    // Fits colour types 2 (RGB) and 6 (RGB with alpha); palette and grey pictures would get wrong
    // row lengths.
    const int channels = colourType == 6 ? 4 : 3;
    // One filter byte, then the pixels: 10 pixels of type 6 at depth 16 take 1 + 10 * 8 = 81
    // bytes.
    const std::size_t rowBytes = 1 + static_cast<std::size_t>(width) * static_cast<std::size_t>(channels * depth / 8);
    Bytes raw(rowBytes * static_cast<std::size_t>(height), 0x60);
    for (int y = 0; y < height; ++y)
        raw[static_cast<std::size_t>(y) * rowBytes] = 0; // no filter

    Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes header;
    Be32(header, static_cast<std::uint32_t>(width));
    Be32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {static_cast<std::uint8_t>(depth), static_cast<std::uint8_t>(colourType), 0, 0, 0});
    Chunk(png, "IHDR", header);
    for (const PngChunk& c : extra)
        Chunk(png, c.Type, c.Data);
    Chunk(png, "IDAT", Deflate(raw));
    // More data than the rows need, cheap to make.
    constexpr std::size_t Piece = 1 << 20;
    const Bytes zeros(Piece, 0);
    // Whole pieces are written, so a request of 1.5 MiB adds 2 MiB, and zero or less adds none.
    // They directly follow the real IDAT because PNG wants those chunks consecutive.
    for (std::int64_t left = extraIdat; left > 0; left -= static_cast<std::int64_t>(Piece))
        Chunk(png, "IDAT", zeros);
    Chunk(png, "IEND", {});
    return png;
}

std::vector<PngChunk> TextBombs(int count)
{
    // Keyword, its terminating zero, then compression method 0, as zTXt lays them out.
    Bytes text = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
    // Holds the packed form: 1 MiB of one letter shrinks to about 1 KB, so 100 chunks unpack to
    // 100 MiB from roughly 100 KB.
    const Bytes inflated = Deflate(Bytes(1 << 20, 'A'));
    text.insert(text.end(), inflated.begin(), inflated.end());
    return std::vector<PngChunk>(static_cast<std::size_t>(count), PngChunk{"zTXt", text});
}

} // namespace corvane::test
