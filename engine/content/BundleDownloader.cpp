/*
 * Turns bundle folders into opened bundles, reading a bounded amount per frame. Download only
 * queues a job; Pump works on the front job, where List collects the paths once, ReadSome fills
 * the job's files, and Complete opens the bundle and calls back. OpenNow takes the listing,
 * reading and opening steps at once, outside the queue. Both ways share opened_, so a bundle found
 * there is handed out instead of being opened again.
 */
#include "engine/content/BundleDownloader.h"

#include <algorithm>
#include <exception>
#include <system_error>

#include "engine/content/AssetName.h"
#include "engine/content/ContentFolder.h"
#include "engine/core/Runtime.h"
#include "engine/services/Files.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

// Stops whatever a callback throws, so an error in it is logged and does not escape from Pump into
// the frame.
template <typename F>
void Guarded(const std::string& what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(what + " threw: " + e.what());
    } catch (...) {
        Log::Error(what + " threw an unknown exception");
    }
}

}  // namespace

BundleDownloader::BundleDownloader(Runtime& runtime) {
    runtime.Stage(FrameStage::AfterUpdate).Add(ListenerId::Keyed(this, 0), [this] { Pump(); });
}

BundleDownloader& BundleDownloader::Current() {
    return Runtime::Current().Local<BundleDownloader>();
}

std::shared_ptr<BundleDownload> BundleDownloader::Download(std::string_view bundleName, Finished finished,
                                                           Failed failed, const Object* owner) {
    Job job;
    job.download = std::make_shared<BundleDownload>();
    job.download->bundleName = std::string(bundleName);
    job.finished = std::move(finished);
    job.failed = std::move(failed);
    if (owner != nullptr) job.owner = owner->GetLifetime();
    auto download = job.download;
    jobs_.push_back(std::move(job));
    return download;
}

std::shared_ptr<AssetBundle> BundleDownloader::OpenNow(std::string_view bundleName, std::string* error) {
    if (auto bundle = GetOpened(bundleName)) return bundle;
    Job job;
    job.download = std::make_shared<BundleDownload>();
    job.download->bundleName = std::string(bundleName);
    // The largest size_t as the budget lets ReadSome take all the files in this one call.
    if (!List(job) || !ReadSome(job, static_cast<std::size_t>(-1))) {
        if (error != nullptr) *error = job.download->error;
        return nullptr;
    }
    return Open(job);
}

std::shared_ptr<AssetBundle> BundleDownloader::GetOpened(std::string_view bundleName) const {
    for (const auto& bundle : opened_)
        if (bundle->GetName() == bundleName) return bundle;
    return nullptr;
}

void BundleDownloader::Pump() {
    if (jobs_.empty()) return;
    Job& job = jobs_.front();
    // listed keeps List to one run per job. A bundle opened before its job was listed has nothing
    // in toRead, so the job completes in this frame.
    const bool ok = GetOpened(job.download->bundleName) != nullptr ||
                    ((job.listed || List(job)) && ReadSome(job, bytesPerFrame_));
    if (ok && !job.toRead.empty()) return;  // more next frame
    // The job leaves the queue before its callbacks run, so a callback that queues another
    // download no longer finds this one counted.
    Job done = std::move(jobs_.front());
    jobs_.pop_front();
    Complete(std::move(done));
}

bool BundleDownloader::List(Job& job) {
    job.listed = true;
    const std::string& name = job.download->bundleName;
    const std::string problem = AssetName::Problem(name);
    if (!problem.empty()) {
        job.download->error = "Cannot download bundle \"" + name + "\": " + problem;
        return false;
    }
    const std::filesystem::path folder = *ContentFolder::BundlePath(name);
    std::error_code ec;
    // is_directory follows links, so a linked folder has to be refused by a test of its own.
    if (std::filesystem::is_symlink(folder, ec) || !std::filesystem::is_directory(folder, ec)) {
        job.download->error = "Cannot download bundle \"" + name + "\": no folder " + folder.string();
        return false;
    }
    std::filesystem::recursive_directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& path = it->path();
        const std::string file = path.filename().string();
        if (!file.empty() && file.front() == '.') {
            // Skipping the entry alone would still descend into a hidden folder.
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        // Has to come before is_regular_file, which follows a link and would accept its target.
        if (it->is_symlink(ec)) {
            Log::Warning("Bundle " + name + ": " + path.string() + " is a link and is left out");
            continue;
        }
        if (!it->is_regular_file(ec) || !AssetFileKind::Of(file)) continue;
        job.toRead.emplace_back(path, path.lexically_relative(folder).generic_string());
        job.totalBytes += static_cast<std::size_t>(it->file_size(ec));
    }
    if (ec) {
        job.download->error = "Cannot download bundle \"" + name + "\": " + ec.message();
        return false;
    }
    // Read in path order, so the files (and which of two same-named files wins) never depend on
    // the file system's listing order.
    std::sort(job.toRead.begin(), job.toRead.end(),
              [](const auto& a, const auto& b) { return a.second < b.second; });
    std::reverse(job.toRead.begin(), job.toRead.end());  // taken from the back
    return true;
}

bool BundleDownloader::ReadSome(Job& job, std::size_t budget) {
    std::size_t spent = 0;
    // The budget is tested before a file, not within it: with a budget of 8 and files of 5, 5 and
    // 5 bytes, two are read (10) and the third waits for the next call.
    while (!job.toRead.empty() && (spent == 0 || spent < budget)) {
        // A copy, since pop_back destroys the element.
        const auto [path, relative] = job.toRead.back();
        job.toRead.pop_back();
        FileRead read = Files::ReadFile(path);
        if (!read.IsRead()) {
            job.download->error = "Cannot download bundle \"" + job.download->bundleName +
                                  "\": cannot read " + relative +
                                  (read.problem.empty() ? "" : ": " + read.problem);
            return false;
        }
        // List kept just the files that Of recognises, so kind has a value here.
        const auto kind = AssetFileKind::Of(path.filename().string());
        // An empty file counts as 1, so spent leaves 0 and the loop stops after one file even with
        // a budget of 0.
        spent += std::max<std::size_t>(read.text.size(), 1);
        job.readBytes += read.text.size();
        job.files.push_back(
            AssetFile{job.download->bundleName, kind->name, kind->type, relative, std::move(read.text)});
    }
    // A file can grow after List measured it, so the ratio may pass 1; the cap keeps 1 for an
    // opened bundle. Empty files alone total 0 and skip the division.
    if (job.totalBytes > 0)
        job.download->progress =
            std::min(0.999f, static_cast<float>(job.readBytes) / static_cast<float>(job.totalBytes));
    return true;
}

std::shared_ptr<AssetBundle> BundleDownloader::Open(Job& job) {
    auto bundle = std::make_shared<AssetBundle>(job.download->bundleName, std::move(job.files));
    opened_.push_back(bundle);
    job.download->progress = 1.0f;
    job.download->isDone = true;
    return bundle;
}

void BundleDownloader::Complete(Job job) {
    // A destroyed owner silences the callbacks only; the bundle is still opened and the download
    // still marked done.
    const bool ownerGone = !job.owner.Alive();
    if (!job.download->error.empty()) {
        job.download->isDone = true;
        if (!ownerGone && job.failed)
            Guarded("The error callback of bundle " + job.download->bundleName,
                    [&] { job.failed(job.download->error); });
        return;
    }
    // When one bundle is queued twice, the second job finds the first's bundle here and shares it.
    // The local pointer keeps it alive if the callback calls UnloadAll.
    std::shared_ptr<AssetBundle> bundle = GetOpened(job.download->bundleName);
    if (bundle) {
        job.download->progress = 1.0f;
        job.download->isDone = true;
    } else {
        bundle = Open(job);
    }
    if (!ownerGone && job.finished)
        Guarded("The finished callback of bundle " + job.download->bundleName, [&] { job.finished(bundle); });
}

}  // namespace engine
