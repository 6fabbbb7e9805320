#pragma once

#include <filesystem>
#include <mutex>
#include <string>

namespace accountservice {

// The service's log: "service.log" of its data folder, owner-only, one line per event with the UTC
// time. It is written from the server's threads. Nothing that identifies a player (phone number,
// code, token, name, identity number) is ever passed to it.
class ServiceLog {
  public:
    explicit ServiceLog(std::filesystem::path file);
    void Write(const std::string& line);
    const std::filesystem::path& File() const { return file_; }

  private:
    std::filesystem::path file_;
    std::mutex mutex_;
};

}  // namespace accountservice
