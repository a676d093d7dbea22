/*
 * Turns SDL's keyboard and mouse into per-frame state by merging two sources: what is held at the
 * moment of a read, and latches that an SDL event watch fills between reads. GiveMeInput comes
 * first, since KeyBoard and Mouse fail without it; those two create a device and acquire it.
 * ReadKeyBoard and ReadMouse then consume the latches, so a short press shows up in one read.
 * Releasing a device sets it back to None, after which acquiring does nothing until KeyBoard or
 * Mouse is called again.
 */
#include "platform/Input.h"

#include "platform/ScanCodes.h"

#include <SDL.h>

namespace corvane {

namespace {

constexpr std::uint8_t Down = 0x80;

// SDL numbers the buttons left 1, middle 2, right 3, side 4; the record has
// left, right, middle, side.
constexpr int ButtonSlot(int sdlButton)
{
    // Returns -1 for a button the record has no place for, such as a second side button; Watch
    // tests for that before it indexes.
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    case SDL_BUTTON_X1:
        return 3;
    default:
        return -1;
    }
}

struct ModifierKey {
    Uint16 Mod;
    SDL_Scancode Key;
};
// Pairs each modifier bit of a key event with the key it stands for, so that Watch can latch the
// modifier as a key of its own.
constexpr ModifierKey HeldWithKeys[] = {
    {KMOD_LCTRL, SDL_SCANCODE_LCTRL}, {KMOD_RCTRL, SDL_SCANCODE_RCTRL}, {KMOD_LALT, SDL_SCANCODE_LALT},
    {KMOD_RALT, SDL_SCANCODE_RALT},   {KMOD_LGUI, SDL_SCANCODE_LGUI},   {KMOD_RGUI, SDL_SCANCODE_RGUI},
};

ErrorReport InputFailure(std::string_view heading, InputError error, std::string_view description)
{
    return MakeErrorReport(heading, static_cast<std::int32_t>(error), description);
}

} // namespace

Input::Input(const Display& display) : display_(display) {}

Input::~Input()
{
    // The watch holds a raw pointer to this object. Releasing both devices unregisters it, so no
    // event can reach a destroyed Input.
    UnAcquireMouse();
    UnAcquireKeyBoard();
    if (started_)
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

std::optional<ErrorReport> Input::GiveMeInput()
{
    // A repeated call succeeds without a second SDL init, which keeps the single quit in the
    // destructor balanced.
    if (started_)
        return std::nullopt;
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
        return InputFailure(GiveMeInputHeading, InputError::EventsInit, SDL_GetError());
    started_ = true;
    return std::nullopt;
}

std::optional<ErrorReport> Input::KeyBoard()
{
    if (!started_)
        return InputFailure(KeyBoardHeading, InputError::NoInput, "The input object does not exist.");
    if (keyboard_ == Device::None)
        keyboard_ = Device::Created;
    AcquireKeyBoard();
    return std::nullopt;
}

void Input::AcquireKeyBoard()
{
    if (keyboard_ == Device::None)
        return;
    keyboard_ = Device::Acquired;
    UpdateWatch();
}

void Input::UnAcquireKeyBoard()
{
    if (keyboard_ == Device::None)
        return;
    keyboard_ = Device::None;
    keyLatch_.fill(0);
    UpdateWatch();
}

void Input::ReadKeyBoard()
{
    if (keyboard_ != Device::Acquired)
        return;
    int count = 0;
    const Uint8* sdlState = SDL_GetKeyboardState(&count);
    // The latch is the starting point and held keys are added to it. A key pressed and released
    // since the last read has sdlState 0 but is still reported down here, then up at the next read
    // because the latch was emptied.
    keyState_ = keyLatch_;
    keyLatch_.fill(0);
    for (int sc = 0; sc < count && sc < SDL_NUM_SCANCODES; ++sc) {
        // Code 0 means the key has no PC scan code; skipping it keeps unrelated keys from sharing
        // entry 0.
        const std::uint8_t code = ScanCodeFromSdl(sc);
        if (code != 0 && sdlState[sc] != 0)
            keyState_[code] = Down;
    }
}

std::optional<ErrorReport> Input::Mouse()
{
    if (!started_)
        return InputFailure(MouseHeading, InputError::NoInput, "The input object does not exist.");
    if (mouse_ == Device::None)
        mouse_ = Device::Created;
    SetMouseBounds(0, 0, display_.Width(), display_.Height());
    // The pointer starts in the middle of the back buffer and stays there until a read finds it
    // over the window.
    mouseX_ = HalfToEven(display_.Width());
    mouseY_ = HalfToEven(display_.Height());
    AcquireMouse();
    return std::nullopt;
}

void Input::SetMouseBounds(std::int32_t minX, std::int32_t minY, std::int32_t maxX, std::int32_t maxY)
{
    bounds_ = {minX, minY, maxX, maxY};
}

void Input::AcquireMouse()
{
    if (mouse_ == Device::None)
        return;
    mouse_ = Device::Acquired;
    UpdateWatch();
}

void Input::UnAcquireMouse()
{
    if (mouse_ == Device::None)
        return;
    mouse_ = Device::None;
    buttonLatch_.fill(0);
    UpdateWatch();
}

void Input::ReadMouse()
{
    // The pointer position comes from the window, not from the device. While
    // the pointer is over no window of ours, it stays where it was last seen.
    int wx = 0;
    int wy = 0;
    const Uint32 buttons = SDL_GetMouseState(&wx, &wy);
    onTable_ = false;
    if (SDL_GetMouseFocus() != nullptr) {
        const BufferPoint at = WindowToBuffer(display_.PointerMapping(), wx, wy);
        // Tested on the unclamped point: clamping moves a point on a side bar to the edge of the
        // picture, where it would pass for being on the table.
        onTable_ = at.X >= 0 && at.Y >= 0 && at.X < display_.Width() && at.Y < display_.Height();
        const BufferPoint p = ClampToBounds(at, bounds_);
        mouseX_ = p.X;
        mouseY_ = p.Y;
    }
    // The position above is updated even while the mouse is not acquired; the buttons need an
    // acquired device.
    if (mouse_ != Device::Acquired)
        return;
    mouseState_.Buttons = buttonLatch_;
    buttonLatch_.fill(0);
    // SDL's buttons 1 to 4 all have a slot, so ButtonSlot cannot give -1 here.
    for (int b = SDL_BUTTON_LEFT; b <= SDL_BUTTON_X1; ++b) {
        if ((buttons & SDL_BUTTON(b)) != 0)
            mouseState_.Buttons[static_cast<std::size_t>(ButtonSlot(b))] = Down;
    }
}

void Input::UpdateWatch()
{
    // One watch serves both devices. It is added or removed only when the need changes, so
    // acquiring twice does not register it twice.
    const bool want = keyboard_ == Device::Acquired || mouse_ == Device::Acquired;
    if (want && !watching_)
        SDL_AddEventWatch(&Input::Watch, this);
    else if (!want && watching_)
        SDL_DelEventWatch(&Input::Watch, this);
    watching_ = want;
}

int Input::Watch(void* self, SDL_Event* event)
{
    auto& input = *static_cast<Input*>(self);
    // Auto-repeat is ignored: a repeat followed by a release before the next read would otherwise
    // look like a fresh press.
    if (event->type == SDL_KEYDOWN && event->key.repeat == 0 && input.keyboard_ == Device::Acquired) {
        const std::uint8_t code = ScanCodeFromSdl(event->key.keysym.scancode);
        if (code != 0)
            input.keyLatch_[code] = Down;
        // The modifiers held with the key count with it, even when they are
        // let go before the next read (Alt+Enter is not Enter).
        for (const ModifierKey& m : HeldWithKeys) {
            if ((event->key.keysym.mod & m.Mod) != 0)
                input.keyLatch_[ScanCodeFromSdl(m.Key)] = Down;
        }
    } else if (event->type == SDL_MOUSEBUTTONDOWN && input.mouse_ == Device::Acquired) {
        const int slot = ButtonSlot(event->button.button);
        if (slot >= 0)
            input.buttonLatch_[static_cast<std::size_t>(slot)] = Down;
    }
    // SDL ignores the result of an event watch; the event goes on to the queue either way.
    return 1;
}

} // namespace corvane
