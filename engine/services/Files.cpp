/*
 * Reads whole files under a size cap and replaces files in one step, so that a failed write leaves
 * the old content readable. Reading opens the file first and judges the open descriptor, so the
 * checks and the bytes concern the same file. Both public writes end in WriteWithMode and differ
 * only in the permissions they pass. Failures are explained from errno, which has to be turned
 * into text before another system call changes it. The one state kept between calls is the pending
 * test fault, which the next write uses up.
 */
#include "engine/services/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>
#include <system_error>

#include "engine/services/FileCalls.h"
#include "engine/services/Format.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

// An engaged zero is not the same as no value: zero makes the next write fail before its first
// byte, no value lets it run normally.
std::optional<std::size_t>& WriteFault() {
    static std::optional<std::size_t> fault;
    return fault;
}

std::string SystemReason() {
    return std::strerror(errno);
}

// Whole multiples of 1048576 print in MiB: 8388608 gives "8 MiB", while 1000 gives "1000 bytes".
std::string SizeText(std::size_t bytes) {
    return bytes % (std::size_t{1} << 20) == 0 ? Format("{0} MiB", bytes >> 20) : Format("{0} bytes", bytes);
}

// Builds a fresh result, so text gathered before a failure is dropped and never reaches the
// caller.
FileRead Refused(std::string problem) {
    FileRead read;
    read.status = FileRead::Status::Refused;
    read.problem = std::move(problem);
    return read;
}

// Closes on every path out; the result of the close matters only after a write.
class FileDescriptor {
  public:
    // Takes ownership of the descriptor. A negative one, from a failed open, is accepted and never
    // closed by the destructor.
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) FileCalls::Current().close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd_; }
    // The member is cleared before the close, so the destructor cannot close the same number
    // again, even when this close fails; by then the number may belong to another file.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return FileCalls::Current().close(fd) == 0;
    }

  private:
    int fd_;
};

// A write may take fewer bytes than offered, so the loop goes on from where it stopped: of 10
// bytes with 4 taken, the next call offers 6 from offset 4. Empty content succeeds without a call.
bool WriteAllTo(int fd, std::string_view content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = FileCalls::Current().write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            // An interrupted call wrote nothing, so the same range is offered again.
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A bare name such as "a.json" has an empty parent path, which cannot be opened as a folder, so
// the current folder stands in.
std::filesystem::path FolderOf(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// A rename or removal is only on the disk once the folder that lists it is.
bool SyncFolder(const std::filesystem::path& folder) {
    const FileCalls& calls = FileCalls::Current();
    FileDescriptor fd(calls.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (fd.Get() < 0) return false;
    if (calls.fsync(fd.Get()) != 0) return false;
    return fd.Close();
}

// A name no earlier write can have left behind, so a link or file planted at a known name is never
// written through.
std::filesystem::path TemporaryName(const std::filesystem::path& path) {
    std::random_device source;
    const std::uint64_t draw = (std::uint64_t{source()} << 32) | source();
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string suffix = ".tmp-";
    // Four bits per digit, highest first, with shifts 60, 56 and so on down to 0: sixteen digits,
    // leading zeros included.
    for (int shift = 60; shift >= 0; shift -= 4)
        suffix += kDigits[(draw >> shift) & 0xF];
    // The suffix goes on the full path, which keeps the temporary file in the target's folder; a
    // rename cannot cross file systems.
    return path.string() + suffix;
}

}  // namespace

FileRead Files::ReadFile(const std::filesystem::path& path, std::size_t maxBytes) {
    const FileCalls& calls = FileCalls::Current();
    // Non-blocking, so that opening a named pipe returns at once; it is refused below.
    FileDescriptor fd(calls.open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0));
    if (fd.Get() < 0) {
        // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist
        // either. A default FileRead has the status Missing.
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return Refused(SystemReason());
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) return Refused(SystemReason());
    if (S_ISDIR(info.st_mode)) return Refused("a folder");
    if (!S_ISREG(info.st_mode)) return Refused("not a regular file");
    if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        return Refused("larger than " + SizeText(maxBytes));

    FileRead read;
    read.status = FileRead::Status::Read;
    read.text.reserve(static_cast<std::size_t>(info.st_size));
    std::array<char, 64 * 1024> chunk;
    // Reads up to the end of the file rather than the measured size, which may be out of date. The
    // limit is tested before each append, so the text never exceeds maxBytes; a file of exactly
    // maxBytes is accepted.
    for (;;) {
        const ssize_t n = calls.read(fd.Get(), chunk.data(), chunk.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return Refused(SystemReason());
        }
        if (n == 0) break;
        // The file may have grown since it was measured.
        if (read.text.size() + static_cast<std::size_t>(n) > maxBytes)
            return Refused("larger than " + SizeText(maxBytes));
        read.text.append(chunk.data(), static_cast<std::size_t>(n));
    }
    return read;
}

// Missing passes through unchanged, which lets ReadRecord stay silent about it while an empty file
// is handled as damaged.
FileRead Files::ReadData(const std::filesystem::path& path) {
    FileRead read = ReadFile(path, kMaxDataFileSize);
    if (read.IsRead() && read.text.empty()) return Refused("empty");
    return read;
}

// A missing file and a refused one look the same to the caller; an empty file gives an empty
// string, not nullopt.
std::optional<std::string> Files::Read(const std::filesystem::path& path) {
    FileRead read = ReadFile(path);
    if (!read.IsRead()) return std::nullopt;
    return std::move(read.text);
}

bool Files::Write(const std::filesystem::path& path, std::string_view content) {
    return WriteWithMode(path, content, 0644);
}

bool Files::WritePrivate(const std::filesystem::path& path, std::string_view content) {
    return WriteWithMode(path, content, 0600);
}

// Until the rename, only the temporary file is touched, so each earlier failure leaves the target
// as it was.
bool Files::WriteWithMode(const std::filesystem::path& path, std::string_view content, unsigned mode) {
    const FileCalls& calls = FileCalls::Current();
    const std::filesystem::path folder = FolderOf(path);
    std::error_code ec;
    // The error is not checked here: if the folder is not there afterwards, the open below fails
    // and reports it.
    std::filesystem::create_directories(folder, ec);

    std::filesystem::path temp;
    int created = -1;
    // Only a name already taken is worth another draw; any other error ends the loop at once with
    // its errno intact for the message.
    for (int attempt = 0; attempt < 8 && created < 0; ++attempt) {
        temp = TemporaryName(path);
        // The mode is set at creation, so a private file is never open to others, even briefly.
        // The rename carries it to the target, whatever mode the old file had.
        created = calls.open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (created < 0 && errno != EEXIST) break;
    }
    if (created < 0) {
        Log::Error("cannot write " + path.string() + ": " + SystemReason());
        return false;
    }
    FileDescriptor fd(created);
    if (auto& fault = WriteFault(); fault) {
        const std::size_t cut = std::min(*fault, content.size());
        // Cleared before the partial write, so exactly one write is hit and the following one runs
        // normally.
        fault.reset();
        WriteAllTo(fd.Get(), content.substr(0, cut));
        // As after a crash: the half-written temporary file stays, the target is untouched.
        return false;
    }
    // The flush runs only when all bytes were accepted. The reason is taken on the next line,
    // before Close can overwrite errno.
    bool written = WriteAllTo(fd.Get(), content) && calls.fsync(fd.Get()) == 0;
    std::string reason = written ? std::string() : SystemReason();
    // Close runs in either case, but its error is used only when nothing failed earlier, so the
    // first cause is the one logged.
    if (!fd.Close() && written) {
        written = false;
        reason = SystemReason();
    }
    if (!written) {
        Log::Error("cannot write " + path.string() + ": " + reason);
        calls.unlink(temp.c_str());
        return false;
    }
    if (calls.rename(temp.c_str(), path.c_str()) != 0) {
        Log::Error("cannot replace " + path.string() + ": " + SystemReason());
        calls.unlink(temp.c_str());
        return false;
    }
    // The new content is already in place here and the temporary name is gone, so there is nothing
    // to remove; false reports only that the flush failed.
    if (!SyncFolder(folder)) {
        Log::Error("cannot flush the folder of " + path.string() +
                   ", the new content may not survive a power cut: " + SystemReason());
        return false;
    }
    return true;
}

bool Files::Delete(const std::filesystem::path& path) {
    // A failed unlink is not logged, whatever its cause, since a missing file is an ordinary case.
    if (FileCalls::Current().unlink(path.c_str()) != 0) return false;
    if (!SyncFolder(FolderOf(path))) {
        Log::Error("cannot flush the folder of " + path.string() +
                   ", the removal may not survive a power cut: " + SystemReason());
        return false;
    }
    return true;
}

// Follows links, and gives false for a folder or when the lookup itself fails; the error_code
// overload keeps it from throwing.
bool Files::Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool Files::SetAside(const std::filesystem::path& path) {
    const std::string aside = path.string() + ".bad";
    if (FileCalls::Current().rename(path.c_str(), aside.c_str()) != 0) {
        Log::Error("cannot set aside " + path.string() + ": " + SystemReason());
        return false;
    }
    // The result is ignored because the move has already happened.
    SyncFolder(FolderOf(path));
    return true;
}

void Files::Damaged(const std::filesystem::path& path, std::string_view problem, std::string_view instead) {
    Log::Error(
        Format("{0} is damaged ({1}); {2}; the file is kept as {0}.bad", path.string(), problem, instead));
    SetAside(path);
}

void Files::FailNextWriteAfter(std::size_t bytes) {
    WriteFault() = bytes;
}

}  // namespace engine
