/*
 * Makes a uniquely named folder under the system's temporary directory and removes it with its
 * contents when the object ends.
 */
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace testing_support {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stonetower-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    // mkdtemp has replaced the X's in `pattern` in place, so the path is final only now.
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // With an error code a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
