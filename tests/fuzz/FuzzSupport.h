#pragma once
// Shared by the fuzz targets: one temporary folder per run (removed at exit) and a file
// system that skips the flushes, so that runs stay fast and never write elsewhere.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/FileSystem.h"

namespace fuzzsupport {

class NoFlushFileSystem : public data::PosixFileSystem {
public:
    int fsync(int) override { return 0; }
    int fsyncDir(const std::string&) override { return 0; }
};

inline const std::filesystem::path& scratchDir() {
    static std::filesystem::path dir = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "pelomira-fuzz-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratchDir(), ec);
        });
        return std::filesystem::path(tmpl);
    }();
    return dir;
}

inline void check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace fuzzsupport
