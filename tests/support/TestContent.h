#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "tests/support/TempFolder.h"

namespace testing_support {

// A content folder of a test's own: files are written into it and it is the content folder while
// the object lives (the previous one comes back afterwards).
//
//   TestContent content;
//   content.Write("prefabs/Coin.prefab.json", R"({"components": []})");   // bundle "prefabs"
//   auto bundle = engine::BundleDownloader::Current().OpenNow("prefabs");
class TestContent {
  public:
    TestContent();
    ~TestContent();
    TestContent(const TestContent&) = delete;
    TestContent& operator=(const TestContent&) = delete;

    // A file of a bundle: "BUNDLE/path/inside/it".
    void Write(std::string_view bundleAndPath, std::string_view text) const;
    // A file at the top of the content folder (a built-in resource such as "manifest.json").
    void WriteResource(std::string_view fileName, std::string_view text) const;
    const std::filesystem::path& Path() const { return folder_.Path(); }

  private:
    TempFolder folder_;
    std::filesystem::path previous_;
};

}  // namespace testing_support
