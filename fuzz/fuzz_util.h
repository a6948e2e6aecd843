#pragma once
// What the fuzz targets share: a private scratch folder for readers that
// take a path (in memory when /dev/shm is there, so the many writes of a
// run never reach a disk), and a finding that stops the run.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace zk_fuzz {

// A fault the sanitizers cannot see (a broken promise of the reader): the
// run stops here and libFuzzer keeps the input.
[[noreturn]] inline void Finding(const char* what) {
    std::fprintf(stderr, "finding: %s\n", what);
    std::abort();
}

// One folder per process, removed at exit; parallel runs never share one.
inline const std::string& Scratch() {
    static const std::string dir = [] {
        std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : std::filesystem::temp_directory_path().string();
        std::string pattern = base + "/zelkor-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) Finding("no scratch folder");
        static std::string keep = pattern;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(keep, ec);
        });
        return pattern;
    }();
    return dir;
}

inline std::string WriteScratch(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string path = Scratch() + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) Finding("cannot write the scratch file");
    if (size && std::fwrite(data, 1, size, f) != size) Finding("cannot write the scratch file");
    std::fclose(f);
    return path;
}

}  // namespace zk_fuzz
