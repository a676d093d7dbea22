#pragma once
// A fixed-size text buffer for strings built every frame: no allocation, and
// text that does not fit is cut off rather than overrunning.

#include <array>
#include <cstddef>
#include <string_view>

namespace corvane {

template <std::size_t Capacity>
class TextBuffer {
public:
    void Clear() { length_ = 0; }

    void Append(std::string_view text)
    {
        for (const char c : text)
            Append(c);
    }

    void Append(char c)
    {
        if (length_ < Capacity)
            chars_[length_++] = c;
    }

    void AppendSpaces(std::ptrdiff_t count)
    {
        for (std::ptrdiff_t i = 0; i < count; ++i)
            Append(' ');
    }

    std::string_view View() const { return std::string_view(chars_.data(), length_); }
    std::size_t Length() const { return length_; }

private:
    std::array<char, Capacity> chars_{};
    std::size_t length_ = 0;
};

// Every text of the table fits in this.
using LineText = TextBuffer<64>;

} // namespace corvane
