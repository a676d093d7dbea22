#include "platform/SurfacePresenter.h"

namespace corvane {

bool SurfacePresenter::Fit(std::int32_t bufferW, std::int32_t bufferH)
{
    bufferW_ = bufferW;
    bufferH_ = bufferH;
    surface_ = nullptr;
    wholeToSend_ = false;
    // SDL would otherwise back the window surface with an OpenGL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr)
        return false;
    const SDL_PixelFormat* f = surface->format;
    if (f->BytesPerPixel != 4 || f->Rloss != 0 || f->Gloss != 0 || f->Bloss != 0 || SDL_MUSTLOCK(surface))
        return false;
    surface_ = surface;
    layout_ = {f->Rshift, f->Gshift, f->Bshift};
    picture_.Reset(surface->w, surface->h, bufferW, bufferH);
    sent_.clear();
    sent_.reserve(MostRects);
    // Black bars at once: the first touch of a new window surface's memory
    // costs several milliseconds, better spent now than in the first frame.
    SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
    wholeToSend_ = true;
    return true;
}

void SurfacePresenter::Present(const Surface& buffer, std::span<const PixelRect> changed)
{
    if (surface_ == nullptr || changed.empty())
        return;
    auto* pixels = static_cast<std::uint32_t*>(surface_->pixels);
    const std::int32_t pitch = surface_->pitch / 4;
    sent_.clear();
    // More rectangles than there is room for go as one: the whole surface.
    const bool whole = wholeToSend_ || changed.size() > MostRects;
    if (whole)
        sent_.push_back({0, 0, surface_->w, surface_->h}); // with the first picture, the bars
    for (const PixelRect& r : changed) {
        const PixelRect out = picture_.Copy(buffer, r, pixels, pitch, layout_);
        if (!whole && out.W > 0 && out.H > 0)
            sent_.push_back({out.X, out.Y, out.W, out.H});
    }
    wholeToSend_ = false;
    if (!sent_.empty())
        SDL_UpdateWindowSurfaceRects(window_, sent_.data(), static_cast<int>(sent_.size()));
}

bool SurfacePresenter::OutputSize(std::int32_t& width, std::int32_t& height) const
{
    int w = 0;
    int h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    width = w;
    height = h;
    return true;
}

void SurfacePresenter::Uncovered()
{
    if (surface_ != nullptr && !wholeToSend_)
        SDL_UpdateWindowSurface(window_);
}

bool SurfacePresenter::Resized()
{
    Fit(bufferW_, bufferH_);
    return true;
}

} // namespace corvane
