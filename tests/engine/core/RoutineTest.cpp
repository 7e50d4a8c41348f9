#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineReserve.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Counts how many coroutine frames were torn down, through a local's destructor.
struct FrameGuard {
    int* destroyed;
    ~FrameGuard() { ++*destroyed; }
};

class Runner : public Behaviour {
public:
    std::vector<std::string> log;
    int framesDestroyed = 0;

    Routine CRWaitSeconds(float s) {
        FrameGuard g{&framesDestroyed};
        log.push_back("begin");
        co_await WaitForSeconds(s);
        log.push_back("after@" + std::to_string(Time::frameCount()));
    }
    Routine CRWaitRealtime(float s) {
        co_await WaitForSecondsRealtime(s);
        log.push_back("realtime@" + std::to_string(Time::frameCount()));
    }
    Routine CRForever() {
        FrameGuard g{&framesDestroyed};
        for (;;) {
            log.push_back("tick");
            co_await NextFrame();
        }
    }
    Routine CRChild() {
        FrameGuard g{&framesDestroyed};
        log.push_back("child-begin");
        co_await NextFrame();
        log.push_back("child-end@" + std::to_string(Time::frameCount()));
    }
    Routine CRParent() {
        log.push_back("parent-begin");
        co_await CRChild();
        log.push_back("parent-end@" + std::to_string(Time::frameCount()));
    }
    Routine CREndOfFrame() {
        co_await WaitForEndOfFrame();
        log.push_back("eof@" + std::to_string(Time::frameCount()));
    }
    Routine CRUntil(const bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        log.push_back("until@" + std::to_string(Time::frameCount()));
    }
    Routine CRDeactivateSelf() {
        FrameGuard g{&framesDestroyed};
        co_await NextFrame();
        sceneObject().SetActive(false);
        log.push_back("still-running-until-next-await");
        co_await NextFrame();
        log.push_back("never");
    }
};

class RoutineTest : public EngineFixture {
protected:
    Runner* MakeRunner() {
        auto* r = scene().CreateObject("runner")->AddComponent<Runner>();
        Step();  // Start
        return r;
    }
};

TEST_F(RoutineTest, RunsToFirstAwaitAtOnce) {
    Runner* r = MakeRunner();
    r->StartCoroutine(r->CRWaitSeconds(1));
    EXPECT_EQ(r->log, std::vector<std::string>{"begin"});
}

TEST_F(RoutineTest, TimedWaitsResumeInTheFirstLaterFramePastTheMark) {
    struct Case {
        float wait, dt;
        int resumeAfterFrames;
    };
    // A zero wait still waits one frame; 0.5 s with 0.3 s frames resumes on the second frame.
    for (const Case c :
         {Case{0.f, 1.f / 60, 1}, Case{0.5f, 0.3f, 2}, Case{1.f, 0.25f, 4}, Case{0.1f, 1.f, 1}}) {
        Runner* r = MakeRunner();
        const int startFrame = Time::frameCount();
        r->StartCoroutine(r->CRWaitSeconds(c.wait));
        for (int i = 0; i < c.resumeAfterFrames - 1; ++i) Step(1, c.dt);
        EXPECT_EQ(r->log.size(), 1u) << "wait " << c.wait << " resumed too early";
        Step(1, c.dt);
        ASSERT_EQ(r->log.size(), 2u) << "wait " << c.wait;
        EXPECT_EQ(r->log[1], "after@" + std::to_string(startFrame + c.resumeAfterFrames));
        SceneObject::Destroy(&r->sceneObject());
        Step();
    }
}

TEST_F(RoutineTest, DeactivationEndsRoutinesAndDestroysFrames) {
    Runner* r = MakeRunner();
    r->StartCoroutine(r->CRForever());
    r->StartCoroutine(r->CRWaitSeconds(5));
    Step(3);
    EXPECT_EQ(engine_->liveRoutineCount(), 2u);
    r->sceneObject().SetActive(false);
    EXPECT_EQ(r->framesDestroyed, 2);
    EXPECT_EQ(engine_->liveRoutineCount(), 0u);
    const size_t ticks = r->log.size();
    r->sceneObject().SetActive(true);
    Step(3);
    EXPECT_EQ(r->log.size(), ticks) << "a stopped routine must not come back with its object";
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsObjectStopsAtItsNextAwait) {
    Runner* r = MakeRunner();
    r->StartCoroutine(r->CRDeactivateSelf());
    Step(3);
    EXPECT_EQ(r->log, std::vector<std::string>{"still-running-until-next-await"});
    EXPECT_EQ(r->framesDestroyed, 1);
    EXPECT_EQ(engine_->liveRoutineCount(), 0u);
}

TEST_F(RoutineTest, AwaitingANestedRoutineResumesTheParentWhenTheChildEnds) {
    Runner* r = MakeRunner();
    const int f = Time::frameCount();
    r->StartCoroutine(r->CRParent());
    EXPECT_EQ(r->log, (std::vector<std::string>{"parent-begin", "child-begin"}));
    Step();
    EXPECT_EQ(r->log.back(), "parent-end@" + std::to_string(f + 1));
    EXPECT_EQ(r->log[2], "child-end@" + std::to_string(f + 1));
    EXPECT_EQ(r->framesDestroyed, 1);
}

TEST_F(RoutineTest, DestroyingTheParentDestroysTheChildFrame) {
    Runner* r = MakeRunner();
    r->StartCoroutine(r->CRParent());
    SceneObject::Destroy(&r->sceneObject());
    EXPECT_EQ(r->framesDestroyed, 1);
    Step();
}

TEST_F(RoutineTest, EndOfFrameAndPredicateWaits) {
    Runner* r = MakeRunner();
    bool flag = false;
    const int f = Time::frameCount();
    r->StartCoroutine(r->CRUntil(&flag));
    Step(2);
    EXPECT_TRUE(r->log.empty());
    flag = true;
    Step();
    EXPECT_EQ(r->log, std::vector<std::string>{"until@" + std::to_string(f + 3)});

    r->log.clear();
    struct Starter : Behaviour {
        Runner* r;
        void Update() override {
            if (Time::frameCount() % 2 == 0) r->StartCoroutine(r->CREndOfFrame());
        }
    };
    auto* s = scene().CreateObject("starter")->AddComponent<Starter>();
    s->r = r;
    Step(4);
    // Started in Update, resumed after the same frame's rendering.
    ASSERT_EQ(r->log.size(), 2u);
    const int first = std::stoi(r->log[0].substr(4));
    EXPECT_EQ(first % 2, 0);
}

// A full-screen advertisement holds the game's time: frames go on, game time and everything that
// counts it stand still, real time runs on, and the hold ends from the frame after its release.
TEST_F(RoutineTest, WhileTimeIsHeldOnlyRealTimeAndItsWaitsRunOn) {
    struct FixedSteps : EngineSystem {
        int count = 0;
        void FixedStep(float) override { ++count; }
    } fixed;
    engine_->AddSystem(&fixed);
    constexpr float kFrame = 1.f / 64;  // exact in binary, so the sums below are too
    Runner* r = MakeRunner();
    r->StartCoroutine(r->CRWaitSeconds(0.5f));
    r->StartCoroutine(r->CRWaitRealtime(0.5f));
    r->log.clear();
    const int frame = Time::frameCount();
    const double game = Time::timeAsDouble(), real = Time::realtimeAsDouble();
    const int steps = fixed.count;

    engine_->HoldTime();
    engine_->HoldTime();  // holds nest
    EXPECT_TRUE(engine_->timeHeld());
    Step(64, kFrame);
    EXPECT_EQ(Time::frameCount(), frame + 64);
    EXPECT_EQ(Time::deltaTime(), 0.f);
    EXPECT_EQ(Time::unscaledDeltaTime(), kFrame);
    EXPECT_EQ(Time::timeAsDouble(), game);
    EXPECT_EQ(Time::realtimeAsDouble() - real, 1.0);
    EXPECT_EQ(fixed.count, steps);
    EXPECT_EQ(r->log, std::vector<std::string>{"realtime@" + std::to_string(frame + 32)});

    engine_->ReleaseTime();
    Step(1, kFrame);
    EXPECT_EQ(Time::timeAsDouble(), game) << "one hold is left";
    engine_->ReleaseTime();
    engine_->ReleaseTime();  // one too many changes nothing
    EXPECT_FALSE(engine_->timeHeld());
    Step(32, kFrame);
    EXPECT_EQ(Time::timeAsDouble() - game, 0.5);
    EXPECT_EQ(fixed.count, steps + 25);
    EXPECT_EQ(r->log.back(), "after@" + std::to_string(frame + 65 + 32));
    engine_->RemoveSystem(&fixed);
}

// Counts its routines, inactive or not, as a pooled object does.
struct Pooled : Behaviour {
    std::size_t reserved = 0;
    Routine CRTick() {
        for (;;) co_await NextFrame();
    }
    void ReserveRoutines(RoutineReserve& reserve) override { reserve.Add(CRTick(), reserved); }
};

TEST_F(RoutineTest, ReservedFramesServeTheCountedRoutinesWithoutMakingNewOnes) {
    Pooled* shown = scene().CreateObject("shown")->AddComponent<Pooled>();
    SceneObject* hidden = scene().CreateObject("hidden");
    hidden->AddComponent<Pooled>()->reserved = 4;
    hidden->SetActive(false);
    shown->reserved = 2;
    const std::size_t c = shown->CRTick().FrameClass();
    if (c == Routine::kFrameClasses) GTEST_SKIP() << "frames are not pooled in this build";

    engine_->ReserveRoutines();
    const std::size_t free = Routine::FreeFrames(c);
    EXPECT_GE(free, 6u);
    for (int i = 0; i < 6; ++i) shown->StartCoroutine(shown->CRTick());
    EXPECT_EQ(Routine::FreeFrames(c), free - 6) << "each started routine took a reserved frame";
    Step();
    // Once they end their frames are free again, and reserving anew makes none: the lists stay bounded.
    shown->StopAllCoroutines();
    EXPECT_EQ(Routine::FreeFrames(c), free);
    engine_->ReserveRoutines();
    EXPECT_EQ(Routine::FreeFrames(c), free);
}

}  // namespace
