#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

class LifecycleTest : public EngineFixture {
protected:
    Log log;
};

TEST_F(LifecycleTest, HooksRunInFrameOrderThroughActivationAndDeactivation) {
    SceneObject* parent = scene().CreateObject("p");
    parent->AddComponent<HookRecorder>(&log, "p");
    SceneObject* child = parent->CreateChild("c");
    child->AddComponent<HookRecorder>(&log, "c");
    EXPECT_EQ(log, (Log{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));

    log.clear();
    Step();
    EXPECT_EQ(log, (Log{"p.Start", "c.Start", "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"}));

    log.clear();
    parent->SetActive(false);
    EXPECT_EQ(log, (Log{"p.OnDisable", "c.OnDisable"}));
    log.clear();
    Step();
    EXPECT_TRUE(log.empty()) << "inactive objects get no updates";

    parent->SetActive(true);
    EXPECT_EQ(log, (Log{"p.OnEnable", "c.OnEnable"})) << "Awake and Start happen once";
    log.clear();
    engine_->SetApplicationPaused(true);
    engine_->SetApplicationPaused(false);
    EXPECT_EQ(log, (Log{"p.Pause", "c.Pause", "p.Resume", "c.Resume"}));

    log.clear();
    SceneObject::Destroy(parent);
    EXPECT_EQ(log, (Log{"p.OnDisable", "c.OnDisable"}));
    Step();
    EXPECT_EQ(log, (Log{"p.OnDisable", "c.OnDisable", "c.OnDestroy", "p.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectIsNotAwokenUntilActivated) {
    SceneObject* o = scene().CreateObject("o");
    o->SetActive(false);
    o->AddComponent<HookRecorder>(&log, "o");
    Step();
    EXPECT_TRUE(log.empty());
    o->SetActive(true);
    Step();
    EXPECT_EQ(log, (Log{"o.Awake", "o.OnEnable", "o.Start", "o.Update", "o.LateUpdate"}));
}

TEST_F(LifecycleTest, BehaviourEnabledDuringUpdateStartsNextFrame) {
    struct Spawner : Behaviour {
        Log* log;
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            sceneObject().CreateChild("late")->AddComponent<HookRecorder>(log, "late");
        }
    };
    scene().CreateObject("s")->AddComponent<Spawner>()->log = &log;
    Step();
    EXPECT_EQ(log, (Log{"late.Awake", "late.OnEnable"}));
    log.clear();
    Step();
    EXPECT_EQ(log, (Log{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, SceneLoadKillsSceneObjectsAndKeepsPersistentOnes) {
    SceneLoader::Register("A",
                          [this](Scene& s) { s.CreateObject("a")->AddComponent<HookRecorder>(&log, "a"); });
    SceneLoader::Register("B",
                          [this](Scene& s) { s.CreateObject("b")->AddComponent<HookRecorder>(&log, "b"); });
    ASSERT_TRUE(engine_->LoadSceneImmediate("A"));
    Step();

    SceneObject* hub = scene().CreateObject("hub");
    hub->AddComponent<HookRecorder>(&log, "hub");
    hub->DontDestroyOnLoad();
    Ref<SceneObject> sceneObj = scene().Find("a");
    Ref<SceneObject> hubRef = hub;
    Step();

    log.clear();
    EXPECT_TRUE(engine_->LoadScene("B"));
    EXPECT_TRUE(log.empty()) << "a load takes effect at the next frame";
    Step();
    // Old scene dies before the new one wakes; the hub keeps running.
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ((Log{log.begin(), log.begin() + 5}),
              (Log{"a.OnDisable", "a.OnDestroy", "b.Awake", "b.OnEnable", "b.Start"}));
    EXPECT_EQ(sceneObj.get(), nullptr);
    EXPECT_EQ(hubRef.get(), hub);
    EXPECT_EQ(engine_->activeScene().name(), "B");
    EXPECT_NE(engine_->activeScene().Find("b"), nullptr);
    EXPECT_FALSE(engine_->LoadScene("Nowhere"));
}

TEST_F(LifecycleTest, BackgroundLoadCompletesOverSeveralFrames) {
    SceneLoader::Register("B", [](Scene& s) { s.CreateObject("b"); });
    auto op = engine_->LoadSceneAsync("B");
    int frames = 0;
    float lastProgress = -1;
    while (!op->isDone() && frames < 10) {
        Step();
        ++frames;
        EXPECT_GE(op->progress(), lastProgress);
        lastProgress = op->progress();
    }
    EXPECT_TRUE(op->isDone());
    EXPECT_GT(frames, 1);
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    EXPECT_EQ(engine_->activeScene().name(), "B");
}

TEST_F(LifecycleTest, RefReadsNullOnceDestroyedAndTemplatesMakeFreshCopies) {
    struct Marker : Behaviour {
        int authored = 0;
        int awakeSeen = -1;
        void Awake() override { awakeSeen = authored; }
    };
    int built = 0;
    Template<Marker> tmpl("Thing", [&built](SceneObject& root) {
        ++built;
        root.CreateChild("part");
        auto* m = root.AddComponent<Marker>();
        m->authored = 7;
        return m;
    });
    EXPECT_EQ(tmpl.prototype()->authored, 7);
    EXPECT_EQ(tmpl.prototype()->awakeSeen, -1) << "the prototype is never made live";
    EXPECT_EQ(built, 1);

    Marker* a = Instantiate(tmpl);
    Marker* b = Instantiate(tmpl);
    ASSERT_NE(a, b);
    EXPECT_EQ(a->sceneObject().name(), "Thing");
    EXPECT_EQ(a->awakeSeen, 7) << "authored fields are set before Awake";
    EXPECT_EQ(a->transform().position(), Vector3(0));
    EXPECT_EQ(a->transform().childCount(), 1u);

    Ref<Marker> ra = a;
    Ref<SceneObject> rb = &b->sceneObject();
    SceneObject::Destroy(&a->sceneObject());
    EXPECT_EQ(ra.get(), nullptr);
    Step();
    EXPECT_EQ(ra.get(), nullptr);
    EXPECT_NE(rb.get(), nullptr);
}

TEST_F(LifecycleTest, SetParentKeepsOrResetsWorldPlacement) {
    SceneObject* p = scene().CreateObject("p");
    p->transform().SetPosition({10, 0, 0});
    SceneObject* c = scene().CreateObject("c");
    c->transform().SetPosition({1, 2, 3});
    c->SetParent(p, true);
    EXPECT_NEAR(c->transform().position().x, 1, 1e-5);
    EXPECT_NEAR(c->transform().localPosition().x, -9, 1e-5);
    c->SetParent(nullptr, true);
    c->transform().SetParent(&p->transform(), false);
    EXPECT_NEAR(c->transform().position().x, 11, 1e-5) << "local placement kept: 10 + 1";
    EXPECT_EQ(p->transform().GetChild(0), &c->transform());
    EXPECT_EQ(scene().rootCount(), 1u);
}

}  // namespace

namespace {

struct StepCounter : engine::EngineSystem {
    int steps = 0;
    void FixedStep(float) override { ++steps; }
};

TEST_F(LifecycleTest, FixedStepsKeepPaceWithFrameTime) {
    struct Case {
        float dt;
        int frames, steps;
    };
    // Each case starts on a whole number of steps; a frame time above the cap counts as the cap.
    for (const Case c :
         {Case{0.02f, 300, 300}, Case{1.f / 60, 600, 500}, Case{0.05f, 10, 25}, Case{1.f, 3, 50}}) {
        engine_ = std::make_unique<Engine>();
        StepCounter counter;
        engine_->AddSystem(&counter);
        Step(c.frames, c.dt);
        engine_->RemoveSystem(&counter);
        EXPECT_EQ(counter.steps, c.steps) << "dt " << c.dt;
    }
}

}  // namespace
