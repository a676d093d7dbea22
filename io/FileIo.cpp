/*
 * Wraps POSIX descriptors in an owning type and builds whole-buffer reads and writes on it. Both
 * open functions check the descriptor they have just opened and hand it over only on success, so a
 * failed open leaves the caller's out value as it was. Reads carry their own offset, while writes
 * go on from the descriptor's current position.
 */
#include "io/FileIo.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    // Without this test, moving an object onto itself would close the descriptor it is about to
    // keep.
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.Release();
    }
    return *this;
}

FileDescriptor::~FileDescriptor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// Gives up ownership: the caller must close the result, and the destructor then finds -1 and
// closes nothing.
int FileDescriptor::Release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

namespace {

// O_NONBLOCK keeps a FIFO at the path from stalling the open; it has no
// effect on the regular files we accept.
FileDescriptor OpenRaw(const std::string& path, int flags)
{
    return FileDescriptor(::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0644));
}

ResourceResult RequireRegular(const FileDescriptor& file, const std::string& path, struct stat& st)
{
    // Examines the open descriptor, not the path, so the answer is about the very file that will
    // be used even if the path is renamed meanwhile.
    if (::fstat(file.Get(), &st) != 0)
        return ResourceResult::FromErrno(errno, "cannot examine " + path);
    if (!S_ISREG(st.st_mode))
        return ResourceResult::Failure(ResourceError::NotRegularFile, path + " is not a regular file");
    return ResourceResult::Success();
}

} // namespace

ResourceResult OpenForReading(const std::string& path, ReadableFile& out)
{
    FileDescriptor file = OpenRaw(path, O_RDONLY);
    if (file.Get() < 0)
        return ResourceResult::FromErrno(errno, "cannot open " + path);
    struct stat st {};
    if (auto r = RequireRegular(file, path, st); !r.Ok())
        return r;
    out.File = std::move(file);
    out.Size = static_cast<std::int64_t>(st.st_size);
    return ResourceResult::Success();
}

ResourceResult ReadExactly(const ReadableFile& file, std::int64_t offset, std::span<std::uint8_t> buffer,
                           const std::string& path)
{
    // One pread may return less than asked. For 100 bytes at offset 40, a first result of 60
    // leaves done at 60, and the next call asks for 40 bytes at offset 100.
    std::size_t done = 0;
    while (done < buffer.size()) {
        const ssize_t n = ::pread(file.File.Get(), buffer.data() + done, buffer.size() - done,
                                  static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return ResourceResult::FromErrno(errno, "cannot read " + path);
        // Zero means end of file here, because the loop never asks for zero bytes; going on would
        // repeat forever.
        if (n == 0)
            return ResourceResult::Failure(ResourceError::EntryPastEnd,
                                           path + " ended before the data that was expected");
        done += static_cast<std::size_t>(n);
    }
    return ResourceResult::Success();
}

ResourceResult OpenForWriting(const std::string& path, FileDescriptor& out)
{
    // O_TRUNC is left out on purpose: it would empty the file before its type is known.
    FileDescriptor file = OpenRaw(path, O_WRONLY | O_CREAT | O_NOFOLLOW);
    if (file.Get() < 0) {
        // Kept at once, since building the message strings may change errno.
        const int e = errno;
        if (e == ELOOP)
            return ResourceResult::Failure(ResourceError::NotRegularFile,
                                           path + " is a symbolic link; it is not written through");
        return ResourceResult::FromErrno(e, "cannot create " + path);
    }
    struct stat st {};
    if (auto r = RequireRegular(file, path, st); !r.Ok())
        return r;
    // Cut only after the checks, so nothing but a regular file is changed.
    if (::ftruncate(file.Get(), 0) != 0)
        return ResourceResult::FromErrno(errno, "cannot truncate " + path);
    out = std::move(file);
    return ResourceResult::Success();
}

ResourceResult WriteAll(const FileDescriptor& file, std::span<const std::uint8_t> data, const std::string& path)
{
    // Like ReadExactly, this resumes after a short count, but the descriptor's own position moves
    // along with done.
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(file.Get(), data.data() + done, data.size() - done);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n < 0)
            return ResourceResult::FromErrno(errno, "cannot write " + path);
        done += static_cast<std::size_t>(n);
    }
    return ResourceResult::Success();
}

ResourceResult WriteWholeFile(const std::string& path, std::span<const std::uint8_t> data)
{
    FileDescriptor file;
    if (auto r = OpenForWriting(path, file); !r.Ok())
        return r;
    if (auto r = WriteAll(file, data, path); !r.Ok())
        return r;
    // Closed by hand because close can report a late write error, which the destructor would drop.
    // Release comes first, so the destructor cannot close the same number again.
    if (::close(file.Release()) != 0)
        return ResourceResult::FromErrno(errno, "cannot close " + path);
    return ResourceResult::Success();
}

} // namespace corvane
