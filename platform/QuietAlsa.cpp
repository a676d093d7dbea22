#include "platform/QuietAlsa.h"

#include <dlfcn.h>

namespace corvane {
namespace {

// ALSA's error handler type: file, line, function, error, printf format.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void DropAlsaError(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void QuietAlsaErrors()
{
    // SDL loads the same library later; the handler is the library's own
    // state, so it holds for SDL's calls too. The handle stays open for that.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (alsa == nullptr)
        return;
    auto setHandler = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler != nullptr)
        setHandler(&DropAlsaError);
}

} // namespace corvane
