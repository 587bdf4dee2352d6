#include "engine/core/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace eng {

namespace {

std::string Because(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Writes every byte to the open file and flushes it to the disk; "" or what went wrong.
std::string WriteAllAndFlush(int fd, std::span<const std::uint8_t> bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Because("it cannot be written");
        if (n == 0) return "it cannot be written: the disk takes no more";
        written += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) return Because("it cannot be flushed");
    return {};
}

// Flushes the folder's list of names, so that a rename in it is on the disk.
void FlushFolder(const std::filesystem::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::filesystem::path AtomicTempFile(const std::filesystem::path& target) {
    return target.parent_path() / ("." + target.filename().string() + ".tmp");
}

std::string WriteFileAtomically(const std::filesystem::path& target,
                                std::span<const std::uint8_t> bytes) {
    const std::filesystem::path temp = AtomicTempFile(target);
    std::error_code ec;
    std::filesystem::remove(temp, ec);  // a leftover file or link is removed, never followed
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return Because("the temporary file cannot be made");
    std::string error = WriteAllAndFlush(fd, bytes);
    if (::close(fd) != 0 && error.empty()) error = Because("it cannot be closed");
    if (error.empty()) {
        std::filesystem::rename(temp, target, ec);
        if (ec) error = "it cannot be put in place: " + ec.message();
    }
    if (!error.empty()) {
        std::filesystem::remove(temp, ec);
        return error;
    }
    FlushFolder(target.parent_path());
    return {};
}

}  // namespace eng
