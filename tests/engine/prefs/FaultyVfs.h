#pragma once

#include <sqlite3.h>

#include <string>

// An SQLite file system over the default one that fails chosen operations, the way SQLite's own tests
// meet full disks and locked files: while it lives it is the default, so a store opened meanwhile goes
// through it. One at a time.
class FaultyVfs {
public:
    enum class Op { Open, Read, Write, Sync, Lock, ShmMap };

    FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;
    ~FaultyVfs();

    // From now on every `op` on a file whose name ends in `suffix` ("" for any file) answers `code`,
    // with `systemErrno` as the system's error; Opens of the main file only when `suffix` says so.
    void Fail(Op op, int code, int systemErrno = 0, const std::string& suffix = "");
    // The cause has gone away.
    void Heal() {
        failing_ = false;
        lastErrno_ = 0;
    }
    int failures() const { return failures_; }

    // For the wrapped file methods.
    static FaultyVfs* Active() { return active_; }
    // The code to answer for `op` on the named file, or SQLITE_OK; counts the failures it hands out.
    int Check(Op op, const char* fileName);
    int lastErrno() const { return lastErrno_; }
    sqlite3_vfs* real() const { return real_; }

private:
    sqlite3_vfs vfs_{};
    sqlite3_vfs* real_ = nullptr;
    bool failing_ = false;
    Op op_ = Op::Open;
    int code_ = SQLITE_OK;
    int errno_ = 0;
    std::string suffix_;
    int failures_ = 0;
    int lastErrno_ = 0;

    static inline FaultyVfs* active_ = nullptr;
};
