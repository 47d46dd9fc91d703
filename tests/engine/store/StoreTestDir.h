/*
 * Makes a uniquely named folder under the system's temporary directory that lasts as long as the
 * object.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace rt::test {

// A fresh folder per test, removed afterwards.
class TempDir final {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "railtop-store-XXXXXX").string();
        // mkdtemp writes the final name over the X's, so it needs a modifiable string.
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace rt::test
