/*
 * Opens a file, checks its kind and size through the open descriptor, then reads it to the end
 * under the limit. Checking the descriptor rather than the path means the file examined is the one
 * read. Each failure goes through one lambda that fills `why` and returns nothing; on success
 * `why` is left alone.
 */
#include "engine/core/FileRead.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace {

// Closes the descriptor however the read ends.
struct FileDescriptor {
    int fd = -1;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

std::string TooLarge(std::size_t maxBytes) {
    return "it is larger than " + std::to_string(maxBytes) + " bytes";
}

}  // namespace

std::optional<std::string> ReadFileLimited(const std::filesystem::path& file, std::size_t maxBytes,
                                           std::string* why) {
    auto fail = [why](std::string reason) -> std::optional<std::string> {
        // `why` may be null when the caller wants no reason.
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // Non-blocking, so that opening a FIFO with no writer returns at once instead of hanging.
    FileDescriptor in{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (in.fd < 0) {
        return fail(errno == ENOENT ? "it does not exist"
                                    : std::string("it cannot be opened: ") + std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(in.fd, &info) != 0)
        return fail(std::string("it cannot be read: ") + std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return fail("it is not a regular file");
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return fail(TooLarge(maxBytes));

    std::string bytes;
    // Sized only after the limit check, so this takes at most maxBytes.
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    // The file may grow while it is read: read on until the end, but never past the limit.
    char chunk[1 << 16];
    for (;;) {
        if (filled < bytes.size()) {
            const ssize_t got = ::read(in.fd, bytes.data() + filled, bytes.size() - filled);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return fail(std::string("it cannot be read: ") + std::strerror(errno));
            // The file became shorter than fstat said; the resize after the loop drops the
            // unfilled tail.
            if (got == 0) break;
            filled += static_cast<std::size_t>(got);
            continue;
        }
        const ssize_t got = ::read(in.fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fail(std::string("it cannot be read: ") + std::strerror(errno));
        if (got == 0) break;
        // With a limit of 12, a file of 10 bytes that grows to 15 brings 5 more here, and 15 > 12
        // refuses it.
        if (filled + static_cast<std::size_t>(got) > maxBytes) return fail(TooLarge(maxBytes));
        bytes.append(chunk, static_cast<std::size_t>(got));
        filled = bytes.size();
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace eng
