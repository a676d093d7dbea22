#pragma once
// Qt wants a private runtime folder; without XDG_RUNTIME_DIR it makes
// /tmp/runtime-<user>, which would outlive the tests. A test program that
// starts Qt calls this first: a scratch folder then stands in for the run.

#include "tests/support/ScratchFolder.h"

#include <cstdlib>

namespace corvane::test {

inline void GivePrivateRuntimeFolder()
{
    if (std::getenv("XDG_RUNTIME_DIR") != nullptr)
        return;
    static const ScratchFolder runtime;
    ::setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
}

} // namespace corvane::test
