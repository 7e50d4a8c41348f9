#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Behaviour.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "engine/core/ReplayTap.h"
#include "engine/core/RoutineReserve.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
constexpr size_t kNoSlot = static_cast<size_t>(-1);
constexpr int kAsyncLoadFrames = 3;  // a background load completes over a few frames
}  // namespace

Engine::Engine() {
    current_ = this;
    Time::Reset();
    behaviours_.reserve(1024);
    pendingStart_.reserve(256);
    startBatch_.reserve(256);
    routines_.reserve(256);
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
    persistent_->SetLive(true);
    active_ = std::make_unique<Scene>("Untitled");
    active_->SetLive(true);
}

Engine::~Engine() {
    active_.reset();
    persistent_.reset();
    for (auto& slot : routines_)
        if (slot.handle) slot.handle.destroy();
    routines_.clear();
    if (current_ == this) current_ = nullptr;
}

bool Engine::LoadScene(const std::string& name) {
    if (!SceneLoader::Exists(name)) {
        Log::Say("no scene named \"%s\"", name.c_str());
        return false;
    }
    pendingLoads_.push_back({name, nullptr});
    return true;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!SceneLoader::Exists(name)) {
        Log::Say("no scene named \"%s\"", name.c_str());
        op->done_ = true;
        op->progress_ = 1;
        return op;
    }
    op->framesLeft_ = kAsyncLoadFrames;
    pendingLoads_.push_back({name, op});
    return op;
}

bool Engine::LoadSceneImmediate(const std::string& name) {
    if (!SceneLoader::Exists(name)) {
        Log::Say("no scene named \"%s\"", name.c_str());
        return false;
    }
    SwitchScene(name);
    return true;
}

void Engine::SwitchScene(const std::string& name) {
    const SceneLoader::Builder* builder = SceneLoader::Find(name);
    // The old scene dies first: its objects get OnDisable and OnDestroy, and Refs to them read null.
    active_->Clear();
    active_ = std::make_unique<Scene>(name);
    (*builder)(*active_);
    active_->SetLive(true);
    for (EngineSystem* s : systems_) s->SceneChanged();
}

void Engine::ApplyPendingLoad() {
    if (pendingLoads_.empty()) return;
    // The newest request wins; an immediate one replaces any background load.
    PendingLoad& load = pendingLoads_.back();
    if (load.op) {
        if (--load.op->framesLeft_ > 0) {
            load.op->progress_ = 0.9f * float(kAsyncLoadFrames - load.op->framesLeft_) / kAsyncLoadFrames;
            return;
        }
    }
    PendingLoad taken = std::move(load);
    pendingLoads_.clear();
    SwitchScene(taken.name);
    if (taken.op) {
        taken.op->progress_ = 1;
        taken.op->done_ = true;
    }
}

void Engine::AddSystem(EngineSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void Engine::SetApplicationPaused(bool paused) {
    paused_ = paused;
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (Behaviour* b = behaviours_[i]) b->OnApplicationPause(paused);
}

void Engine::Register(Behaviour* b) {
    if (b->updateSlot_ == kNoSlot) {
        b->updateSlot_ = behaviours_.size();
        behaviours_.push_back(b);
    }
    if (!b->started_ && !b->startQueued_) {
        b->startQueued_ = true;
        pendingStart_.push_back(b);
    }
}

void Engine::Unregister(Behaviour* b) {
    if (b->updateSlot_ != kNoSlot) {
        behaviours_[b->updateSlot_] = nullptr;
        b->updateSlot_ = kNoSlot;
        behaviourHoles_ = true;
    }
    if (b->startQueued_) {
        b->startQueued_ = false;
        std::replace(pendingStart_.begin(), pendingStart_.end(), b, static_cast<Behaviour*>(nullptr));
        std::replace(startBatch_.begin(), startBatch_.end(), b, static_cast<Behaviour*>(nullptr));
    }
}

void Engine::RunStarts() {
    startBatch_.clear();
    startBatch_.swap(pendingStart_);
    for (size_t i = 0; i < startBatch_.size(); ++i) {
        Behaviour* b = startBatch_[i];
        if (!b) continue;
        b->startQueued_ = false;
        if (b->started_ || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        b->Start();
    }
    startBatch_.clear();
}

void Engine::RunUpdates(bool late) {
    // Behaviours enabled during this pass wait for their Start in the next frame.
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || !b->started_) continue;
        if (late)
            b->LateUpdate();
        else
            b->Update();
    }
}

void Engine::StartRoutine(Behaviour* owner, Routine routine) {
    routines_.push_back({routine.Release(), owner, false, false});
    ResumeSlot(routines_.size() - 1);
}

void Engine::ResumeSlot(size_t index) {
    Routine::Handle leaf = routines_[index].handle;
    while (leaf.promise().child) leaf = leaf.promise().child;
    leaf.promise().wait = RoutineWait::None;
    routines_[index].running = true;
    leaf.resume();
    // The vector may have grown during the resume: index again.
    RoutineSlot& slot = routines_[index];
    slot.running = false;
    if (slot.cancelled || slot.handle.done()) {
        slot.handle.destroy();
        slot.handle = {};
        slot.owner = nullptr;
        routineHoles_ = true;
    }
}

void Engine::ResumeRoutines(bool endOfFrame) {
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!routines_[i].handle || routines_[i].running) continue;
        Routine::Handle leaf = routines_[i].handle;
        while (leaf.promise().child) leaf = leaf.promise().child;
        if (leaf.promise().Ready(endOfFrame)) ResumeSlot(i);
    }
}

void Engine::StopRoutines(Behaviour* owner) {
    for (auto& slot : routines_) {
        if (slot.owner != owner || !slot.handle) continue;
        if (slot.running) {
            slot.cancelled = true;  // destroyed once it suspends
        } else {
            slot.handle.destroy();
            slot.handle = {};
            slot.owner = nullptr;
            routineHoles_ = true;
        }
    }
}

size_t Engine::liveRoutineCount() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                             [](const RoutineSlot& s) { return s.handle && !s.cancelled; }));
}

void Engine::ReserveRoutines() {
    std::vector<Behaviour*> found;
    for (Scene* scene : {persistent_.get(), active_.get()})
        for (size_t i = 0; i < scene->rootCount(); ++i)
            scene->GetRoot(i)->GetComponentsInChildren(found, true);
    RoutineReserve reserve;
    for (Behaviour* b : found) b->ReserveRoutines(reserve);
    for (size_t c = 0; c < Routine::kFrameClasses; ++c) Routine::KeepFree(c, reserve.Count(c));
    routines_.reserve(routines_.size() + reserve.Total());
}

void Engine::Compact() {
    if (behaviourHoles_) {
        size_t w = 0;
        for (size_t r = 0; r < behaviours_.size(); ++r) {
            if (Behaviour* b = behaviours_[r]) {
                b->updateSlot_ = w;
                behaviours_[w++] = b;
            }
        }
        behaviours_.resize(w);
        behaviourHoles_ = false;
    }
    if (routineHoles_) {
        routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                       [](const RoutineSlot& s) { return !s.handle; }),
                        routines_.end());
        routineHoles_ = false;
    }
}

void Engine::Step(float dt) {
    if (!(dt >= 0)) dt = 0;
    dt = std::min(dt, Time::kMaxDeltaTime);
    realtime_ = realtimeClock_ ? realtimeClock_() : realtime_ + dt;
    ReplayTap* tap = ReplayTap::Current();
    if (tap) tap->BeginStep(dt, realtime_);
    const float realDt = dt;
    if (timeHolds_ > 0) dt = 0;
    Time::BeginFrame(dt, realDt, realtime_);

    ApplyPendingLoad();                                // 1
    for (EngineSystem* s : systems_) s->BeginFrame();  // 2
    RunStarts();                                       // 3
    // Fixed steps count whole nanoseconds, so a frame time of 0.02f (a hair under 0.02) is one step.
    fixedAccumulatorNs_ += static_cast<int64_t>(std::llround(static_cast<double>(dt) * 1e9));  // 4
    constexpr int64_t kFixedNs = 20'000'000;
    while (fixedAccumulatorNs_ >= kFixedNs) {
        fixedAccumulatorNs_ -= kFixedNs;
        for (EngineSystem* s : systems_) s->FixedStep(Time::fixedDeltaTime());
    }
    RunUpdates(false);                             // 5
    ResumeRoutines(false);                         // 6
    RunUpdates(true);                              // 7
    for (EngineSystem* s : systems_) s->Render();  // 8
    ResumeRoutines(true);                          // 9
    for (EngineSystem* s : systems_) s->EndFrame();
    SceneObject::FlushDestroyed();
    Compact();
    if (tap) tap->EndStep();
}

}  // namespace engine
