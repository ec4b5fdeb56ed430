#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace support {

namespace fs = std::filesystem;

fs::path pathOf(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

namespace {

std::string utf8Of(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace

TempDir::TempDir() {
    const fs::path base = fs::temp_directory_path();
    std::random_device entropy;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = base / ("keywright-" + std::to_string(entropy()));
        std::error_code error;
        if (fs::create_directory(candidate, error)) { // false where the name is taken
            path_ = utf8Of(candidate);
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary directory");
}

TempDir::~TempDir() {
    // A test may have taken away the rights (POSIX) or set the read-only attribute (Windows)
    // that removing needs.
    std::error_code ignored;
    const auto allow = [&](const fs::path& path) {
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
    };
    const fs::path path = pathOf(path_);
    allow(path);
    for (fs::recursive_directory_iterator entry(path, ignored), end; entry != end;
         entry.increment(ignored))
        allow(entry->path());
    fs::remove_all(path, ignored);
}

std::string TempDir::file(const std::string& name) const {
    return utf8Of(pathOf(path_) / pathOf(name));
}

std::string readBytes(const std::string& path) {
    std::ifstream in(pathOf(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(pathOf(path), std::ios::binary | std::ios::trunc);
    out << bytes;
}

} // namespace support
