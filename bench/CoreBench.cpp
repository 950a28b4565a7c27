// Object model costs: creation and destruction, lookups, the per-frame walk,
// routines and template copies.

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

namespace {

using namespace engine;

// Using this keeps the body from being optimized to nothing, while the cost stays close to that of
// the call itself.
class EmptyUpdate final : public Behaviour {
public:
    void Update() override { benchmark::DoNotOptimize(this); }
};

// Each N makes a distinct type, so one object can carry many components that a lookup must tell
// apart.
template <int N>
class Tagged final : public Behaviour {
public:
    Tagged() { SetFrameHooks(0); }
};

// The routine never finishes, so each ResumeFrame finds the same number waiting.
class Waiter final : public Behaviour {
public:
    Routine Loop() {
        for (;;) co_await NextFrame{};
    }
};

// Gives the copy a number, a string and an object reference to handle per component.
class Payload final : public Behaviour {
public:
    float speed = 1.0f;
    std::string label = "pin";
    Ref<Transform> target;
    void Fields(FieldVisitor& v) override {
        // The base fields are visited first; without this call they would be missing from the
        // visit.
        Behaviour::Fields(v);
        v("speed", speed);
        v("label", label);
        v("target", target);
    }
};

}  // namespace

ENGINE_REGISTER_TYPE(Payload)

static void BM_CreateDestroy10000(benchmark::State& state) {
    Runtime::Reset();
    std::vector<GameObject*> made(10000);
    for (auto _ : state) {
        for (auto& go : made) go = GameObject::Create("obj");
        for (auto* go : made) Object::Destroy(go);
        // The frame is timed too, so the work it does after 10000 Destroy calls is part of the
        // result.
        Runtime::Get().Frame(1.0f / 60.0f);
    }
    Runtime::Reset();
}
BENCHMARK(BM_CreateDestroy10000)->Unit(benchmark::kMillisecond);

// The fold adds one component per index, in order from 0.
template <int... I>
static void AddTagged(GameObject* go, std::integer_sequence<int, I...>) {
    (go->AddComponent<Tagged<I>>(), ...);
}

static void BM_GetComponentOn20(benchmark::State& state) {
    Runtime::Reset();
    GameObject* go = GameObject::Create("many");
    // These 19 and the object's transform make 20. The lookup asks for Tagged<18>, the last one
    // added.
    AddTagged(go, std::make_integer_sequence<int, 19>{});
    for (auto _ : state) benchmark::DoNotOptimize(go->GetComponent<Tagged<18>>());
    Runtime::Reset();
}
BENCHMARK(BM_GetComponentOn20);

static void BM_Frame1000EmptyUpdates(benchmark::State& state) {
    Runtime::Reset();
    for (int i = 0; i < 1000; ++i) GameObject::Create("u")->AddComponent<EmptyUpdate>();
    // One untimed frame takes the first-frame work out of the measurement.
    Runtime::Get().Frame(1.0f / 60.0f);
    for (auto _ : state) Runtime::Get().Frame(1.0f / 60.0f);
    Runtime::Reset();
}
BENCHMARK(BM_Frame1000EmptyUpdates)->Unit(benchmark::kMicrosecond);

static void BM_Resume1000Routines(benchmark::State& state) {
    Runtime::Reset();
    for (int i = 0; i < 1000; ++i) {
        auto* w = GameObject::Create("w")->AddComponent<Waiter>();
        w->StartRoutine(w->Loop());
    }
    // Calls the scheduler alone, so the rest of a frame is not measured.
    for (auto _ : state) RoutineScheduler::ResumeFrame();
    Runtime::Reset();
}
BENCHMARK(BM_Resume1000Routines)->Unit(benchmark::kMicrosecond);

static void BM_Instantiate200(benchmark::State& state) {
    Runtime::Reset();
    Runtime& r = Runtime::Get();
    // The root and 199 children make the 200 objects. They live in the template store, apart from
    // the copies made below.
    GameObject* root = r.CreateGameObject("template", &r.templateStore());
    for (int i = 0; i < 199; ++i) {
        GameObject* child = r.CreateGameObject("child", &r.templateStore());
        child->transform()->SetParent(root->transform(), false);
        // Each target points at the template's root, so the copied hierarchy contains references
        // to one of its own objects.
        child->AddComponent<Payload>()->target = root->transform();
    }
    for (auto _ : state) {
        GameObject* copy = Object::Instantiate(root);
        // Only the copying is timed; destroying each copy at once keeps them from piling up
        // between iterations.
        state.PauseTiming();
        Object::DestroyImmediate(copy);
        state.ResumeTiming();
    }
    Runtime::Reset();
}
BENCHMARK(BM_Instantiate200)->Unit(benchmark::kMicrosecond);
