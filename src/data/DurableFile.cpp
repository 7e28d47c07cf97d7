#include "data/DurableFile.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <vector>

#include "data/FileSystem.h"
#include "platform/Log.h"

namespace data {

namespace fs = std::filesystem;

namespace {

std::string errorText(int negErrno) { return std::strerror(-negErrno); }

std::string folderOf(const fs::path& path) {
    fs::path dir = path.parent_path();
    return dir.empty() ? std::string(".") : dir.string();
}

// Sortable time stamp with microseconds, so names sort by age.
std::string timeStamp(int64_t micros) {
    std::time_t seconds = static_cast<std::time_t>(micros / 1000000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d-%06lld", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<long long>(micros % 1000000));
    return text;
}

}  // namespace

fs::path DurableFile::tmpPath(const fs::path& path) { return fs::path(path.string() + ".tmp"); }

fs::path DurableFile::backupPath(const fs::path& path) { return fs::path(path.string() + ".bak"); }

std::string DurableFile::corruptPrefix(const fs::path& path) { return path.filename().string() + ".corrupt-"; }

bool DurableFile::writeTmp(const std::string& tmp, std::string_view bytes, std::string& failedStep, int& error) {
    int fd;
    do {
        fd = fs_.open(tmp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    } while (fd == -EINTR);
    if (fd < 0) {
        failedStep = "open";
        error = fd;
        return false;
    }
    auto fail = [&](const char* step, int rc) {
        failedStep = step;
        error = rc;
        fs_.close(fd);
        return false;
    };
    size_t done = 0;
    while (done < bytes.size()) {
        long n = fs_.write(fd, bytes.data() + done, bytes.size() - done);
        if (n == -EINTR) continue;
        if (n < 0) return fail("write", static_cast<int>(n));
        if (n == 0) return fail("write", -EIO);  // no progress: give up rather than spin
        done += static_cast<size_t>(n);
    }
    int rc;
    do {
        rc = fs_.fsync(fd);
    } while (rc == -EINTR);
    if (rc != 0) return fail("fsync", rc);
    // The descriptor is gone after close() whatever it returns, so no retry here.
    rc = fs_.close(fd);
    if (rc != 0) {
        failedStep = "close";
        error = rc;
        return false;
    }
    return true;
}

bool DurableFile::save(const fs::path& path, std::string_view bytes) {
    const std::string target = path.string();
    const std::string tmp = tmpPath(path).string();
    std::string step;
    int error = 0;
    bool ok = writeTmp(tmp, bytes, step, error);
    if (ok) {
        error = fs_.rename(tmp, target);
        if (error != 0) {
            step = "rename";
            ok = false;
        }
    }
    if (!ok) {
        fs_.remove(tmp);
        log_.line("save " + target + " failed at " + step + ": " + errorText(error) + "; old file kept");
        return false;
    }
    error = fs_.fsyncDir(folderOf(path));
    if (error != 0) {
        // The new file is in place but may not survive a power cut; the next save tries again.
        log_.line("save " + target + ": flushing the folder failed: " + errorText(error));
        return false;
    }
    return true;
}

void DurableFile::removeStale(const fs::path& tmp, const char* why) {
    if (fs_.remove(tmp.string()) == 0) log_.line("removed " + std::string(why) + " " + tmp.string());
}

void DurableFile::pruneCorrupt(const fs::path& family) {
    const std::string prefix = corruptPrefix(family);
    std::vector<std::string> copies;
    for (auto& name : fs_.listDir(folderOf(family)))
        if (name.rfind(prefix, 0) == 0) copies.push_back(name);
    if (copies.size() <= static_cast<size_t>(KeptCorruptCopies)) return;
    std::sort(copies.begin(), copies.end());
    for (size_t i = 0; i + KeptCorruptCopies < copies.size(); ++i)
        fs_.remove((fs::path(folderOf(family)) / copies[i]).string());
}

void DurableFile::moveAside(const fs::path& bad, const fs::path& family, const char* why) {
    const fs::path dir = folderOf(family);
    const std::string prefix = corruptPrefix(family);
    std::vector<std::string> existing = fs_.listDir(dir.string());
    int64_t micros = std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // Names must be unique and keep their order even for several copies within a microsecond.
    std::string name;
    do {
        name = prefix + timeStamp(micros++);
    } while (std::find(existing.begin(), existing.end(), name) != existing.end());
    const fs::path aside = dir / name;
    int rc = fs_.rename(bad.string(), aside.string());
    if (rc != 0) {
        log_.line(bad.string() + " is " + why + " and could not be moved aside: " + errorText(rc));
        return;
    }
    fs_.fsyncDir(dir.string());
    log_.line(bad.string() + " is " + why + "; moved aside as " + aside.filename().string());
    pruneCorrupt(family);
}

void DurableFile::writeBackup(const fs::path& path, std::string_view bytes, const FileValidator& valid) {
    const fs::path bak = backupPath(path);
    std::string old;
    int rc = fs_.readFile(bak.string(), old);
    if (rc == 0 && old == bytes) return;
    // Even a bad backup is evidence: it is set aside, not overwritten.
    if (rc != -ENOENT && !(rc == 0 && valid(old))) moveAside(bak, path, rc == 0 ? "not valid" : "unreadable");
    save(bak, bytes);
}

LoadResult DurableFile::load(const fs::path& path, const FileValidator& valid, bool refreshBackup) {
    const fs::path tmp = tmpPath(path);
    const fs::path bak = backupPath(path);
    LoadResult result;
    // A copy of X.bak that was being written when the game stopped.
    removeStale(tmpPath(bak), "unfinished backup");

    std::string bytes;
    int rc = fs_.readFile(path.string(), bytes);
    if (rc == 0 && valid(bytes)) {
        removeStale(tmp, "stale");
        if (refreshBackup) writeBackup(path, bytes, valid);
        result.source = LoadSource::Primary;
        result.bytes = std::move(bytes);
        return result;
    }
    if (rc != -ENOENT) moveAside(path, path, rc == 0 ? "not valid" : "unreadable");

    rc = fs_.readFile(tmp.string(), bytes);
    if (rc == 0 && valid(bytes)) {
        int moved = fs_.rename(tmp.string(), path.string());
        if (moved == 0) {
            fs_.fsyncDir(folderOf(path));
            log_.line("promoted " + tmp.string() + " to " + path.filename().string());
            if (refreshBackup) writeBackup(path, bytes, valid);
        } else {
            log_.line("could not promote " + tmp.string() + ": " + errorText(moved));
        }
        result.source = LoadSource::Temporary;
        result.bytes = std::move(bytes);
        return result;
    }
    if (rc != -ENOENT) removeStale(tmp, "unfinished save");

    rc = fs_.readFile(bak.string(), bytes);
    if (rc == 0 && valid(bytes)) {
        log_.line("restored " + path.filename().string() + " from " + bak.filename().string());
        save(path, bytes);
        result.source = LoadSource::Backup;
        result.bytes = std::move(bytes);
        return result;
    }
    if (rc != -ENOENT) moveAside(bak, path, rc == 0 ? "not valid" : "unreadable");
    return result;
}

}  // namespace data
