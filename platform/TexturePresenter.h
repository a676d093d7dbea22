#pragma once
// The GPU display path: the back buffer's changed rectangles uploaded into a
// streaming RGB565 texture, which an SDL renderer scales into the window with
// its aspect kept, presenting with vsync.

#include "platform/ErrorReport.h"
#include "platform/Presenter.h"

#include <optional>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace corvane {

class TexturePresenter final : public Presenter {
public:
    explicit TexturePresenter(SDL_Window* window) : window_(window) {}
    ~TexturePresenter() override;
    TexturePresenter(const TexturePresenter&) = delete;
    TexturePresenter& operator=(const TexturePresenter&) = delete;

    // The renderer and a texture for a back buffer of bufferW x bufferH; the
    // report names the step that failed.
    std::optional<ErrorReport> Open(std::int32_t bufferW, std::int32_t bufferH);

    // The OpenGL renderer string ("software" for SDL's own renderer, "" for
    // another kind).
    std::string GlRenderer() const;

    bool Fit(std::int32_t bufferW, std::int32_t bufferH) override;

    // The texture holds the whole frame, so the present itself is whole, as
    // the window's buffers need after a loss.
    void Present(const Surface& buffer, std::span<const PixelRect> changed) override;

    bool OutputSize(std::int32_t& width, std::int32_t& height) const override;

    // Textures are gone with the device: a new one, uploaded whole.
    bool DeviceReset() override;

private:
    bool MakeTexture();

    SDL_Window* window_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::int32_t bufferW_ = 0;
    std::int32_t bufferH_ = 0;
};

} // namespace corvane
