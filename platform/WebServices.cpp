#include "platform/WebServices.h"

#include <emscripten/emscripten.h>

#include <cmath>

namespace corvane {
namespace {

EM_JS(void, PlayInPage, (int id), {
    if (Module.playSound)
        Module.playSound(id);
});

} // namespace

std::uint32_t WebClock::Now()
{
    // Wraps as the desktop's millisecond ticks do.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::floor(emscripten_get_now())));
}

void WebSound::PlaySound(SoundId id) { PlayInPage(static_cast<int>(id)); }

} // namespace corvane
