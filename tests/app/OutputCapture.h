#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace quarlin::test {

// A temporary file standing in for standard output, so a test sees the exact
// bytes a run printed. Removed when the capture goes.
//
// Named at random in the system's temporary folder rather than made by
// tmpfile: the Windows C runtime's tmpfile names its files from a counter of
// its own process, so test programs run in parallel took the same file.
class OutputCapture {
public:
    OutputCapture() {
        std::random_device random;
        for (int attempt = 0; attempt < 100 && file_ == nullptr; ++attempt) {
            path_ = std::filesystem::temp_directory_path() /
                    ("quarlin-capture-" + std::to_string(random()) + "-" + std::to_string(random()));
            if (!std::filesystem::exists(path_)) file_ = std::fopen(path_.string().c_str(), "w+b");
        }
        if (file_ == nullptr) {
            std::fputs("OutputCapture: no temporary file could be made\n", stderr);
            std::abort();
        }
    }
    ~OutputCapture() {
        std::fclose(file_);
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;

    std::FILE* file() const { return file_; }

    // Everything written so far; later writes still append.
    std::string text() const {
        std::string bytes;
        std::fflush(file_);
        std::rewind(file_);
        char chunk[4096];
        std::size_t count = 0;
        while ((count = std::fread(chunk, 1, sizeof chunk, file_)) > 0) bytes.append(chunk, count);
        std::fseek(file_, 0, SEEK_END);
        return bytes;
    }

private:
    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
};

}  // namespace quarlin::test
