/*
 * Copies one row of 16-bit pixels and leaves the destination alone wherever the source holds the
 * key. KeyedRowCopier hands out a function pointer for the requested loop, checking the processor
 * before it gives out the AVX2 one. The vector loops pass rows too short for them down to the next
 * narrower loop, ending at the plain one, so each accepts any count.
 */
#include "platform/KeyedRows.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define CORVANE_X86_VECTORS 1
#include <immintrin.h>
#endif

namespace corvane {

void CopyRowKeyedPlain(std::uint16_t* destination, const std::uint16_t* source, std::int32_t count,
                       std::uint16_t key)
{
    for (std::int32_t i = 0; i < count; ++i) {
        if (source[i] != key)
            destination[i] = source[i];
    }
}

#if defined(CORVANE_X86_VECTORS)
namespace {

// In both loops: an opaque run is stored as it is, a transparent one skipped,
// and only a mixed one reads the destination. Mixing is idempotent, so the
// last vector of a row may overlap the one before instead of a scalar tail,
// which would mispredict on every rounded corner.

inline void CopyEightKeyed(std::uint16_t* destination, const std::uint16_t* source, __m128i keys)
{
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
    const __m128i transparent = _mm_cmpeq_epi16(s, keys);
    // The mask has one bit per byte, so two per pixel: 0xFFFF means all eight pixels are the key,
    // 0 means none is.
    const int mask = _mm_movemask_epi8(transparent);
    if (mask == 0xFFFF)
        return;
    if (mask == 0) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination), s);
        return;
    }
    // Lanes equal to the key are all ones, so the AND keeps the destination there and the AND-NOT
    // takes the source in the others.
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(destination));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(destination),
                     _mm_or_si128(_mm_and_si128(transparent, d), _mm_andnot_si128(transparent, s)));
}

void CopyRowKeyedSse2(std::uint16_t* destination, const std::uint16_t* source, std::int32_t count,
                      std::uint16_t key)
{
    constexpr std::int32_t Lanes = 8;
    // Below eight pixels the final overlapping vector would start at count - 8, before the row.
    if (count < Lanes) {
        CopyRowKeyedPlain(destination, source, count, key);
        return;
    }
    const __m128i keys = _mm_set1_epi16(static_cast<short>(key));
    std::int32_t i = 0;
    for (; i + Lanes <= count; i += Lanes)
        CopyEightKeyed(destination + i, source + i, keys);
    // With count 20 the loop covers pixels 0 to 15 and this last vector covers 12 to 19. Pixels 12
    // to 15 are done twice with the same result: opaque ones get the same source value, keyed ones
    // keep what is there.
    if (i < count)
        CopyEightKeyed(destination + count - Lanes, source + count - Lanes, keys);
}

// The target attribute permits AVX2 instructions in this function without building everything for
// AVX2, so it may only run after HasAvx2 has said yes.
__attribute__((target("avx2"))) inline void CopySixteenKeyed(std::uint16_t* destination,
                                                              const std::uint16_t* source, __m256i keys)
{
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source));
    const __m256i transparent = _mm256_cmpeq_epi16(s, keys);
    const int mask = _mm256_movemask_epi8(transparent);
    // All 32 mask bits set read as -1 in a signed int: sixteen key pixels, nothing to store.
    if (mask == -1)
        return;
    if (mask == 0) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(destination), s);
        return;
    }
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(destination));
    // The blend takes d where the mask byte has its top bit set, that is at key pixels, and s
    // elsewhere.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(destination), _mm256_blendv_epi8(s, d, transparent));
}

__attribute__((target("avx2"))) void CopyRowKeyedAvx2(std::uint16_t* destination, const std::uint16_t* source,
                                                       std::int32_t count, std::uint16_t key)
{
    constexpr std::int32_t Lanes = 16;
    // A row of 12 goes to the SSE2 loop, which does pixels 0 to 7 and then 4 to 11.
    if (count < Lanes) {
        CopyRowKeyedSse2(destination, source, count, key);
        return;
    }
    const __m256i keys = _mm256_set1_epi16(static_cast<short>(key));
    std::int32_t i = 0;
    for (; i + Lanes <= count; i += Lanes)
        CopySixteenKeyed(destination + i, source + i, keys);
    if (i < count)
        CopySixteenKeyed(destination + count - Lanes, source + count - Lanes, keys);
}

bool HasAvx2() { return __builtin_cpu_supports("avx2") != 0; }

} // namespace
#endif

bool KeyedLoopAvailable(KeyedLoop loop)
{
    switch (loop) {
    // Best is available everywhere, because without vector loops it resolves to the plain one.
    case KeyedLoop::Best:
    case KeyedLoop::Plain: return true;
#if defined(CORVANE_X86_VECTORS)
    // SSE2 belongs to the x86-64 baseline, so it needs no check at run time.
    case KeyedLoop::Sse2: return true;
    case KeyedLoop::Avx2: return HasAvx2();
#else
    case KeyedLoop::Sse2:
    case KeyedLoop::Avx2: return false;
#endif
    }
    return false;
}

KeyedRowCopy KeyedRowCopier(KeyedLoop loop)
{
#if defined(CORVANE_X86_VECTORS)
    switch (loop) {
    // Without AVX2, Best steps down to SSE2, while an explicit request for Avx2 goes straight to
    // Plain.
    case KeyedLoop::Best: return HasAvx2() ? CopyRowKeyedAvx2 : CopyRowKeyedSse2;
    case KeyedLoop::Avx2: return HasAvx2() ? CopyRowKeyedAvx2 : CopyRowKeyedPlain;
    case KeyedLoop::Sse2: return CopyRowKeyedSse2;
    case KeyedLoop::Plain: return CopyRowKeyedPlain;
    }
#else
    (void)loop;
#endif
    // Builds without vector loops end here for every request, as does a value outside the enum.
    return CopyRowKeyedPlain;
}

} // namespace corvane
