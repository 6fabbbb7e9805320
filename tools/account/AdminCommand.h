#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace accountservice {

// "set-account PHONE [--identity-status S] [--refuse-code C --refuse-msg TEXT] [--play-time N]":
// puts an account (made when there is none) in any state the game's entry gate tells apart.
// --play-time -1 makes play unlimited.
class AdminCommand {
  public:
    // 0 on success; else 2 with `problem` set.
    static int SetAccount(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                          std::string& problem);
};

}  // namespace accountservice
