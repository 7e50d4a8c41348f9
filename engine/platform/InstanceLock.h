#pragma once

#include <string>

namespace engine {

// One running game per data folder: an advisory lock (flock) on a file in the folder, held for the
// life of this object. The system drops it when the process ends, however it ends, so a killed game
// never leaves a stale lock behind.
class InstanceLock {
public:
    enum class Outcome {
        Taken,
        // Another process holds the folder.
        Busy,
        // No lock file can be made or locked there (error says why); the caller may go on without it.
        Failed,
    };

    // "<application folder>.lock" (Folders::SetAppFolder).
    static std::string FileName();

    InstanceLock() = default;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

    // Takes the lock of the folder (which must exist), without waiting.
    Outcome Acquire(const std::string& folder, std::string& error);
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace engine
