#pragma once
// The inner loop of every keyed blit: one row, each source pixel that is not
// the key copied over the destination. Vector loops for x86-64 and the plain
// loop they must match pixel for pixel.

#include <cstdint>

namespace corvane {

enum class KeyedLoop : std::uint8_t {
    Best, // the widest vector loop this processor runs
    Avx2,
    Sse2,
    Plain,
};

using KeyedRowCopy = void (*)(std::uint16_t* destination, const std::uint16_t* source, std::int32_t count,
                              std::uint16_t key);

bool KeyedLoopAvailable(KeyedLoop loop);

// The loop to use; one that is not available falls back to Plain.
KeyedRowCopy KeyedRowCopier(KeyedLoop loop);

void CopyRowKeyedPlain(std::uint16_t* destination, const std::uint16_t* source, std::int32_t count,
                       std::uint16_t key);

} // namespace corvane
