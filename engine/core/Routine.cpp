#include "engine/core/Routine.h"

#include <array>
#include <new>
#include <utility>

#include "engine/core/Time.h"

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;  // let AddressSanitizer see every frame
#else
constexpr bool kPoolFrames = true;
#endif

// Size classes of 64 bytes up to 4 KB; frames above that go to the heap.
constexpr std::size_t kGrain = Routine::kFrameGrain;
constexpr std::size_t kClasses = Routine::kFrameClasses;

struct FreeNode {
    FreeNode* next;
};

struct FreeList {
    FreeNode* head = nullptr;
    std::size_t count = 0;
};

std::array<FreeList, kClasses>& FreeLists() {
    static std::array<FreeList, kClasses> lists{};
    return lists;
}

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain; }

// The class of the frame allocated last: a frame is allocated just before its promise is made, so the
// promise learns its own class from here.
std::size_t lastFrameClass = kClasses;

void Push(FreeList& list, void* p) {
    auto* n = static_cast<FreeNode*>(p);
    n->next = list.head;
    list.head = n;
    ++list.count;
}

}  // namespace

Routine::promise_type::promise_type() : frameClass(std::exchange(lastFrameClass, kClasses)) {}

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!kPoolFrames || c >= kClasses) return ::operator new(size);
    lastFrameClass = c;
    FreeList& list = FreeLists()[c];
    if (list.head) {
        FreeNode* n = list.head;
        list.head = n->next;
        --list.count;
        return n;
    }
    return ::operator new(c* kGrain);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (!kPoolFrames || c >= kClasses) {
        ::operator delete(p);
        return;
    }
    Push(FreeLists()[c], p);
}

void Routine::KeepFree(std::size_t frameClass, std::size_t count) {
    if (!kPoolFrames || frameClass >= kClasses) return;
    FreeList& list = FreeLists()[frameClass];
    while (list.count < count) Push(list, ::operator new(frameClass* kGrain));
}

std::size_t Routine::FreeFrames(std::size_t frameClass) {
    return frameClass < kClasses ? FreeLists()[frameClass].count : 0;
}

bool Routine::promise_type::Ready(bool endOfFrame) const {
    switch (wait) {
        case RoutineWait::EndOfFrame:
            return endOfFrame;
        case RoutineWait::None:
            return !endOfFrame;
        case RoutineWait::Child:
            return false;
        default:
            break;
    }
    if (endOfFrame || Time::frameCount() <= frame) return false;
    switch (wait) {
        case RoutineWait::NextFrame:
            return true;
        case RoutineWait::Seconds:
            return Time::timeAsDouble() >= mark;
        case RoutineWait::Realtime:
            return Time::realtimeAsDouble() >= mark;
        case RoutineWait::Until:
            return until && until(untilContext);
        default:
            return false;
    }
}

namespace {

#ifdef __EMSCRIPTEN__
void GoOn(std::coroutine_handle<> next) { next.resume(); }
#else
std::coroutine_handle<> GoOn(std::coroutine_handle<> next) { return next; }
#endif

}  // namespace

Routine::Transfer Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto parent = h.promise().parent;
    if (!parent) return GoOn(std::noop_coroutine());
    parent.promise().child = {};
    parent.promise().wait = RoutineWait::None;
    return GoOn(parent);
}

Routine::Transfer Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    child.promise().parent = parent;
    parent.promise().child = child;
    parent.promise().wait = RoutineWait::Child;
    return GoOn(child);
}

namespace detail {

void BeginWait(Routine::promise_type& p, RoutineWait kind, double mark) {
    p.wait = kind;
    p.mark = mark;
    p.frame = Time::frameCount();
    p.until = nullptr;
    p.untilContext = nullptr;
}

double NowGameTime() { return Time::timeAsDouble(); }
double NowRealtime() { return Time::realtimeAsDouble(); }

}  // namespace detail
}  // namespace engine
