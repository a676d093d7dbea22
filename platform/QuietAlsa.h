#pragma once
// With no sound card the ALSA library writes its complaints to stderr while
// SDL probes it. The game must stay silent without a sound device, so those
// lines are dropped before sound is opened.

namespace corvane {

// Installs a handler that drops ALSA's error lines, if ALSA is there at all.
void QuietAlsaErrors();

} // namespace corvane
