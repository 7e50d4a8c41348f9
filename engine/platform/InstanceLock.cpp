#include "engine/platform/InstanceLock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>

#include "engine/platform/Folders.h"

namespace engine {

std::string InstanceLock::FileName() { return Folders::AppFolder() + ".lock"; }

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) close(fd_);
}

InstanceLock::Outcome InstanceLock::Acquire(const std::string& folder, std::string& error) {
    if (fd_ >= 0) return Outcome::Taken;
    const std::string path = Folders::Join(folder, FileName());
    // Close-on-exec: a browser or share helper started by the game must not keep the folder locked.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot make the lock file " + path + ": " + std::strerror(errno);
        return Outcome::Failed;
    }
    int result;
    do {
        result = flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int err = errno;
        close(fd);
        if (err == EWOULDBLOCK) return Outcome::Busy;
        error = "cannot lock " + path + ": " + std::strerror(err);
        return Outcome::Failed;
    }
    fd_ = fd;
    return Outcome::Taken;
}

}  // namespace engine
