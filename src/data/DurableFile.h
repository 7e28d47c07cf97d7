#pragma once
// The one writer of every file the game writes, and the rules for reading them back.
//
// Saving X: the bytes go to X.tmp in the same folder (every byte, through short writes and
// EINTR), X.tmp is flushed, closed and checked, renamed over X, and the folder is flushed.
// Only then does save() return true. When a step fails the temporary file is removed, X
// keeps its old bytes, the failure is logged and false is returned; the caller keeps its
// state in memory and simply saves again next time.
//
// Loading X (the caller says what "valid" means):
//   - X valid: a stale X.tmp is removed; with `refreshBackup` X is copied to X.bak.
//   - X missing or not valid, X.tmp valid: X.tmp is promoted to X.
//   - neither: X.bak, when valid, is used and written back as X.
// A file that exists but is not valid is never deleted: it is moved aside as
// X.corrupt-<time> (the newest three are kept) with a log line. An unfinished X.tmp is
// removed, since the save that wrote it never completed.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {
class Log;
}

namespace data {

class FileSystem;

using FileValidator = std::function<bool(std::string_view bytes)>;

enum class LoadSource { None, Primary, Temporary, Backup };

struct LoadResult {
    LoadSource source = LoadSource::None;
    std::string bytes;
    bool found() const { return source != LoadSource::None; }
};

class DurableFile {
public:
    static constexpr int KeptCorruptCopies = 3;

    DurableFile(FileSystem& fs, platform::Log& log) : fs_(fs), log_(log) {}

    bool save(const std::filesystem::path& path, std::string_view bytes);
    LoadResult load(const std::filesystem::path& path, const FileValidator& valid, bool refreshBackup);

    static std::filesystem::path tmpPath(const std::filesystem::path& path);
    static std::filesystem::path backupPath(const std::filesystem::path& path);
    // "<name>.corrupt-" prefix of the set-aside copies of `path`.
    static std::string corruptPrefix(const std::filesystem::path& path);

private:
    bool writeTmp(const std::string& tmp, std::string_view bytes, std::string& failedStep, int& error);
    void moveAside(const std::filesystem::path& bad, const std::filesystem::path& family, const char* why);
    void pruneCorrupt(const std::filesystem::path& family);
    void writeBackup(const std::filesystem::path& path, std::string_view bytes, const FileValidator& valid);
    void removeStale(const std::filesystem::path& tmp, const char* why);

    FileSystem& fs_;
    platform::Log& log_;
};

}  // namespace data
