/*
 * Keeps the replaceable table of file system calls, one for the whole process, starting with the
 * real ones. Replace and Restore assign into the same object, so a reference from Current sees the
 * change.
 */
#include "engine/services/FileCalls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace engine {
namespace {

FileCalls& Installed() {
    static FileCalls calls = FileCalls::System();
    return calls;
}

}  // namespace

FileCalls FileCalls::System() {
    FileCalls calls;
    // The system's open is variadic; the lambda gives it the fixed signature and passes mode each
    // time.
    calls.open = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); };
    calls.read = [](int fd, void* data, std::size_t size) { return ::read(fd, data, size); };
    calls.write = [](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); };
    calls.fsync = [](int fd) { return ::fsync(fd); };
    calls.close = [](int fd) { return ::close(fd); };
    calls.rename = [](const char* from, const char* to) { return std::rename(from, to); };
    calls.unlink = [](const char* path) { return ::unlink(path); };
    return calls;
}

const FileCalls& FileCalls::Current() {
    return Installed();
}

// Fill each member that will be called, since an empty std::function throws.
void FileCalls::Replace(FileCalls calls) {
    Installed() = std::move(calls);
}

void FileCalls::Restore() {
    Installed() = System();
}

}  // namespace engine
