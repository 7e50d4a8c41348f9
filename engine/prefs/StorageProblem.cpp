#include "engine/prefs/StorageProblem.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

namespace engine {

namespace {

// Whether SQLite can work at all right now: a database in memory answers a query.
bool MemoryIsFine() {
    sqlite3* db = nullptr;
    const bool fine = sqlite3_open(":memory:", &db) == SQLITE_OK &&
                      sqlite3_exec(db, "CREATE TABLE t(x); INSERT INTO t VALUES(1);", nullptr, nullptr,
                                   nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return fine;
}

std::string FolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

// An SQLite header whose read or write version is above 2: a newer SQLite wrote it. Such a file is
// whole; this SQLite just may not write (or read) it.
bool HeaderIsNewer(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char header[20] = {};
    if (!in.read(header, sizeof header)) return false;
    return std::memcmp(header, "SQLite format 3", 16) == 0 &&
           (static_cast<unsigned char>(header[18]) > 2 || static_cast<unsigned char>(header[19]) > 2);
}

// No permission: whose file it is and which part refuses tell the player what to fix.
StorageProblem::Cause AccessCause(const std::string& path) {
    struct stat file {};
    if (::stat(path.c_str(), &file) == 0) {
        if (file.st_uid != ::geteuid() && ::geteuid() != 0) return StorageProblem::Cause::OtherOwner;
        if (::access(path.c_str(), R_OK) == 0 && ::access(path.c_str(), W_OK) != 0)
            return StorageProblem::Cause::ReadOnlyFile;
    }
    if (::access(FolderOf(path).c_str(), W_OK) != 0) return StorageProblem::Cause::ReadOnlyFolder;
    return StorageProblem::Cause::PermissionDenied;
}

// SQLite reports a full disk met while sizing its shared-memory file as an I/O error, and the error
// number is often gone by then: the free space tells, and so does a file size limit on the process
// (ulimit -f), which leaves no room in the same way.
bool FolderIsFull(const std::string& path) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) return true;
    struct statvfs disk {};
    if (::statvfs(FolderOf(path).c_str(), &disk) != 0) return false;
    return static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize < 64 * 1024;
}

}  // namespace

StorageProblem::StorageProblem(Cause cause, bool valuesRead, std::string detail)
    : cause_(cause), valuesRead_(valuesRead), detail_(std::move(detail)) {
    if (cause_ == Cause::None) return;
    notice_ = std::string(valuesRead_ ? "Progress can't be saved: " : "Saved progress can't be read: ") +
              Phrase(cause_);
}

const char* StorageProblem::Phrase(Cause cause) {
    switch (cause) {
        case Cause::None:
            return "";
        case Cause::DiskFull:
            return "the disk is full";
        case Cause::IoError:
            return "the disk reported an error";
        case Cause::PermissionDenied:
            return "permission to the save file was denied";
        case Cause::Locked:
            return "the save file is locked by another program";
        case Cause::ReadOnlyFile:
            return "the save file is read-only";
        case Cause::ReadOnlyFolder:
            return "the save folder is read-only";
        case Cause::NewerFormat:
            return "the save file is in a newer format";
        case Cause::OtherOwner:
            return "the save file belongs to another user";
        case Cause::OutOfMemory:
            return "the computer is out of memory";
        case Cause::Damaged:
            return "the save file is damaged";
    }
    return "";
}

StorageProblem::Cause StorageProblem::Classify(int code, int systemErrno, const std::string& path) {
    if (HeaderIsNewer(path)) return Cause::NewerFormat;
    switch (systemErrno) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return Cause::DiskFull;
        case EROFS:
            return Cause::ReadOnlyFolder;
        default:
            break;
    }
    switch (code & 0xff) {
        case SQLITE_FULL:
            return Cause::DiskFull;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Cause::Locked;
        case SQLITE_NOMEM:
            // A damaged file can make SQLite ask for absurd amounts of memory on every try; out of
            // memory it is only when memory is short for everything.
            return MemoryIsFine() ? Cause::Damaged : Cause::OutOfMemory;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_ERROR:  // a table of our name that is not ours
        case SQLITE_FORMAT:
        case SQLITE_SCHEMA:
        case SQLITE_MISMATCH:
        case SQLITE_CONSTRAINT:
        case SQLITE_TOOBIG:
            return Cause::Damaged;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_CANTOPEN:
            return AccessCause(path);
        default:
            if (systemErrno == EACCES || systemErrno == EPERM) return AccessCause(path);
            return systemErrno == 0 && FolderIsFull(path) ? Cause::DiskFull : Cause::IoError;
    }
}

}  // namespace engine
