#pragma once

#include <filesystem>
#include <string>

namespace support {

// The file system's path for `utf8`, the text the score log's paths are kept in. On Windows a
// plain string would be read byte by byte, whatever the code page, so that a name outside ASCII
// would name another file.
std::filesystem::path pathOf(const std::string& utf8);

// A fresh directory under the system's temporary folder, removed with all it holds.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // `name` inside the directory, joined with the system's separator.
    std::string file(const std::string& name) const;

private:
    std::string path_;
};

// The whole content of a file, or nothing when it cannot be read. Paths are UTF-8.
std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);

} // namespace support
