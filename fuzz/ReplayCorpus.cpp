// A main for a fuzz target without libFuzzer: feeds every file of the folders
// named on the command line to LLVMFuzzerTestOneInput once, in name order, as
// c-ares replays its fuzz inputs. Linked with each target's source, this makes
// the checked-in corpus an ordinary test: a target reports a finding by
// aborting (or through the sanitizers, in the sanitize build), so an input
// that fuzzing found, once added to the corpus, fails ctest until it is fixed.
//
//   decoder_corpus_replay FOLDER...

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// The regular files of folder, sorted; false when it cannot be listed.
bool filesIn(const std::filesystem::path& folder, std::vector<std::filesystem::path>& files) {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->is_regular_file()) files.push_back(entry->path());
    }
    std::sort(files.begin(), files.end());
    return !error;
}

// One input, in a buffer of exactly its size, so that AddressSanitizer catches
// a read past its end as libFuzzer's own buffers would.
bool replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::unique_ptr<std::uint8_t[]> data(new std::uint8_t[bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), data.get());

    // Named first, so that the input that aborts is the last line shown.
    std::printf("%s (%zu octets)\n", file.string().c_str(), bytes.size());
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(data.get(), bytes.size());
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fputs("usage: CORPUS_REPLAY FOLDER...\n", stderr);
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        std::vector<std::filesystem::path> files;
        if (!filesIn(argv[i], files)) {
            std::fprintf(stderr, "cannot list %s\n", argv[i]);
            return 1;
        }
        // An empty or mistyped folder would otherwise pass without a test.
        if (files.empty()) {
            std::fprintf(stderr, "no inputs in %s\n", argv[i]);
            return 1;
        }
        for (const std::filesystem::path& file : files) {
            if (!replay(file)) {
                std::fprintf(stderr, "cannot read %s\n", file.string().c_str());
                return 1;
            }
        }
        std::printf("%zu inputs of %s replayed\n", files.size(), argv[i]);
    }
    return 0;
}
