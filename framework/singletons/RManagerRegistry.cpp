#include "framework/singletons/RManagerRegistry.h"

#include <utility>

namespace Ruvan {
namespace {

struct Member {
    std::string owner;
    std::function<void()> reset;
};

// Made on first use: state objects join while the program's static objects are being made.
std::vector<Member>& Roll() {
    static std::vector<Member> roll;
    return roll;
}

}  // namespace

void RManagerRegistry::Join(std::string owner, std::function<void()> reset) {
    Roll().push_back(Member{std::move(owner), std::move(reset)});
}

void RManagerRegistry::ResetAll() {
    // By index: a state made anew may make another manager's state, which then joins.
    for (std::size_t i = 0; i < Roll().size(); ++i)
        Roll()[i].reset();
}

std::vector<std::string> RManagerRegistry::Members() {
    std::vector<std::string> owners;
    for (const Member& member : Roll())
        owners.push_back(member.owner);
    return owners;
}

}  // namespace Ruvan
