#pragma once

#include <string>

namespace engine {

// Why the settings store cannot save right now, in the player's words and in SQLite's.
class StorageProblem {
public:
    enum class Cause {
        None,
        DiskFull,
        IoError,
        PermissionDenied,
        Locked,
        ReadOnlyFile,
        ReadOnlyFolder,
        NewerFormat,
        OtherOwner,
        OutOfMemory,
        Damaged,
    };

    StorageProblem() = default;
    // valuesRead: whether the session could still read what the file holds.
    StorageProblem(Cause cause, bool valuesRead, std::string detail);

    Cause cause() const { return cause_; }
    bool Any() const { return cause_ != Cause::None; }
    bool valuesRead() const { return valuesRead_; }
    // SQLite's message with the system's error, for stderr and traces.
    const std::string& detail() const { return detail_; }
    // For the player, e.g. "Progress can't be saved: the disk is full"; empty when there is no problem.
    const std::string& notice() const { return notice_; }

    // "the disk is full", "the save file is locked by another program", ...
    static const char* Phrase(Cause cause);
    // Sorts a failed SQLite call; path is the database file, whose header, owner and folder tell the
    // cases SQLite's codes do not.
    static Cause Classify(int code, int systemErrno, const std::string& path);

private:
    Cause cause_ = Cause::None;
    bool valuesRead_ = true;
    std::string detail_;
    std::string notice_;
};

}  // namespace engine
