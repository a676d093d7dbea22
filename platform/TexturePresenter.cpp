/*
 * Shows the back buffer through an SDL renderer and one streaming texture of the buffer's size.
 * Open comes first, since Fit, Present and OutputSize use the renderer it makes. Present brings
 * the texture up to date and then draws all of it. Fit and DeviceReset replace the texture, and
 * the new one holds no picture until the whole buffer has been uploaded.
 */
#include "platform/TexturePresenter.h"

#include "platform/SdlDisplay.h"

#include <SDL.h>

#include <cstring>

namespace corvane {

namespace {

ErrorReport OpenFailure(DisplayError step)
{
    return MakeErrorReport(DirectXHeading, static_cast<std::int32_t>(step), SDL_GetError());
}

} // namespace

// The texture goes first, because destroying a renderer frees its textures too. Either may be null
// when Open failed partway.
TexturePresenter::~TexturePresenter()
{
    if (texture_ != nullptr)
        SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr)
        SDL_DestroyRenderer(renderer_);
}

std::optional<ErrorReport> TexturePresenter::Open(std::int32_t bufferW, std::int32_t bufferH)
{
    bufferW_ = bufferW;
    bufferH_ = bufferH;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr)
        return OpenFailure(DisplayError::Renderer);
    if (SDL_RenderSetLogicalSize(renderer_, bufferW, bufferH) != 0)
        return OpenFailure(DisplayError::LogicalSize);
    if (!MakeTexture())
        return OpenFailure(DisplayError::Texture);
    return std::nullopt;
}

std::string TexturePresenter::GlRenderer() const
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || info.name == nullptr)
        return {};
    if (std::strcmp(info.name, "software") == 0)
        return "software";
    // Comparing six characters also lets "opengles" and "opengles2" through.
    if (std::strncmp(info.name, "opengl", 6) != 0)
        return {};
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up at run time, so the program need not link to an OpenGL library.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int GlRendererName = 0x1F01;
    const unsigned char* name = getString != nullptr ? getString(GlRendererName) : nullptr;
    return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

bool TexturePresenter::Fit(std::int32_t bufferW, std::int32_t bufferH)
{
    bufferW_ = bufferW;
    bufferH_ = bufferH;
    SDL_RenderSetLogicalSize(renderer_, bufferW, bufferH);
    return MakeTexture();
}

void TexturePresenter::Present(const Surface& buffer, std::span<const PixelRect> changed)
{
    // SDL wants bytes, Pitch counts pixels: 800 pixels make 1600. It is the stride of the whole
    // buffer even for a narrow rectangle, whose source pointer starts at its own top left pixel.
    const int pitch = buffer.Pitch * static_cast<int>(sizeof(std::uint16_t));
    for (const PixelRect& r : changed) {
        const SDL_Rect area{r.X, r.Y, r.W, r.H};
        SDL_UpdateTexture(texture_, &area, buffer.Row(r.Y) + r.X, pitch);
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_); // the bars beside the picture
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

bool TexturePresenter::OutputSize(std::int32_t& width, std::int32_t& height) const
{
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0)
        return false;
    width = w;
    height = h;
    return true;
}

bool TexturePresenter::DeviceReset()
{
    MakeTexture();
    return true;
}

bool TexturePresenter::MakeTexture()
{
    if (texture_ != nullptr)
        SDL_DestroyTexture(texture_);
    // On failure texture_ becomes null, so the destructor does not destroy the old texture again.
    // The size comes from the fields, which callers set beforehand.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, bufferW_, bufferH_);
    if (texture_ == nullptr)
        return false;
    // The picture is scaled by a non-integer factor on most screens.
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    return true;
}

} // namespace corvane
