#pragma once

#include <filesystem>
#include <string>

namespace murvex::test {

// A fresh folder under the system's temporary folder, removed with everything in it
// when the object goes out of scope.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "murvex-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // The folder as the program writes paths: GBK bytes (ASCII here) with a trailing '/'.
    std::string dir() const { return m_path.string() + "/"; }

private:
    std::filesystem::path m_path;
};

// Whole file as bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);
// Writes bytes as they are, creating the parent folders.
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace murvex::test
