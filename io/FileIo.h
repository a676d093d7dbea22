#pragma once
// Plain POSIX file access for the archive and the resource files. Targets
// are opened so that a symbolic link planted at the path is never followed
// and only a regular file is ever written.

#include "io/ResourceResult.h"

#include <cstdint>
#include <span>
#include <string>

namespace corvane {

class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.Release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    ~FileDescriptor();

    int Get() const { return fd_; }
    int Release();

private:
    int fd_ = -1;
};

struct ReadableFile {
    FileDescriptor File;
    std::int64_t Size = 0;
};

// Opens a regular file for reading and tells its size.
ResourceResult OpenForReading(const std::string& path, ReadableFile& out);

// Reads exactly buffer.size() bytes from offset; a file that ends early fails.
ResourceResult ReadExactly(const ReadableFile& file, std::int64_t offset, std::span<std::uint8_t> buffer,
                           const std::string& path);

// Creates path, or cuts an existing regular file at path to length 0, without
// following a symbolic link at the last component.
ResourceResult OpenForWriting(const std::string& path, FileDescriptor& out);

ResourceResult WriteAll(const FileDescriptor& file, std::span<const std::uint8_t> data, const std::string& path);

// OpenForWriting, WriteAll, close.
ResourceResult WriteWholeFile(const std::string& path, std::span<const std::uint8_t> data);

} // namespace corvane
