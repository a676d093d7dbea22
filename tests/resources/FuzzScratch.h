#pragma once
// What every fuzz target of the archive needs: one scratch folder per fuzzing
// process (a test::ScratchFolder held for the process), and a check that
// stops the run.

#include "tests/support/ScratchFolder.h"

namespace corvane::fuzz {

inline void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

} // namespace corvane::fuzz
