/*
 * Decodes a PNG from memory into a 32-bit ARGB surface through libpng. DecodePng sets the limits,
 * lets ReadBytes feed the library from the span, asks for one pixel layout and has the rows
 * written straight into the surface. A failure inside libpng, or one raised here with png_error,
 * goes through KeepError, which stores the message in the Reader and jumps back to the setjmp in
 * DecodePng.
 */
#include "platform/PngDecode.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace corvane {
namespace {

// No picture of the game carries more than a few text or colour chunks.
constexpr png_uint_32 MaxCachedChunks = 32;
constexpr png_alloc_size_t MaxChunkBytes = 256 * 1024;

// Everything a longjmp must find intact lives here, reached by pointer.
struct Reader {
    std::span<const std::uint8_t> Bytes;
    std::size_t At = 0;
    std::string Error;
    SdlSurfacePtr Surface;
    std::vector<png_bytep> Rows;
};

// At never passes the end of Bytes, so the subtraction cannot wrap, whereas At + count could for a
// huge count.
void ReadBytes(png_structp png, png_bytep to, png_size_t count)
{
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    if (count > r->Bytes.size() - r->At)
        png_error(png, "the file ends inside the picture");
    std::memcpy(to, r->Bytes.data() + r->At, count);
    r->At += count;
}

// libpng requires that its error handler does not return. The message is copied into the Reader
// first, because the jump abandons the frames in between.
[[noreturn]] void KeepError(png_structp png, png_const_charp message)
{
    auto* r = static_cast<Reader*>(png_get_error_ptr(png));
    r->Error = message != nullptr ? message : "";
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// Owns the two libpng structs, so they are freed on each way out of DecodePng. If the first cannot
// be made, info_ stays null as well.
class PngRead {
public:
    explicit PngRead(Reader& reader)
        : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, &KeepError, &IgnoreWarning))
    {
        if (png_ != nullptr)
            info_ = png_create_info_struct(png_);
    }
    ~PngRead() { png_destroy_read_struct(&png_, info_ != nullptr ? &info_ : nullptr, nullptr); }
    PngRead(const PngRead&) = delete;
    PngRead& operator=(const PngRead&) = delete;

    png_structp Png() const { return png_; }
    png_infop Info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

// Every colour type and depth becomes 8-bit BGRA in memory, that is ARGB in
// a native 32-bit word.
void AskForArgb(png_structp png, png_infop info)
{
    // Read before the update below, after which libpng reports the converted type.
    const int colour = png_get_color_type(png, info);
    // Palette entries become RGB, grey below 8 bits becomes 8, and a transparency chunk becomes an
    // alpha channel.
    png_set_expand(png);
    png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_bgr(png);
    // Adds an opaque fourth byte only where the pixels have no alpha.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

} // namespace

SdlSurfacePtr DecodePng(std::span<const std::uint8_t> bytes, std::string& why)
{
    Reader reader;
    reader.Bytes = bytes;
    // Declared after reader, so it is destroyed first and libpng never outlives the Reader it
    // points to.
    PngRead read(reader);
    if (read.Png() == nullptr || read.Info() == nullptr) {
        why = "out of memory";
        return nullptr;
    }
    png_structp png = read.Png();
    png_infop info = read.Info();
    // Must be set before the first libpng call that can fail below; each later error lands here
    // with a nonzero value.
    if (setjmp(png_jmpbuf(png)) != 0) {
        why = "the PNG data is damaged: " + reader.Error;
        return nullptr;
    }
    // The limits must be in place before png_read_info, which checks the header and chunks against
    // them.
    png_set_user_limits(png, MaxPictureSide, MaxPictureSide);
    png_set_chunk_cache_max(png, MaxCachedChunks);
    png_set_chunk_malloc_max(png, MaxChunkBytes);
    png_set_read_fn(png, &reader, &ReadBytes);
    png_read_info(png, info);
    AskForArgb(png, info);
    const auto width = static_cast<int>(png_get_image_width(png, info));
    const auto height = static_cast<int>(png_get_image_height(png, info));
    // Guards the surface against overlong rows: a width of 100 must give 400 bytes.
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4)
        png_error(png, "unexpected row size");
    reader.Surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!reader.Surface)
        png_error(png, "out of memory");
    reader.Rows.resize(static_cast<std::size_t>(height));
    auto* pixels = static_cast<png_bytep>(reader.Surface->pixels);
    // Rows are placed by pitch, which may be larger than width * 4.
    for (int y = 0; y < height; ++y)
        reader.Rows[static_cast<std::size_t>(y)] = pixels + static_cast<std::ptrdiff_t>(y) * reader.Surface->pitch;
    // Whatever follows the last row is not read: the picture is whole.
    png_read_image(png, reader.Rows.data());
    return std::move(reader.Surface);
}

} // namespace corvane
