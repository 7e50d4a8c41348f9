#pragma once

#include <cstddef>
#include <exception>
#include <utility>
#include "engine/core/Coroutine.h"

namespace engine {

// What a suspended routine waits for.
enum class RoutineWait { None, NextFrame, Seconds, Realtime, EndOfFrame, Until, Child };

// A timed routine: a coroutine that a behaviour starts and the engine resumes once per frame.
// Member functions named CR... return it; co_await one of the awaitables below (or another Routine).
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;
#ifdef __EMSCRIPTEN__
    // What a finished routine or a started child hands over to. The browser build has no tail calls
    // (the frame loop's Asyncify cannot take them), so the routine to go on with is resumed from
    // inside the awaiter instead: one native frame more per level of nesting, same order of events.
    using Transfer = void;
#else
    using Transfer = std::coroutine_handle<>;
#endif

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        Transfer await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    // Frame sizes the free list keeps apart, in steps of kFrameGrain bytes.
    static constexpr std::size_t kFrameGrain = 64;
    static constexpr std::size_t kFrameClasses = 64;

    struct promise_type {
        promise_type();

        RoutineWait wait = RoutineWait::None;
        int frame = 0;    // frame in which the wait began; a wait never ends in that frame
        double mark = 0;  // time the wait ends
        bool (*until)(void*) = nullptr;
        void* untilContext = nullptr;
        Handle parent;
        Handle child;
        // The frame's size class; kFrameClasses for a frame the free list does not keep.
        std::size_t frameClass = kFrameClasses;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        // Coroutine frames come from a free list, so routines started in steady play do not allocate.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;

        // Whether this (innermost) routine may resume now.
        bool Ready(bool endOfFrame) const;
    };

    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        Transfer await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Awaiting a routine runs it at once and resumes the awaiter when it has finished.
    ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{handle_}; }

    // The size class of this routine's frame; kFrameClasses when not valid or not kept on the free list.
    std::size_t FrameClass() const { return handle_ ? handle_.promise().frameClass : kFrameClasses; }
    // Makes sure `count` frames of the size class are free, so that many routines of that size can
    // start later without allocating. A class the free list does not keep is ignored.
    static void KeepFree(std::size_t frameClass, std::size_t count);
    static std::size_t FreeFrames(std::size_t frameClass);

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle Release() { return std::exchange(handle_, {}); }
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

private:
    Handle handle_;
};

namespace detail {
void BeginWait(Routine::promise_type& p, RoutineWait kind, double mark);
double NowGameTime();
double NowRealtime();
}  // namespace detail

// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        detail::BeginWait(h.promise(), RoutineWait::NextFrame, 0);
    }
    void await_resume() const noexcept {}
};

// Resumes in the first later frame whose game time has reached now + seconds (0 still waits a frame).
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        detail::BeginWait(h.promise(), RoutineWait::Seconds, detail::NowGameTime() + seconds);
    }
    void await_resume() const noexcept {}
};

// As WaitForSeconds, on the real-time clock.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        detail::BeginWait(h.promise(), RoutineWait::Realtime, detail::NowRealtime() + seconds);
    }
    void await_resume() const noexcept {}
};

// Resumes after this frame has been rendered.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        detail::BeginWait(h.promise(), RoutineWait::EndOfFrame, 0);
    }
    void await_resume() const noexcept {}
};

// Resumes in the first later frame in which the predicate holds. The predicate lives in the frame.
template <class Pred>
struct WaitUntil {
    Pred pred;
    explicit WaitUntil(Pred p) : pred(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        auto& pr = h.promise();
        detail::BeginWait(pr, RoutineWait::Until, 0);
        pr.until = [](void* self) { return static_cast<WaitUntil*>(self)->pred(); };
        pr.untilContext = this;
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
