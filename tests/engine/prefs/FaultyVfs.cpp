#include "FaultyVfs.h"

#include <cerrno>
#include <cstddef>
#include <cstring>

namespace {

// Our part of an open file, with the real file's part right after it.
struct FaultyFile {
    sqlite3_file base;
    const char* name;
    sqlite3_file* real;
};

constexpr size_t kRealOffset = (sizeof(FaultyFile) + alignof(std::max_align_t) - 1) /
                               alignof(std::max_align_t) * alignof(std::max_align_t);

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<FaultyFile*>(file)->real; }

int Check(FaultyVfs::Op op, sqlite3_file* file) {
    FaultyVfs* vfs = FaultyVfs::Active();
    return vfs ? vfs->Check(op, reinterpret_cast<FaultyFile*>(file)->name) : SQLITE_OK;
}

int Close(sqlite3_file* file) { return Real(file)->pMethods->xClose(Real(file)); }
int Read(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
    if (const int rc = Check(FaultyVfs::Op::Read, file)) return rc;
    return Real(file)->pMethods->xRead(Real(file), out, amount, offset);
}
int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    if (const int rc = Check(FaultyVfs::Op::Write, file)) return rc;
    return Real(file)->pMethods->xWrite(Real(file), data, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    if (const int rc = Check(FaultyVfs::Op::Write, file)) return rc;
    return Real(file)->pMethods->xTruncate(Real(file), size);
}
int Sync(sqlite3_file* file, int flags) {
    if (const int rc = Check(FaultyVfs::Op::Sync, file)) return rc;
    return Real(file)->pMethods->xSync(Real(file), flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return Real(file)->pMethods->xFileSize(Real(file), size);
}
int Lock(sqlite3_file* file, int level) {
    if (const int rc = Check(FaultyVfs::Op::Lock, file)) return rc;
    return Real(file)->pMethods->xLock(Real(file), level);
}
int Unlock(sqlite3_file* file, int level) { return Real(file)->pMethods->xUnlock(Real(file), level); }
int CheckReservedLock(sqlite3_file* file, int* out) {
    return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
    return Real(file)->pMethods->xFileControl(Real(file), op, arg);
}
int SectorSize(sqlite3_file* file) { return Real(file)->pMethods->xSectorSize(Real(file)); }
int DeviceCharacteristics(sqlite3_file* file) {
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    if (const int rc = Check(FaultyVfs::Op::ShmMap, file)) return rc;
    return Real(file)->pMethods->xShmMap(Real(file), region, size, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    // A writer's lock on the journal: what another connection's transaction holds.
    if ((flags & SQLITE_SHM_LOCK) && (flags & SQLITE_SHM_EXCLUSIVE))
        if (const int rc = Check(FaultyVfs::Op::Lock, file)) return rc;
    return Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) { Real(file)->pMethods->xShmBarrier(Real(file)); }
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
}
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    return Real(file)->pMethods->xFetch(Real(file), offset, amount, out);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    return Real(file)->pMethods->xUnfetch(Real(file), offset, page);
}

const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs* self, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* vfs = static_cast<FaultyVfs*>(self->pAppData);
    auto* faulty = reinterpret_cast<FaultyFile*>(file);
    faulty->base.pMethods = nullptr;
    if (const int rc = vfs->Check(FaultyVfs::Op::Open, name)) return rc;
    faulty->name = name;
    faulty->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kRealOffset);
    const int rc = vfs->real()->xOpen(vfs->real(), name, faulty->real, flags, outFlags);
    if (rc == SQLITE_OK && faulty->real->pMethods) faulty->base.pMethods = &kMethods;
    return rc;
}

int GetLastError(sqlite3_vfs* self, int size, char* out) {
    auto* vfs = static_cast<FaultyVfs*>(self->pAppData);
    if (vfs->lastErrno()) return vfs->lastErrno();
    return vfs->real()->xGetLastError(vfs->real(), size, out);
}

}  // namespace

FaultyVfs::FaultyVfs() : real_(sqlite3_vfs_find(nullptr)) {
    vfs_ = *real_;
    vfs_.zName = "tindrel-faulty";
    vfs_.szOsFile = static_cast<int>(kRealOffset) + real_->szOsFile;
    vfs_.pNext = nullptr;
    vfs_.pAppData = this;
    vfs_.xOpen = Open;
    vfs_.xGetLastError = GetLastError;
    active_ = this;
    sqlite3_vfs_register(&vfs_, 1);
}

FaultyVfs::~FaultyVfs() {
    sqlite3_vfs_unregister(&vfs_);
    active_ = nullptr;
}

void FaultyVfs::Fail(Op op, int code, int systemErrno, const std::string& suffix) {
    failing_ = true;
    op_ = op;
    code_ = code;
    errno_ = systemErrno;
    suffix_ = suffix;
}

int FaultyVfs::Check(Op op, const char* fileName) {
    if (!failing_ || op != op_) return SQLITE_OK;
    if (!suffix_.empty() && op != Op::ShmMap) {
        const size_t length = fileName ? std::strlen(fileName) : 0;
        if (length < suffix_.size() ||
            suffix_.compare(0, suffix_.size(), fileName + length - suffix_.size()) != 0)
            return SQLITE_OK;
    }
    ++failures_;
    lastErrno_ = errno_;
    errno = errno_;
    return code_;
}
