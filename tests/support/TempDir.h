#pragma once

#include <string>

namespace support {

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

// The whole content of a file, or nothing when it cannot be read.
std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);

} // namespace support
