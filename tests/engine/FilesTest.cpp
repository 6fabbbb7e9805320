/*
 * Tests writing, reading and setting aside of files, down to the single system calls. CallRecorder
 * replaces engine::FileCalls with wrappers that note each call and can fail one of them, which
 * lets the tests check the order of a write and cut it at every step. A write goes to a temporary
 * file, is flushed, renamed over the target and then made lasting by a flush of the folder. The
 * read tests cover refused kinds of file, and ReadRecord moving a damaged one to a name ending in
 * .bad.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/DataFolder.h"
#include "engine/services/FileCalls.h"
#include "engine/services/Files.h"
#include "engine/services/Log.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Records every call a write makes ("open Data.dat.tmp-…", "fsync 5" ...) and fails the one whose
// number is `failAt` (counting from 0) with EIO.
class CallRecorder {
  public:
    // The default of -1 matches no call number, so the recorder only listens. The wrappers hold
    // their own copy of the system's calls, so they do not call back into the replaced table, and
    // they hold this, so the recorder must stay where it is while installed.
    explicit CallRecorder(int failAt = -1) : failAt_(failAt) {
        const engine::FileCalls system = engine::FileCalls::System();
        engine::FileCalls calls = system;
        calls.open = [this, system](const char* path, int flags, mode_t mode) {
            const std::string name = fs::path(path).filename().string();
            if (Fail("open " + name)) return -1;
            flags_.push_back(flags);
            const int fd = system.open(path, flags, mode);
            // The later calls know only the descriptor; this is how they get a name for the
            // record. Descriptor numbers are reused, so a new open overwrites the old name.
            names_[fd] = name;
            return fd;
        };
        calls.write = [this, system](int fd, const void* data, std::size_t size) -> ssize_t {
            if (Fail("write " + names_[fd])) return -1;
            return system.write(fd, data, size);
        };
        calls.fsync = [this, system](int fd) { return Fail("fsync " + names_[fd]) ? -1 : system.fsync(fd); };
        calls.close = [this, system](int fd) {
            const bool fail = Fail("close " + names_[fd]);
            system.close(fd);  // the descriptor is gone either way
            return fail ? -1 : 0;
        };
        calls.rename = [this, system](const char* from, const char* to) {
            if (Fail("rename " + fs::path(from).filename().string() + " " + fs::path(to).filename().string()))
                return -1;
            return system.rename(from, to);
        };
        calls.unlink = [this, system](const char* path) {
            return Fail("unlink " + fs::path(path).filename().string()) ? -1 : system.unlink(path);
        };
        engine::FileCalls::Replace(std::move(calls));
    }
    ~CallRecorder() { engine::FileCalls::Restore(); }

    // The calls, with the temporary file's random part left out.
    const std::vector<std::string>& Calls() const { return calls_; }
    const std::vector<int>& OpenFlags() const { return flags_; }

  private:
    // Notes the call and tells whether it must fail. The random part ends at the next space or at
    // the end of the text: "rename Data.dat.tmp-x1 Data.dat" becomes "rename Data.dat.tmp
    // Data.dat".
    bool Fail(std::string call) {
        if (const auto tmp = call.find(".tmp-"); tmp != std::string::npos) {
            const auto end = call.find(' ', tmp);
            call.replace(tmp, (end == std::string::npos ? call.size() : end) - tmp, ".tmp");
        }
        calls_.push_back(call);
        // The call just added has the number size - 1, so with failAt 0 the first call fails.
        // Later calls go through again, so a clean-up after the failure works.
        if (static_cast<int>(calls_.size()) - 1 != failAt_) return false;
        errno = EIO;
        return true;
    }

    int failAt_;
    std::vector<std::string> calls_;
    std::vector<int> flags_;
    std::map<int, std::string> names_;
};

TEST(FilesTest, WriteReadDeleteExists) {
    testing_support::TempFolder folder;
    // The folder sub does not exist yet; Write has to make it.
    const auto file = folder.Path() / "sub" / "event_status.dat";
    EXPECT_FALSE(engine::Files::Exists(file));
    EXPECT_FALSE(engine::Files::Read(file).has_value());
    ASSERT_TRUE(engine::Files::Write(file, "{\"a\":1}"));
    EXPECT_TRUE(engine::Files::Exists(file));
    EXPECT_EQ(engine::Files::Read(file).value(), "{\"a\":1}");
    // An empty file is content too: it reads back as an empty text, not as a missing value.
    ASSERT_TRUE(engine::Files::Write(file, ""));
    EXPECT_EQ(engine::Files::Read(file).value(), "");
    EXPECT_TRUE(engine::Files::Delete(file));
    EXPECT_FALSE(engine::Files::Exists(file));
    EXPECT_FALSE(engine::Files::Delete(file));
}

TEST(FilesTest, FailedWriteKeepsTheOldContent) {
    testing_support::TempFolder folder;
    const auto file = folder.Path() / "last_run.dat";
    ASSERT_TRUE(engine::Files::Write(file, "old and whole"));
    engine::Files::FailNextWriteAfter(3);
    EXPECT_FALSE(engine::Files::Write(file, "new content that never lands"));
    EXPECT_EQ(engine::Files::Read(file).value(), "old and whole");
    // The next write is not affected.
    ASSERT_TRUE(engine::Files::Write(file, "new"));
    EXPECT_EQ(engine::Files::Read(file).value(), "new");
}

TEST(FilesTest, WriteFlushesTheFileRenamesItThenFlushesTheFolder) {
    testing_support::TempFolder folder;
    const auto file = folder.Path() / "Data.dat";
    CallRecorder recorder;
    ASSERT_TRUE(engine::Files::Write(file, "{}"));
    const std::string dir = folder.Path().filename().string();
    EXPECT_EQ(recorder.Calls(),
              (std::vector<std::string>{"open Data.dat.tmp", "write Data.dat.tmp", "fsync Data.dat.tmp",
                                        "close Data.dat.tmp", "rename Data.dat.tmp Data.dat", "open " + dir,
                                        "fsync " + dir, "close " + dir}));
    // Created afresh, never through a link.
    ASSERT_FALSE(recorder.OpenFlags().empty());
    // The first open is the temporary file's; the folder's comes after the rename.
    const int flags = recorder.OpenFlags()[0];
    EXPECT_EQ(flags & (O_CREAT | O_EXCL | O_NOFOLLOW), O_CREAT | O_EXCL | O_NOFOLLOW);
}

// A write cut at any of its calls leaves the old or the new file whole, says so when it failed, and
// leaves no temporary file behind unless it was cut as a crash would cut it.
TEST(FilesTest, AFailureAtAnyCallIsReportedAndLeavesAWholeFile) {
    // Eight calls, as listed in the test above: 0 open, 1 write, 2 fsync, 3 close, 4 rename, then
    // 5 open, 6 fsync and 7 close of the folder.
    for (int failAt = 0; failAt < 8; ++failAt) {
        SCOPED_TRACE(failAt);
        testing_support::TempFolder folder;
        const auto file = folder.Path() / "Data.dat";
        ASSERT_TRUE(engine::Files::Write(file, "old"));
        engine::LogCapture log;
        bool written = false;
        std::string failed;
        {
            // The inner block ends the recorder's life, so the system's calls are back before the
            // checks below.
            CallRecorder recorder(failAt);
            written = engine::Files::Write(file, "new");
            ASSERT_GT(recorder.Calls().size(), static_cast<std::size_t>(failAt));
            failed = recorder.Calls()[static_cast<std::size_t>(failAt)];
        }
        SCOPED_TRACE(failed);
        EXPECT_FALSE(written);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        // A failed rename (4) leaves the old file; a failed folder open (5) comes when the new
        // file already has its name, so the write reports failure though the new content is there.
        const std::string content = engine::Files::Read(file).value();
        // Until the rename the old content stands; after it, the new one.
        EXPECT_EQ(content, failAt <= 4 ? "old" : "new");
        EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"Data.dat"});
    }
}

TEST(FilesTest, WriteNeverFollowsALinkLeftAtATemporaryName) {
    testing_support::TempFolder folder;
    const auto victim = folder.Path() / "elsewhere.txt";
    ASSERT_TRUE(engine::Files::Write(victim, "keep me"));
    const auto file = folder.Path() / "Data.dat";
    // A link at the plain .tmp name: a write that opened this name and followed it would overwrite
    // the victim.
    fs::create_symlink(victim, file.string() + ".tmp");
    ASSERT_TRUE(engine::Files::Write(file, "{\"a\":1}"));
    EXPECT_EQ(engine::Files::Read(victim).value(), "keep me");
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(engine::Files::Read(file).value(), "{\"a\":1}");
}

// Only regular files of a sane size are read; everything else is refused at once with its reason.
TEST(FilesTest, ReadsRegularFilesOfASaneSizeOnly) {
    testing_support::TempFolder folder;
    const auto path = [&folder](const char* name) { return folder.Path() / name; };
    ASSERT_TRUE(engine::Files::Write(path("small"), "0123456789"));
    ASSERT_TRUE(engine::Files::Write(path("empty"), ""));
    fs::create_directory(path("folder"));
    // Opening a pipe for reading waits for a writer, and /dev/zero has no end, so a reader that
    // did not check the kind first would hang here instead of failing.
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", path("endless"));
    fs::create_symlink(path("small"), path("link"));
    fs::create_symlink(path("missing"), path("dangling"));

    using Status = engine::FileRead::Status;
    struct Case {
        const char* name;
        std::size_t limit;
        Status status;
        const char* problem;
    };
    // The limit is inclusive: the 10 bytes of small pass at 10 and are refused at 9. Links are
    // judged by their target, so link reads, endless is a device and dangling counts as missing.
    const Case cases[] = {
        {"small", 10, Status::Read, ""},
        {"link", 10, Status::Read, ""},
        {"small", 9, Status::Refused, "larger than 9 bytes"},
        {"missing", 10, Status::Missing, ""},
        {"dangling", 10, Status::Missing, ""},
        {"folder", 10, Status::Refused, "a folder"},
        {"pipe", 10, Status::Refused, "not a regular file"},
        {"endless", 10, Status::Refused, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::FileRead read = engine::Files::ReadFile(path(c.name), c.limit);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.problem, c.problem);
        EXPECT_EQ(read.text, c.status == Status::Read ? "0123456789" : "");
    }
    // A data file is never empty: the game writes none.
    EXPECT_EQ(engine::Files::ReadFile(path("empty")).status, Status::Read);
    EXPECT_EQ(engine::Files::ReadData(path("empty")).problem, "empty");
    EXPECT_EQ(engine::Files::ReadData(path("small")).status, Status::Read);
}

// Every damaged data file goes the same way: one error naming file, problem and what happens
// instead, and the file (a folder, a link) set aside where the next write cannot reach it.
TEST(FilesTest, ADamagedDataFileIsLoggedAndSetAside) {
    testing_support::TempFolder folder;
    const auto file = folder.Path() / "record.dat";
    // The parser's side of the bargain: a value, or nothing with the reason written to problem.
    // ReadRecord puts that reason into its message.
    const auto parse = [](std::string_view text, std::string& problem) -> std::optional<std::string> {
        if (text == "good") return std::string(text);
        problem = "not good";
        return std::nullopt;
    };
    // Each make runs inside the loop, not when the table is built, because the cases all use the
    // same path.
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* problem;
    };
    const Case cases[] = {
        {"unparsable", [&] { ASSERT_TRUE(engine::Files::Write(file, "bad")); }, "not good"},
        {"empty", [&] { ASSERT_TRUE(engine::Files::Write(file, "")); }, "empty"},
        {"folder", [&] { fs::create_directory(file); }, "a folder"},
        {"pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "not a regular file"},
        {"endless", [&] { fs::create_symlink("/dev/zero", file); }, "not a regular file"},
        {"too large",
         [&] {
             ASSERT_TRUE(engine::Files::Write(file, std::string(engine::Files::kMaxDataFileSize + 1, ' ')));
         },
         "larger than 8 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Frees the name for this case. The folder case leaves a folder there and the endless case
        // a link, of which remove_all deletes the link and not the target.
        fs::remove_all(file.string() + ".bad");
        c.make();
        engine::LogCapture log;
        EXPECT_FALSE(engine::Files::ReadRecord(file, "starting afresh", parse));
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_EQ(log.Entries()[0].text, file.string() + " is damaged (" + c.problem +
                                             "); starting afresh; the file is kept as " + file.string() +
                                             ".bad");
        // symlink_status looks at the link itself; for the endless case a check that followed it
        // would ask about /dev/zero.
        EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
        EXPECT_TRUE(fs::exists(fs::symlink_status(file.string() + ".bad")));
    }
    ASSERT_TRUE(engine::Files::Write(file, "good"));
    engine::LogCapture log;
    EXPECT_EQ(engine::Files::ReadRecord(file, "starting afresh", parse), "good");
    fs::remove(file);
    // A missing file is no damage: it gives no value and logs nothing.
    EXPECT_FALSE(engine::Files::ReadRecord(file, "starting afresh", parse));
    EXPECT_TRUE(log.Entries().empty());
}

TEST(DataFolderTest, DefaultFollowsXdgThenHome) {
    // The text is copied because setenv may invalidate the pointer, which later serves only to
    // tell an unset variable from an empty one.
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string saved = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(engine::DataFolder::Default("stonetower"), std::filesystem::path("/tmp/xdg-test/stonetower"));
    // A relative path in this variable does not count, so the default falls back to .local/share
    // under HOME.
    setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(engine::DataFolder::Default("stonetower"),
              std::filesystem::path("/home/player/.local/share/stonetower"));
    if (oldXdg) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
