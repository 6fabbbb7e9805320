/*
 * Points the engine's content folder at a temporary one, writes test files into it and restores
 * the earlier path at the end. Objects that overlap must end in reverse order of creation, since
 * each restores the path it found.
 */
#include "tests/support/TestContent.h"

#include <cstdlib>
#include <fstream>

#include "engine/content/ContentFolder.h"

namespace testing_support {
namespace {

void WriteFile(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    // A failed open leaves the stream in a failed state too, so this one check covers both.
    if (!out) std::abort();
}

}  // namespace

TestContent::TestContent() : previous_(engine::ContentFolder::Path()) {
    engine::ContentFolder::Set(folder_.Path());
}

TestContent::~TestContent() {
    engine::ContentFolder::Set(previous_);
}

void TestContent::Write(std::string_view bundleAndPath, std::string_view text) const {
    WriteFile(folder_.Path() / "bundles" / std::string(bundleAndPath), text);
}

void TestContent::WriteResource(std::string_view fileName, std::string_view text) const {
    WriteFile(folder_.Path() / std::string(fileName), text);
}

}  // namespace testing_support
