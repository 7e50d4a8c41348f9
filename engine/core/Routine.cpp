#include "engine/core/Routine.h"

#include <array>
#include <new>

#include "engine/core/Time.h"

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;  // let AddressSanitizer see every frame
#else
constexpr bool kPoolFrames = true;
#endif

// Size classes of 64 bytes up to 4 KB; frames above that go to the heap.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 64;

struct FreeNode {
    FreeNode* next;
};

std::array<FreeNode*, kClasses>& FreeLists() {
    static std::array<FreeNode*, kClasses> lists{};
    return lists;
}

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!kPoolFrames || c >= kClasses) return ::operator new(size);
    auto& list = FreeLists()[c];
    if (list) {
        FreeNode* n = list;
        list = n->next;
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
    auto* n = static_cast<FreeNode*>(p);
    n->next = FreeLists()[c];
    FreeLists()[c] = n;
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

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto parent = h.promise().parent;
    if (!parent) return std::noop_coroutine();
    parent.promise().child = {};
    parent.promise().wait = RoutineWait::None;
    return parent;
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    child.promise().parent = parent;
    parent.promise().child = child;
    parent.promise().wait = RoutineWait::Child;
    return child;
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
