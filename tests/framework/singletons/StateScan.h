#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace state_scan {

// A declaration of static storage that can change: a static data member that is not const, a
// variable at namespace scope that is not const, or a static local that is not const.
struct Finding {
    int line = 0;
    std::string declaration;
};

// An RManagerState object; `owner` is the text it is named with ("" when that is no literal).
struct StateObject {
    int line = 0;
    std::string owner;
    bool atNamespaceScope = false;
};

struct Result {
    std::vector<Finding> outside;  // mutable static storage that is no state object
    std::vector<StateObject> states;
};

// Reads C++ source text well enough for the game's own code: comments, literals and preprocessor
// lines are skipped, braces tell namespaces, classes, function bodies and initializers apart, and
// each declaration is judged where it stands.
class StateScan {
  public:
    static Result Scan(const std::string& text);
    static Result ScanFile(const std::filesystem::path& file);
};

}  // namespace state_scan
