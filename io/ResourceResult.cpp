/*
 * Builds the failure for a system call from its errno value.
 */
#include "io/ResourceResult.h"

#include <cstring>

namespace corvane {

ResourceResult ResourceResult::FromErrno(int errnoValue, const std::string& what)
{
    return {ResourceError::System, errnoValue, what + ": " + std::strerror(errnoValue)};
}

} // namespace corvane
