#pragma once
// The keyboard and the mouse, polled once per frame. KeyState is indexed by
// PC scan codes (ScanCodes.h); the pointer is given in back-buffer pixels,
// kept inside inclusive bounds.
//
// A press shorter than a frame would fall between two polls, so a key or
// button that went down since the previous read is reported down by the next
// read even if it is already up again.

#include "platform/Display.h"
#include "platform/PointerMapping.h"
#include "platform/ErrorReport.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

union SDL_Event;

namespace corvane {

inline constexpr std::string_view GiveMeInputHeading = "Error in function GiveMeInput() ";
inline constexpr std::string_view KeyBoardHeading = "Error in function KeyBoard() ";
inline constexpr std::string_view MouseHeading = "Error in function Mouse() ";

// Error numbers of the input failures; the description says what failed.
enum class InputError : std::int32_t {
    EventsInit = 1, // SDL's event system did not start
    NoInput = 2,    // a device asked for before GiveMeInput
};

struct MouseStateRecord {
    std::int32_t X = 0; // motion; the game does not use it
    std::int32_t Y = 0;
    std::int32_t Z = 0;
    std::array<std::uint8_t, 4> Buttons{}; // 0 left, 1 right, 2 middle, 3 first side button
};

// Half a screen size, rounded to the nearest integer with halves to even.
constexpr std::int32_t HalfToEven(std::int32_t size)
{
    std::int32_t half = size / 2;
    if (size % 2 != 0 && half % 2 != 0)
        ++half;
    return half;
}

class Input {
public:
    // The display gives the back-buffer size and the window's scaling.
    explicit Input(const Display& display);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    std::optional<ErrorReport> GiveMeInput();

    std::optional<ErrorReport> KeyBoard();
    void AcquireKeyBoard();
    void UnAcquireKeyBoard();
    void ReadKeyBoard();
    bool KeyPressed(std::uint8_t scanCode) const { return keyState_[scanCode] != 0; }

    std::optional<ErrorReport> Mouse();
    void SetMouseBounds(std::int32_t minX, std::int32_t minY, std::int32_t maxX, std::int32_t maxY);
    void AcquireMouse();
    void UnAcquireMouse();
    void ReadMouse();
    // Button 0 is the left button; 0..3 are valid.
    bool MouseButton(int button) const { return mouseState_.Buttons[static_cast<std::size_t>(button)] != 0; }

    // The last read found the pointer over the table's picture, not over a
    // bar beside it or outside the window.
    bool PointerOnTable() const { return onTable_; }
    std::int32_t MouseX() const { return mouseX_; }
    std::int32_t MouseY() const { return mouseY_; }
    const std::array<std::uint8_t, 256>& KeyState() const { return keyState_; }
    const MouseStateRecord& MouseState() const { return mouseState_; }
    const MouseBounds& Bounds() const { return bounds_; }

private:
    enum class Device : std::uint8_t { None, Created, Acquired };

    static int Watch(void* self, SDL_Event* event);
    void UpdateWatch();

    const Display& display_;
    bool started_ = false;
    bool watching_ = false;
    Device keyboard_ = Device::None;
    Device mouse_ = Device::None;
    std::array<std::uint8_t, 256> keyState_{};
    std::array<std::uint8_t, 256> keyLatch_{};
    MouseStateRecord mouseState_;
    std::array<std::uint8_t, 4> buttonLatch_{};
    MouseBounds bounds_;
    std::int32_t mouseX_ = 0;
    std::int32_t mouseY_ = 0;
    bool onTable_ = true;
};

} // namespace corvane
