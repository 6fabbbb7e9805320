#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/AssetBundle.h"
#include "engine/core/Object.h"

namespace engine {

class Runtime;

// Progress of one bundle download.
struct BundleDownload {
    std::string bundleName;
    float progress = 0.0f;  // 0 to 1
    bool isDone = false;    // opened, or failed
    std::string error;      // the failure's message; empty while running and on success
};

// The asset-bundle download component of a runtime. A bundle is the folder bundles/NAME of the
// content folder; downloading it reads its files over one or more frames (a budget of bytes per
// frame, at least one file), then opens it: it joins the table of opened bundles and the finished
// callback gets it. Callbacks are called from the frame (the AfterUpdate stage), never from inside
// Download, one download being worked on at a time, in the order they were asked for. Reads stay
// inside the content folder: unsafe names are refused, and links inside a bundle are left out.
class BundleDownloader {
  public:
    using Finished = std::function<void(const std::shared_ptr<AssetBundle>&)>;
    using Failed = std::function<void(const std::string& message)>;

    explicit BundleDownloader(Runtime& runtime);
    BundleDownloader(const BundleDownloader&) = delete;
    BundleDownloader& operator=(const BundleDownloader&) = delete;

    // The download component of the current runtime.
    static BundleDownloader& Current();

    // Callbacks of an `owner` that has been destroyed are not called. A bundle opened already
    // finishes at once (in the next frame) with the opened bundle.
    std::shared_ptr<BundleDownload> Download(std::string_view bundleName, Finished finished, Failed failed,
                                             const Object* owner = nullptr);
    // Reads and opens a bundle now, in this call (tools and tests). Null with `error` set on failure.
    std::shared_ptr<AssetBundle> OpenNow(std::string_view bundleName, std::string* error = nullptr);

    std::shared_ptr<AssetBundle> GetOpened(std::string_view bundleName) const;
    // The opened bundles, in the order they were opened.
    const std::vector<std::shared_ptr<AssetBundle>>& Opened() const { return opened_; }
    // Forgets every opened bundle; assets still held elsewhere stay valid.
    void UnloadAll() { opened_.clear(); }

    std::size_t PendingDownloads() const { return jobs_.size(); }
    // The most bytes read in one frame (at least one file is always read). Default 8 MiB.
    void SetBytesPerFrame(std::size_t bytes) { bytesPerFrame_ = bytes; }

  private:
    struct Job {
        std::shared_ptr<BundleDownload> download;
        Finished finished;
        Failed failed;
        Lifetime owner;  // by default none: always called
        bool listed = false;
        std::vector<std::pair<std::filesystem::path, std::string>> toRead;  // absolute, inside the bundle
        std::vector<AssetFile> files;
        std::size_t totalBytes = 0;
        std::size_t readBytes = 0;
    };

    void Pump();
    // Lists the bundle's files; false with the job's error set when it cannot.
    bool List(Job& job);
    // Reads files within `budget` bytes (at least one); false with the error set on a read failure.
    bool ReadSome(Job& job, std::size_t budget);
    std::shared_ptr<AssetBundle> Open(Job& job);
    void Complete(Job job);

    std::deque<Job> jobs_;
    std::vector<std::shared_ptr<AssetBundle>> opened_;
    std::size_t bytesPerFrame_ = 8u << 20;
};

}  // namespace engine
