/*
 * Points the process's standard error at /dev/null for the object's lifetime and puts a saved
 * duplicate back at the end; on systems other than Unix and macOS it does nothing.
 */
#include "engine/platform/sdl/QuietStderr.h"

#include <cstdio>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#define COLOURING_CAN_QUIET_STDERR 1
#endif

namespace eng {

QuietStderr::QuietStderr() {
#ifdef COLOURING_CAN_QUIET_STDERR
    std::fflush(stderr);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) return;
    saved_ = dup(STDERR_FILENO);
    if (saved_ >= 0) dup2(nowhere, STDERR_FILENO);
    close(nowhere);
#endif
}

QuietStderr::~QuietStderr() {
#ifdef COLOURING_CAN_QUIET_STDERR
    if (saved_ < 0) return;
    // Anything still buffered was written during the quiet spell, so it must leave before the real
    // descriptor returns.
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
#endif
}

}  // namespace eng
