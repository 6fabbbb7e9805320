/*
 * Appends time-stamped lines to one file, opening and closing it for each line under a mutex; a
 * line is dropped when the file cannot be opened.
 */
#include "tools/account/ServiceLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <ctime>

namespace accountservice {

ServiceLog::ServiceLog(std::filesystem::path file) : file_(std::move(file)) {}

void ServiceLog::Write(const std::string& line) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    const std::string text = std::string(stamp) + " " + line + "\n";
    // The time is taken before the lock, so threads that wait here can write lines slightly out of
    // time order.
    const std::lock_guard<std::mutex> lock(mutex_);
    const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return;
    // One write per line, so lines of two processes never mix.
    [[maybe_unused]] const ssize_t written = ::write(fd, text.data(), text.size());
    ::close(fd);
}

}  // namespace accountservice
