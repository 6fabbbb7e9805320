#include "tools/contentcheck/ContentCheck.h"

#include <algorithm>

namespace tools {
namespace {

std::vector<ContentChecks::Entry>& Store() {
    static std::vector<ContentChecks::Entry> entries;
    return entries;
}

}  // namespace

bool ContentChecks::Register(std::string name, Check check) {
    Store().push_back(Entry{std::move(name), std::move(check)});
    return true;
}

std::vector<ContentChecks::Entry> ContentChecks::All() {
    std::vector<Entry> entries = Store();
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

}  // namespace tools
