#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>

namespace engine {

// The system calls through which Files reads and writes. Tests replace them to see the order of the
// calls, or to fail one of them as a full disk, a dying drive or a power cut would.
struct FileCalls {
    std::function<int(const char* path, int flags, mode_t mode)> open;
    std::function<ssize_t(int fd, void* data, std::size_t size)> read;
    std::function<ssize_t(int fd, const void* data, std::size_t size)> write;
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> close;
    std::function<int(const char* from, const char* to)> rename;
    std::function<int(const char* path)> unlink;

    // The operating system's own calls.
    static FileCalls System();
    // What Files calls now.
    static const FileCalls& Current();
    // Tests: Files makes these calls until Restore.
    static void Replace(FileCalls calls);
    static void Restore();
};

}  // namespace engine
