#pragma once

#include <filesystem>
#include <string>
#include <unistd.h>

namespace bench {

// A directory of the run's own for the logs it makes, made on first use and removed with all
// it holds when the run ends.
inline const std::string& benchDirectory() {
    struct Directory {
        Directory() {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "keywright-bench-XXXXXX").string();
            path = ::mkdtemp(pattern.data());
        }
        ~Directory() { std::filesystem::remove_all(path); }
        std::string path;
    };
    static const Directory directory;
    return directory.path;
}

} // namespace bench
