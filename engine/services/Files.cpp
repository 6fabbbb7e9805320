#include "engine/services/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/services/Log.h"

namespace engine {
namespace {

std::optional<std::size_t>& WriteFault() {
    static std::optional<std::size_t> fault;
    return fault;
}

bool WriteAllTo(int fd, std::string_view content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<std::string> Files::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return buffer.str();
}

bool Files::Write(const std::filesystem::path& path, std::string_view content) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    const std::filesystem::path temp = path.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("cannot write " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    if (auto& fault = WriteFault(); fault) {
        const std::size_t cut = std::min(*fault, content.size());
        fault.reset();
        WriteAllTo(fd, content.substr(0, cut));
        ::close(fd);
        // As after a crash: the half-written temporary file stays, the target is untouched.
        return false;
    }
    const bool written = WriteAllTo(fd, content) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        Log::Error("cannot write " + path.string() + ": " + std::strerror(errno));
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        Log::Error("cannot replace " + path.string() + ": " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

bool Files::Delete(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::remove(path, ec);
}

bool Files::Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool Files::SetAside(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::rename(path, path.string() + ".bad", ec);
    if (ec) Log::Error("cannot set aside " + path.string() + ": " + ec.message());
    return !ec;
}

void Files::FailNextWriteAfter(std::size_t bytes) {
    WriteFault() = bytes;
}

}  // namespace engine
