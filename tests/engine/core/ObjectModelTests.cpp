/*
 * Builds small trees of objects, attaches components that log their hooks or misbehave on purpose,
 * steps the frame loop, and compares what happened with exact expectations. The recording
 * component writes entries such as "a.Awake" to a shared journal, and TakeJournal hands over what
 * was logged since the last call, so tests call it between steps to drop entries they don't care
 * about. Frames advances time by 1/60 s per frame, which decides when fixed steps, delayed
 * destruction and frame hooks fall. The later tests leave components aside and drive events,
 * systems and references that outlive their object directly through the runtime.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Event.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Vector3.h"

using namespace engine;
using coretest::CoreTest;
using coretest::Recorder;
using coretest::TakeJournal;
using Journal = std::vector<std::string>;

namespace {

// Returns the new component with label and order already in place when its first hook runs. On an
// object that already holds active components, the off and on switch also gives those an OnDisable
// and OnEnable, so add recorders first or empty the journal afterwards.
Recorder* AddRecorder(GameObject* go, std::string label, int order = 0) {
    // The label must be set before Awake, so add to an inactive object.
    const bool wasActive = go->activeSelf();
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->label = std::move(label);
    r->order = order;
    // On an object that was active, this call is where Awake and OnEnable run and reach the
    // journal. An object that came in inactive stays so, and both hooks wait until the test
    // activates it.
    go->SetActive(wasActive);
    return r;
}

// Deliberately unrelated to the component classes, so a lookup by this type can't succeed by
// matching a component base class.
struct IGimmick {
    virtual ~IGimmick() = default;
    virtual int Power() const = 0;
};
class BaseManager : public Behaviour {};
// Gives the lookup and Ref tests one component reachable by a base class and by an interface that
// is its second base. The interface pointer can differ from the component's address, so lookups
// have to convert it properly. Power's 7 proves that a call through the found pointer lands in
// this class.
class ThisManager : public BaseManager, public IGimmick {
public:
    int Power() const override { return 7; }
};

// Switches its object off inside Awake, the hook that comes just before OnEnable. The counter must
// stay 0, which shows the activation sequence checks the state again between the two hooks.
class SelfDeactivator : public Behaviour {
public:
    void Awake() override { gameObject()->SetActive(false); }
    void OnEnable() override { enabledCalls++; }
    int enabledCalls = 0;
};

class Thrower : public Behaviour {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

// Creates one object while the loop is inside Update. The flag limits it to the first frame, so
// later journals hold only the child's own hooks.
class Spawner : public Behaviour {
public:
    void Update() override {
        if (!spawned) {
            spawned = true;
            auto* go = GameObject::Create("spawned");
            child = AddRecorder(go, "child");
        }
    }
    bool spawned = false;
    Recorder* child = nullptr;
};

}  // namespace

ENGINE_REGISTER_TYPE(coretest::Recorder)

TEST_F(CoreTest, HooksRunInLifecycleOrderAcrossFrames) {
    GameObject* go = GameObject::Create("a");
    AddRecorder(go, "a");
    EXPECT_EQ(TakeJournal(), (Journal{"a.Awake", "a.OnEnable"}));
    Frames(1);  // 1/60 s: no fixed step yet
    EXPECT_EQ(TakeJournal(), (Journal{"a.Start", "a.Update", "a.LateUpdate"}));
    Frames(1);  // 2/60 s > 0.02: one fixed step before the update
    EXPECT_EQ(TakeJournal(true), (Journal{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    // The object stays alive here. The next frame runs OnDisable and then OnDestroy, and only
    // those last two entries are checked, so whatever the object logs earlier in its final frame
    // is left open.
    Object::Destroy(go);
    EXPECT_TRUE(TakeJournal().empty()) << "destroy waits for the end of the frame";
    Frames(1);
    Journal j = TakeJournal();
    // Stops the test before j.size() - 2 could wrap around on a journal that is too short.
    ASSERT_GE(j.size(), 2u);
    EXPECT_EQ(j[j.size() - 2], "a.OnDisable");
    EXPECT_EQ(j.back(), "a.OnDestroy");
}

TEST_F(CoreTest, AwakeRunsInsideAddComponentOnActiveObjectsOnly) {
    GameObject* inactive = GameObject::Create("off");
    inactive->SetActive(false);
    // Setting the label after AddComponent is fine here, because the object is inactive and Awake
    // has not run yet.
    auto* r = inactive->AddComponent<Recorder>();
    r->label = "off";
    EXPECT_TRUE(TakeJournal().empty());
    inactive->SetActive(true);
    EXPECT_EQ(TakeJournal(), (Journal{"off.Awake", "off.OnEnable"}));
    // A second round of deactivation and activation shows which hooks repeat: OnDisable and
    // OnEnable do, Awake does not.
    inactive->SetActive(false);
    inactive->SetActive(true);
    EXPECT_EQ(TakeJournal(), (Journal{"off.OnDisable", "off.OnEnable"})) << "Awake runs once";
}

// The manager is created and activated first, so creation order alone would put it ahead. The
// panel's order of -100 against 0 reverses that, in Start as well as in Update and LateUpdate.
// Each phase also finishes for both objects before the next begins: both Starts precede either
// Update.
TEST_F(CoreTest, ExecutionOrderSettlesStartAndUpdateBetweenClasses) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->SetActive(false);
    b->SetActive(false);
    AddRecorder(a, "manager", 0);
    AddRecorder(b, "panel", -100);
    a->SetActive(true);
    b->SetActive(true);
    // Drops the Awake and OnEnable entries, which ran inside the SetActive calls and so follow
    // activation, not execution order.
    TakeJournal();
    Frames(1);
    EXPECT_EQ(TakeJournal(), (Journal{"panel.Start", "manager.Start", "panel.Update", "manager.Update",
                                      "panel.LateUpdate", "manager.LateUpdate"}));
}

// An object created in the middle of Update gets Awake and OnEnable at once, inside the spawner's
// hook, but joins the frame loop only in the next frame. There its Start has to come before its
// first Update.
TEST_F(CoreTest, ObjectsMadeDuringUpdateStartBeforeTheirFirstUpdateNextFrame) {
    auto* s = GameObject::Create("spawner")->AddComponent<Spawner>();
    Frames(1);
    EXPECT_EQ(TakeJournal(), (Journal{"child.Awake", "child.OnEnable"})) << "no Start or Update in the frame it was made";
    Frames(1);
    Journal j = TakeJournal();
    ASSERT_GE(j.size(), 2u);
    EXPECT_EQ(j[0], "child.Start");
    EXPECT_EQ(j[1], "child.Update");
    EXPECT_NE(s->child, nullptr);
}

TEST_F(CoreTest, ActivationFollowsTheHierarchy) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    AddRecorder(child, "child");
    TakeJournal();

    parent->SetActive(false);
    // activeSelf is the object's own flag, while activeInHierarchy also needs its ancestors to be
    // active. Switching the parent off changes only the second one for the child, and it is the
    // second one that drives the hooks.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(TakeJournal(), (Journal{"child.OnDisable"}));

    // The child is already inactive through its parent, so clearing its own flag fires nothing.
    // Reactivating the parent then leaves the child off because of that flag, and the journal
    // stays empty through both calls.
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(TakeJournal().empty());

    // With the parent active again, the child's own flag was the last thing holding it back, so
    // OnEnable runs inside this call.
    child->SetActive(true);
    EXPECT_EQ(TakeJournal(), (Journal{"child.OnEnable"}));

    // Re-parenting under an inactive object deactivates.
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    child->transform()->SetParent(off->transform());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(TakeJournal(), (Journal{"child.OnDisable"}));
}

TEST_F(CoreTest, DisabledBehavioursGetNoFrameHooks) {
    GameObject* go = GameObject::Create("a");
    Recorder* r = AddRecorder(go, "a");
    // Uses up Start, so that the entries after re-enabling can show it does not run a second time.
    Frames(1);
    TakeJournal();
    // OnDisable is logged right away, without a frame in between. The three frames that follow
    // must then add nothing.
    r->SetEnabled(false);
    EXPECT_EQ(TakeJournal(), (Journal{"a.OnDisable"}));
    Frames(3);
    EXPECT_TRUE(TakeJournal().empty());
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(TakeJournal(), (Journal{"a.OnEnable", "a.Update", "a.LateUpdate"})) << "Start ran before, only once";
}

// AddComponent runs Awake before it returns, so the object is already inactive on the next line.
// OnEnable must have been skipped, since the object was off by the time its turn came.
TEST_F(CoreTest, HookThatDeactivatesItsObjectStopsTheRest) {
    GameObject* go = GameObject::Create("a");
    auto* s = go->AddComponent<SelfDeactivator>();
    EXPECT_FALSE(go->activeInHierarchy());
    EXPECT_EQ(s->enabledCalls, 0);
}

TEST_F(CoreTest, DestroyIsDeferredAndRefsReadEmptyAfterwards) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    auto* comp = child->AddComponent<ThisManager>();
    // Four references of different static types cover two objects and one component. Only the
    // parent is destroyed, so the child's references and both views of its component have to go
    // empty through the cascade.
    Ref<GameObject> parentRef(parent);
    Ref<GameObject> childRef(child);
    Ref<BaseManager> compRef(comp);
    Ref<IGimmick> gimmickRef(comp);

    Object::Destroy(parent);
    EXPECT_TRUE(parentRef && childRef && compRef && gimmickRef) << "alive until the end of the frame";
    // Lookups by name go on finding the child until the frame ends, in line with the references.
    // After the frame both give up on it together.
    EXPECT_EQ(GameObject::Find("child"), child);
    Frames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(gimmickRef);
    EXPECT_TRUE(compRef == nullptr);
    EXPECT_TRUE(compRef == Ref<BaseManager>()) << "a destroyed ref equals an empty one";
    EXPECT_EQ(GameObject::Find("child"), nullptr);
}

// A reference must identify the object it was made for, not just the place where it was stored.
// DestroyImmediate frees that place without waiting for a frame, so the next object can move in
// while the old reference is still held.
TEST_F(CoreTest, RefsToReusedSlotsStayEmpty) {
    Ref<GameObject> old(GameObject::Create("old"));
    Object::DestroyImmediate(old.get());
    GameObject* fresh = GameObject::Create("fresh");  // may take the freed slot
    EXPECT_FALSE(old);
    EXPECT_TRUE(Ref<GameObject>(fresh));
    EXPECT_NE(fresh->GetInstanceID(), 0);
}

TEST_F(CoreTest, DestroyingAComponentKeepsItsObject) {
    GameObject* go = GameObject::Create("a");
    Recorder* r = AddRecorder(go, "a");
    TakeJournal();
    // Destroying a component is deferred like destroying an object: lookups find it until the
    // frame ends, then OnDestroy is its last entry and the object lives on without it.
    Object::Destroy(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), r) << "still found within the frame";
    Frames(1);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    Journal j = TakeJournal();
    EXPECT_EQ(j.back(), "a.OnDestroy");
    EXPECT_TRUE(Ref<GameObject>(go));

    LogCapture log;
    // An object can't do without its transform, so this request is refused with an error and the
    // object survives the next frame.
    Object::Destroy(go->transform());
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't destroy Transform"));
    EXPECT_TRUE(Ref<GameObject>(go));
}

// At 60 frames a second, 0.5 s falls on frame 30. The checks sit at frame 29 (0.483 s) and frame
// 31 (0.517 s), so rounding at exactly 30 can't decide the result.
TEST_F(CoreTest, DelayedDestroyFollowsGameTime) {
    Ref<GameObject> go(GameObject::Create("a"));
    Object::Destroy(go.get(), 0.5f);
    Frames(29);  // 0.483 s
    EXPECT_TRUE(go);
    Frames(2);
    EXPECT_FALSE(go);
}

// The tree is root over a and b, with hidden under a. Components go on in the order a, hidden, b,
// which is also depth-first order, and the expected lists depend on it. The root carries none, so
// searches from it must go down to its children.
TEST_F(CoreTest, LookupsByBaseClassInterfaceAndHierarchy) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* hidden = GameObject::Create("hidden");
    a->transform()->SetParent(root->transform());
    b->transform()->SetParent(root->transform());
    hidden->transform()->SetParent(a->transform());
    auto* ma = a->AddComponent<ThisManager>();
    auto* mh = hidden->AddComponent<ThisManager>();
    auto* mb = b->AddComponent<ThisManager>();
    hidden->SetActive(false);

    EXPECT_EQ(a->GetComponent<BaseManager>(), ma);
    EXPECT_EQ(a->GetComponent<IGimmick>()->Power(), 7);
    EXPECT_EQ(root->GetComponentInChildren<BaseManager>(), ma);
    EXPECT_EQ(root->GetComponentsInChildren<IGimmick>(), (std::vector<IGimmick*>{ma, mb})) << "active only";
    EXPECT_EQ(root->GetComponentsInChildren<IGimmick>(true), (std::vector<IGimmick*>{ma, mh, mb}))
        << "depth-first pre-order with inactive";
    // The search begins at the object itself, and with inactive objects allowed it stops there
    // instead of moving up to a.
    EXPECT_EQ(hidden->GetComponentInParent<BaseManager>(true), mh);
    EXPECT_EQ(FindObjectOfType<BaseManager>(), ma);
    EXPECT_EQ(FindObjectsOfType<BaseManager>().size(), 2u);
    EXPECT_EQ(FindObjectsOfType<BaseManager>(true).size(), 3u);
    EXPECT_EQ(GameObject::Find("hidden"), nullptr) << "Find sees active objects only";
    // A slash makes this a path from a root object, whereas the transform's Find below takes a
    // path relative to that transform.
    EXPECT_EQ(GameObject::Find("root/a"), a);
    EXPECT_EQ(root->transform()->Find("a/hidden"), hidden->transform()) << "paths find inactive children";
}

// A component's lookups walk its object's tree on their own; they must give
// what the object's lookups give, order and activity rules included.
TEST_F(CoreTest, AComponentsLookupsAgreeWithItsObjects) {
    // The tree is root over a and b, with hidden under a and deep under hidden. Switching hidden
    // off makes deep inactive too, although deep's own flag stays on. The components number one on
    // a, one on hidden, two on deep and two on b, so objects with none, one and several are
    // covered.
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a");
    GameObject* hidden = GameObject::Create("hidden");
    GameObject* deep = GameObject::Create("deep");
    GameObject* b = GameObject::Create("b");
    a->transform()->SetParent(root->transform());
    hidden->transform()->SetParent(a->transform());
    deep->transform()->SetParent(hidden->transform());
    b->transform()->SetParent(root->transform());
    a->AddComponent<ThisManager>();
    hidden->AddComponent<ThisManager>();
    deep->AddComponent<ThisManager>();
    deep->AddComponent<ThisManager>();
    b->AddComponent<ThisManager>();
    b->AddComponent<ThisManager>();
    hidden->SetActive(false);

    for (GameObject* go : {root, a, hidden, deep, b}) {
        // The transform serves as the component to search from, because even the root, which has
        // no other component, has one.
        const Component* c = go->transform();
        EXPECT_EQ(c->GetComponent<IGimmick>(), go->GetComponent<IGimmick>()) << go->name();
        EXPECT_EQ(c->GetComponents<IGimmick>(), go->GetComponents<IGimmick>()) << go->name();
        for (bool inactive : {false, true}) {
            const std::string where = go->name() + (inactive ? " with inactive" : "");
            EXPECT_EQ(c->GetComponentInChildren<IGimmick>(inactive), go->GetComponentInChildren<IGimmick>(inactive))
                << where;
            EXPECT_EQ(c->GetComponentsInChildren<IGimmick>(inactive),
                      go->GetComponentsInChildren<IGimmick>(inactive))
                << where;
            EXPECT_EQ(c->GetComponentInParent<IGimmick>(inactive), go->GetComponentInParent<IGimmick>(inactive))
                << where;
        }
    }
    // The walk reaches what it should: six with the inactive branch, three without.
    EXPECT_EQ(root->transform()->GetComponentsInChildren<IGimmick>(true).size(), 6u);
    // Three remain because hidden's one and deep's two are left out, which leaves a's one and b's
    // two.
    EXPECT_EQ(root->transform()->GetComponentsInChildren<IGimmick>().size(), 3u);
    EXPECT_EQ(deep->transform()->GetComponentInParent<BaseManager>(), a->GetComponent<BaseManager>())
        << "the inactive objects above are passed over";
    EXPECT_EQ(deep->transform()->GetComponentInParent<BaseManager>(true), deep->GetComponent<BaseManager>());
}

// An exception that left the hook would cut the frame short for the behaviours after it. Two
// frames are run, so the recorder has to get its Update both in the frame of the first throw and
// in the one after.
TEST_F(CoreTest, ExceptionsStayInsideTheHook) {
    GameObject::Create("t")->AddComponent<Thrower>();
    auto* r = AddRecorder(GameObject::Create("r"), "r");
    LogCapture log;
    Frames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    EXPECT_TRUE(r->isActiveAndEnabled());
    int updates = 0;
    // Each comparison adds 0 or 1, so only the Update entries count and Start or LateUpdate
    // entries don't matter.
    for (const auto& e : TakeJournal()) updates += e == "r.Update";
    EXPECT_EQ(updates, 2) << "other behaviours keep running";
}

TEST_F(CoreTest, TransformWorldPoseAndReparenting) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({1, 2, 3});
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("child");
    child->transform()->SetPosition({5, 0, 0});

    // Passing true keeps the world pose, so the local one has to be worked out anew. The child's
    // offset from the parent is (4, -2, -3), which must be turned back by 90 degrees and halved
    // for the scale of 2.
    child->transform()->SetParent(parent->transform(), true);
    const Vector3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 5, 1e-4);
    EXPECT_NEAR(p.y, 0, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    // A newly attached child goes to the end of the sibling list.
    EXPECT_EQ(parent->transform()->GetChild(parent->transform()->childCount() - 1), child->transform());

    const Vector3 local = child->transform()->localPosition();
    // Sending the computed local position back through the parent must give the starting point
    // again, which checks both directions against each other.
    const Vector3 back = parent->transform()->TransformPoint(local);
    EXPECT_NEAR(back.x, 5, 1e-4);
    EXPECT_NEAR(back.z, 0, 1e-4);

    // Passing false keeps the local numbers instead of the place in the world. At the root local
    // and world are the same, so the child jumps to that local position.
    child->transform()->SetParent(nullptr, false);
    EXPECT_EQ(child->transform()->position(), local) << "keeping the local pose at the root";

    // A parent cannot go below its own child.
    child->transform()->SetParent(parent->transform());
    LogCapture log;
    // Accepting this would close a loop in which a walk up the parents never ends. The call is
    // refused, so the parent stays a root and an error is logged.
    parent->transform()->SetParent(child->transform());
    EXPECT_EQ(parent->transform()->parent(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "descendant"));
}

TEST_F(CoreTest, TreeChangesDuringHooksAreSafe) {
    // A hook that destroys and re-parents siblings while the loop walks them.
    class Meddler : public Behaviour {
    public:
        // References instead of raw pointers, because this hook runs again in frames after the
        // victim is gone. The reference then reads empty and the Destroy is skipped.
        Ref<GameObject> victim;
        Ref<GameObject> mover;
        void Update() override {
            if (victim) Object::Destroy(victim.get());
            if (mover) mover->transform()->SetParent(nullptr);
            // Adds a root object in every frame while the loop is still walking the tree.
            GameObject::Create("made in update");
        }
    };
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->transform()->SetParent(root->transform());
    b->transform()->SetParent(root->transform());
    auto* m = a->AddComponent<Meddler>();
    m->victim = b;
    // The mover is the object that carries this behaviour, so it leaves its parent from inside its
    // own Update.
    m->mover = a;
    AddRecorder(b, "b");
    Frames(3);
    EXPECT_EQ(GameObject::Find("b"), nullptr);
    EXPECT_EQ(a->transform()->parent(), nullptr);
}

TEST_F(CoreTest, EnsureAwakeRunsAPendingAwakeOnceAndOnlyWhenDue) {
    Runtime& r = Runtime::Get();
    GameObject* go = GameObject::Create("later");
    go->SetActive(false);
    auto* rec = go->AddComponent<Recorder>();
    rec->label = "later";
    // Asking early must not force the hook: the object is inactive, so Awake stays pending until
    // SetActive.
    r.EnsureAwake(rec);
    EXPECT_TRUE(TakeJournal().empty()) << "an inactive object is not due";
    go->SetActive(true);
    TakeJournal();

    // Reading a scene: the second root is handed out before its turn.
    GameObject* store = r.CreateGameObject("tpl", &r.templateStore());
    // This object is never switched off. Being in the template store is by itself enough to keep
    // both AddComponent and EnsureAwake from running Awake.
    auto* pending = store->AddComponent<Recorder>();
    pending->label = "tpl";
    r.EnsureAwake(pending);
    EXPECT_TRUE(TakeJournal().empty()) << "templates never wake";
}

// Invoke(1) runs the first listener, which logs a1, removes the second before its turn and adds a
// late one that has to wait. Invoke(2) logs a2 and then late2, while the late listener added
// during that call waits again. No entry from b ever appears.
TEST(CoreEvent, ListenersAddRemoveWhileRunning) {
    Event<int> e;
    std::vector<std::string> seen;
    // Declared ahead of the first listener, which captures it by reference and reads it only when
    // invoked. By then it holds the real id. The second Invoke removes the same id again, which
    // must do no harm.
    Event<int>::Id second = 0;
    e.Add([&](int v) {
        seen.push_back("a" + std::to_string(v));
        e.Remove(second);
        e.Add([&](int w) { seen.push_back("late" + std::to_string(w)); });
    });
    second = e.Add([&](int v) { seen.push_back("b" + std::to_string(v)); });
    e.Invoke(1);
    e.Invoke(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "a2", "late2"}));
}

namespace {
// Logs each phase it runs; on its turn it may take another system out or add one.
class PhaseSystem : public System {
public:
    PhaseSystem(std::string label, int order, Journal& journal) : label_(std::move(label)), order_(order), journal_(journal) {}
    int SystemOrder() const override { return order_; }
    void EndFrame() override {
        journal_.push_back(label_);
        if (leave) Runtime::Get().RemoveSystem(leave);
        if (join) Runtime::Get().AddSystem(join);
        // Cleared so that the change happens in one phase only, and the following frame shows its
        // settled result.
        leave = join = nullptr;
    }
    System* leave = nullptr;
    System* join = nullptr;

private:
    std::string label_;
    int order_;
    Journal& journal_;
};
}  // namespace

// A system that leaves mid-phase (itself or one already run) must not make the
// walk skip the one after it; one that joins waits for the next phase.
TEST_F(CoreTest, SystemsLeavingOrJoiningMidPhaseSkipNoOne) {
    struct Case {
        const char* name;
        int actor;        // index of the system that acts on its turn
        int leaves;       // index of the system it removes, -1 none
        bool addsJoiner;  // whether it adds a fifth system (order 15)
        Journal first, second;
    };
    // The first list is the frame in which the actor acts, the second the frame after it. When b
    // removes c, which has not run yet, c is missing at once: a, b, d. A joiner of order 5 belongs
    // between a (0) and b (10), yet even when a adds it before reaching that place, it shows up
    // only in the second frame.
    const Case cases[] = {
        {"leaves itself", 1, 1, false, {"a", "b", "c", "d"}, {"a", "c", "d"}},
        {"removes one already run", 2, 0, false, {"a", "b", "c", "d"}, {"b", "c", "d"}},
        {"removes one still to run", 1, 2, false, {"a", "b", "d"}, {"a", "b", "d"}},
        {"adds one ahead of itself", 0, -1, true, {"a", "b", "c", "d"}, {"a", "j", "b", "c", "d"}},
        {"adds one behind itself", 3, -1, true, {"a", "b", "c", "d"}, {"a", "j", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        // Declared before the systems because each keeps a reference to it, so it has to outlive
        // them.
        Journal journal;
        PhaseSystem a("a", 0, journal), b("b", 10, journal), cc("c", 20, journal), d("d", 30, journal);
        PhaseSystem joiner("j", 5, journal);
        PhaseSystem* all[] = {&a, &b, &cc, &d};
        for (PhaseSystem* s : all) Runtime::Get().AddSystem(s);
        if (c.leaves >= 0) all[c.actor]->leave = all[c.leaves];
        if (c.addsJoiner) all[c.actor]->join = &joiner;
        Runtime::Get().Frame(1.0f / 60.0f);
        EXPECT_EQ(journal, c.first) << c.name;
        journal.clear();
        Runtime::Get().Frame(1.0f / 60.0f);
        EXPECT_EQ(journal, c.second) << c.name;
        // The runtime holds plain pointers to these local systems, so they must be taken out
        // before the loop body ends. Some have already left and the joiner may never have been
        // added, so RemoveSystem has to accept a system that isn't there.
        for (PhaseSystem* s : all) Runtime::Get().RemoveSystem(s);
        Runtime::Get().RemoveSystem(&joiner);
    }
}

TEST_F(CoreTest, ReachingThroughADeadRefStopsWithItsType) {
    // In this style the child process starts the test binary afresh instead of carrying on from a
    // fork, which avoids trouble with threads already running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto* go = GameObject::Create("gone");
    Ref<GameObject> ref(go);
    Object::DestroyImmediate(go);
    // The statement runs in a child process, so switching printing on there doesn't affect the
    // other tests. It is needed because the expected text is matched against the child's error
    // output, and that text has to name the referenced type.
    EXPECT_DEATH(
        {
            Log::SetPrintEnabled(true);
            (void)ref->name();
        },
        "Ref<engine::GameObject> used after its object was destroyed");
}

namespace {
// Counts the steps it is given and the instances alive.
class OwnedCounter : public System {
public:
    OwnedCounter() { ++alive; }
    ~OwnedCounter() override { --alive; }
    void FixedStep(float) override { ++steps; }
    int steps = 0;
    // One count shared by all instances, so it can still be read after the runtime has freed them.
    static inline int alive = 0;
};
}  // namespace

// A runtime-owned system is made once, stepped by the loop, and freed by
// Reset; the next runtime makes its own.
TEST_F(CoreTest, AnOwnedSystemLivesAndDiesWithItsRuntime) {
    OwnedCounter& first = Runtime::Get().OwnedSystem<OwnedCounter>();
    EXPECT_EQ(&Runtime::Get().OwnedSystem<OwnedCounter>(), &first);
    EXPECT_EQ(OwnedCounter::alive, 1);
    Runtime::Get().Frame(0.05f);
    EXPECT_EQ(first.steps, 2) << "two fixed steps of 0.02 s in 0.05 s";
    // From here on the first reference dangles, which is why only the static count is read
    // afterwards.
    Runtime::Reset();
    EXPECT_EQ(OwnedCounter::alive, 0);
    OwnedCounter& second = Runtime::Get().OwnedSystem<OwnedCounter>();
    EXPECT_EQ(second.steps, 0);
    // The frame lasts exactly one step, and the new instance counts from zero, carrying over
    // nothing from the first one's two steps.
    Runtime::Get().Frame(0.02f);
    EXPECT_EQ(second.steps, 1);
    Runtime::Reset();
    EXPECT_EQ(OwnedCounter::alive, 0);
}
