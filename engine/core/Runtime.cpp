/*
 * Owns the game objects and drives their hooks, the systems, the scenes and the frame. Activation
 * and destruction go through tree walks (ActivateTrees, DeactivateTree, DestroyGameObjectNow) that
 * call the hooks and keep each behaviour's place in Lists. Frame runs the fixed steps, updates,
 * routines and rendering, then frees what was queued for destruction, and changes the scene last.
 * Hooks can create, destroy or switch objects in the middle of a walk, so the loops lean on
 * indices, copies and weak Refs, and freeing is mostly put off to the end of the frame.
 */
#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

// Behaviours that get per-frame hooks, kept sorted by (execution order, time
// of enabling). Changes made while a phase walks the list are held back until
// the walk ends, so a phase never skips or repeats an entry.
struct Runtime::Lists {
    struct Entry {
        int order;
        uint64_t sequence;
        Behaviour* behaviour;
    };
    static bool Less(const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    }

    std::vector<Entry> entries;
    std::vector<Entry> held;
    // Counts the entries whose behaviour is null and which Settle has yet to erase.
    size_t holes = 0;
    // Depth of nested walks. Above zero, entries must neither grow nor shrink.
    int walking = 0;
    uint64_t nextSequence = 1;
    // Weak, so a behaviour destroyed before its Start simply drops out.
    std::vector<Ref<Behaviour>> pendingStart;

    // Keeps entries sorted: with (0,1), (0,4), (10,2) in the list, a new (0,5) lands just before
    // (10,2).
    void Insert(Behaviour* b, int order, uint64_t sequence) {
        Entry e{order, sequence, b};
        if (walking > 0) {
            held.push_back(e);
            return;
        }
        entries.insert(std::upper_bound(entries.begin(), entries.end(), e, Less), e);
    }

    // Order and sequence must be the ones given to Insert, since the binary search finds the entry
    // by them. The held list comes first, for a behaviour switched on and off again within one
    // walk.
    void Remove(Behaviour* b, int order, uint64_t sequence) {
        for (auto it = held.begin(); it != held.end(); ++it) {
            if (it->behaviour == b) {
                held.erase(it);
                return;
            }
        }
        Entry key{order, sequence, b};
        auto it = std::lower_bound(entries.begin(), entries.end(), key, Less);
        if (it != entries.end() && it->behaviour == b) {
            // Leaves a hole instead of erasing: indices stay valid for a running walk, and the
            // kept order and sequence leave the list searchable.
            it->behaviour = nullptr;
            ++holes;
            // Outside a walk, erasing waits until it pays: 65 holes in 200 entries settle (260 >
            // 200), 65 in 300 do not.
            if (walking == 0 && holes > 64 && holes * 4 > entries.size()) Settle();
        }
    }

    void Settle() {
        if (holes > 0) {
            std::erase_if(entries, [](const Entry& e) { return e.behaviour == nullptr; });
            holes = 0;
        }
        if (!held.empty()) {
            std::sort(held.begin(), held.end(), Less);
            // Taken after the holes are gone and before the append, so it marks where the sorted
            // old part ends. One merge then replaces a shifting insert for each held entry.
            size_t middle = entries.size();
            entries.insert(entries.end(), held.begin(), held.end());
            std::inplace_merge(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(middle), entries.end(),
                               Less);
            held.clear();
        }
    }

    template <class Fn>
    void Walk(Fn&& fn) {
        // While this is above zero Insert only holds and Remove only blanks, so the index loop
        // sees a fixed length and skips behaviours removed before their turn.
        ++walking;
        for (size_t i = 0; i < entries.size(); ++i) {
            if (Behaviour* b = entries[i].behaviour) fn(b);
        }
        if (--walking == 0) Settle();
    }
};

namespace {
// Torn down by Reset, not by static destruction: hooks must not run after
// main has returned.
std::unique_ptr<Runtime>& Instance() {
    static auto* runtime = new std::unique_ptr<Runtime>();
    return *runtime;
}
SceneManager::Loader& SceneLoader() {
    static SceneManager::Loader loader;
    return loader;
}
std::vector<std::function<void(Scene&)>>& LoadedListeners() {
    static std::vector<std::function<void(Scene&)>> listeners;
    return listeners;
}
}  // namespace

// Made on first use, and made anew after a Reset, so a reference kept across Reset is dead.
Runtime& Runtime::Get() {
    auto& r = Instance();
    if (!r) r.reset(new Runtime());
    return *r;
}

Runtime::Runtime()
    : lists_(std::make_unique<Lists>()),
      active_(new Scene("Untitled", Scene::Kind::Normal)),
      persistent_(new Scene("DontDestroyOnLoad", Scene::Kind::Persistent)),
      templates_(new Scene("Templates", Scene::Kind::Templates)) {
    // A root in a scene that is not live never counts as active, so templates get no Awake,
    // OnEnable or Start.
    templates_->live_ = false;
}

Runtime::~Runtime() = default;

namespace {
uint64_t g_generation = 1;
}

uint64_t Runtime::Generation() { return g_generation; }

void Runtime::Reset() {
    // Raised before the teardown, so the hooks that run in it already see the new number.
    ++g_generation;
    auto& r = Instance();
    if (r) {
        for (Scene* scene : {r->active_.get(), r->persistent_.get(), r->templates_.get()}) {
            // A copy, because destroying a root changes the scene's own list.
            std::vector<GameObject*> roots = scene->GetRootGameObjects();
            for (GameObject* root : roots) r->DestroyGameObjectNow(root);
        }
        // Objects go first, while systems and routines still exist for their hooks; then whatever
        // those hooks queued, then the routines, the owned systems and the Runtime itself.
        r->ProcessDestroys();
        RoutineScheduler::Clear();
        r->ReleaseOwned();
        r.reset();
    }
    LoadedListeners().clear();
    Time::Reset();
}

void Runtime::ReportException(const Object* target, const char* hook, const char* what) {
    Log::Error(std::string("Exception in ") + hook + " of " + (target ? target->name() : std::string("?")) + ": " +
               what);
}

Scene& Runtime::activeScene() { return *active_; }
Scene& Runtime::persistentScene() { return *persistent_; }
Scene& Runtime::templateStore() { return *templates_; }

void Runtime::AddSystem(System* system) {
    // Adding a system twice moves it instead of listing it twice. Systems of equal order run in
    // the order they were added.
    RemoveSystem(system);
    auto it = std::upper_bound(systems_.begin(), systems_.end(), system,
                               [](System* a, System* b) { return a->SystemOrder() < b->SystemOrder(); });
    const size_t at = static_cast<size_t>(it - systems_.begin());
    systems_.insert(it, system);
    // Marks the innermost running walk, for ForEachSystem to compare. A system that joins during
    // walk 7 is skipped by 7 and by the walks around it, and first runs in walk 8.
    system->joinedWalk_ = walks_.empty() ? 0 : walks_.back()->serial;
    for (SystemWalk* w : walks_) {
        // Keeps each cursor on the same neighbour: inserting at 1 with next 3 and end 5 gives next
        // 4 and end 6.
        if (at < w->next) ++w->next;
        if (at < w->end) ++w->end;
    }
}

System* Runtime::FindOwned(const void* key) const {
    for (const Owned& o : owned_)
        if (o.key == key) return o.system.get();
    return nullptr;
}

void Runtime::Adopt(const void* key, std::unique_ptr<System> system) {
    System* s = system.get();
    owned_.push_back({key, std::move(system)});
    AddSystem(s);
}

void Runtime::ReleaseOwned() {
    // Last made, first gone; each leaves the loop before it is freed.
    while (!owned_.empty()) {
        std::unique_ptr<System> system = std::move(owned_.back().system);
        // Popped before the system is freed, so FindOwned can no longer return it while its
        // destructor runs.
        owned_.pop_back();
        RemoveSystem(system.get());
    }
}

void Runtime::RemoveSystem(System* system) {
    auto it = std::find(systems_.begin(), systems_.end(), system);
    // Unknown systems are ignored; AddSystem relies on this for its first call.
    if (it == systems_.end()) return;
    const size_t at = static_cast<size_t>(it - systems_.begin());
    systems_.erase(it);
    for (SystemWalk* w : walks_) {
        // The later systems have moved down by one. A running system that removes itself sits at
        // next - 1, so the cursor steps back and its neighbour is not skipped.
        if (at < w->next) --w->next;
        if (at < w->end) --w->end;
    }
}

// Systems may join or leave while a phase runs: walk by index, so no copy of
// the list is made every frame, with a cursor that joins and leaves move, so
// a leaving system never makes the walk skip its neighbour; one that joins
// runs from the next phase on.
template <class Fn>
void Runtime::ForEachSystem(Fn&& fn) {
    SystemWalk walk{0, systems_.size(), ++walkSerial_};
    walks_.push_back(&walk);
    // A destructor does the pop, so walks_ never keeps a pointer to this stack frame, even when fn
    // throws.
    struct Pop {
        std::vector<SystemWalk*>& walks;
        ~Pop() { walks.pop_back(); }
    } pop{walks_};
    while (walk.next < walk.end && walk.next < systems_.size()) {
        System* s = systems_[walk.next++];
        if (s->joinedWalk_ >= walk.serial) continue;
        fn(s);
    }
}

// ---- objects and activation ------------------------------------------------

GameObject* Runtime::CreateGameObject(std::string name, Scene* scene) {
    // Without a scene given, objects made during a load go to the scene being loaded.
    if (!scene) scene = loading_ ? loading_ : active_.get();
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), scene));
    GameObject* go = owned.get();
    go->ownerIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = go;
    // The transform has no Awake to wait for. It takes the first place in components_, which
    // FreeGameObject relies on to free it last.
    transform->awoken_ = true;
    go->transform_ = transform.get();
    go->components_.push_back(std::move(transform));
    scene->AddRoot(go);
    RefreshActive(go);
    return go;
}

void Runtime::Awake(Component* c) {
    // Set before the hook, so an EnsureAwake from inside Awake does not run it a second time.
    c->awoken_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(c)) Guarded(b, "Awake", [b] { b->Awake(); });
}

void Runtime::Enable(Behaviour* b) {
    b->isOn_ = true;
    if (b->frameHooks_ != 0) {
        // Order and sequence are stored because Disable must hand Remove the same pair. Each
        // enabling draws a new sequence, so a behaviour switched off and on goes behind the others
        // of its order.
        b->order_ = b->ExecutionOrder();
        b->sequence_ = lists_->nextSequence++;
        lists_->Insert(b, b->order_, b->sequence_);
    }
    // Start runs once in a lifetime, and startQueued_ prevents a second entry when the behaviour
    // goes off and on before the queue is flushed.
    if (!b->started_ && !b->startQueued_) {
        b->startQueued_ = true;
        lists_->pendingStart.emplace_back(b);
    }
    Guarded(b, "OnEnable", [b] { b->OnEnable(); });
}

void Runtime::Disable(Behaviour* b) {
    b->isOn_ = false;
    if (b->frameHooks_ != 0) lists_->Remove(b, b->order_, b->sequence_);
    Guarded(b, "OnDisable", [b] { b->OnDisable(); });
}

// Looks only one level up and trusts the parent's flag, so parents must be brought up to date
// before their children. A root depends on its scene being live.
bool Runtime::ShouldBeActive(const GameObject* go) const {
    const Transform* parent = go->transform_->parent();
    return go->activeSelf_ && !go->IsPendingDestroy() &&
           (parent ? parent->gameObject()->activeInHierarchy_ : (go->scene_ && go->scene_->isLive()));
}

// Every object of the trees that turns active is marked first, then their
// hooks run in hierarchy order: an Awake that searches the scene finds the
// objects whose own Awake is still to come, as it would after the load.
void Runtime::ActivateTrees(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> woken;
    std::vector<GameObject*> stack;
    // Pushed in reverse because the stack pops from the back: a root A with children B and C is
    // woken as A, B, everything under B, then C.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (!(*it)->activeInHierarchy_ && ShouldBeActive(*it)) stack.push_back(*it);
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->activeInHierarchy_ = true;
        woken.push_back(g);
        const auto& children = g->transform_->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            GameObject* c = (*it)->gameObject();
            if (c->activeSelf_ && !c->IsPendingDestroy() && !c->activeInHierarchy_) stack.push_back(c);
        }
    }
    // Weak, because a hook of an earlier object may destroy a later one before its turn.
    std::vector<Ref<GameObject>> alive(woken.begin(), woken.end());
    for (auto& ref : alive) {
        GameObject* g = ref.get();
        if (!g) continue;
        // Components added by these hooks are handled by AddComponent itself.
        for (size_t i = 0; i < g->components_.size() && g->activeInHierarchy_; ++i) {
            Component* c = g->components_[i].get();
            // EnsureAwake may have woken it ahead of its turn; then only the enabling is left to
            // do.
            if (!c->awoken_) Awake(c);
            if (!g->activeInHierarchy_) break;  // a hook turned it off again
            if (auto* b = dynamic_cast<Behaviour*>(c); b && b->enabled_ && !b->isOn_) Enable(b);
        }
    }
}

void Runtime::DeactivateTree(GameObject* go) {
    go->activeInHierarchy_ = false;
    for (size_t i = 0; i < go->components_.size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(go->components_[i].get())) {
            if (b->isOn_) Disable(b);
            // Outside the test on isOn_, since a disabled behaviour can still have routines
            // running.
            RoutineScheduler::StopAll(b);
        }
    }
    // A copy, since hooks may change the children. The check on the parent below skips a child
    // that was moved elsewhere in the meantime.
    std::vector<Transform*> children = go->transform_->children();
    for (Transform* child : children) {
        GameObject* c = child->gameObject();
        if (child->parent() == go->transform_ && c->activeInHierarchy_) DeactivateTree(c);
    }
}

void Runtime::RefreshActive(GameObject* go) {
    const bool should = ShouldBeActive(go);
    if (should == go->activeInHierarchy_) return;
    if (should) ActivateTrees({go});
    else DeactivateTree(go);
}

// Wakes a component ahead of its turn when ActivateTrees has yet to reach it. It calls no
// OnEnable; that still comes from ActivateTrees.
void Runtime::EnsureAwake(Component* c) {
    if (!c || c->awoken_) return;
    GameObject* go = c->gameObject_;
    if (!go->scene_ || !go->scene_->isLive() || go->IsPendingDestroy()) return;
    for (const Transform* t = go->transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return;  // it would not be awake in a finished load either
    Awake(c);
}

void Runtime::OnComponentAdded(Component* c) {
    GameObject* go = c->gameObject_;
    // On an inactive object nothing runs yet: ActivateTrees catches up when the object turns
    // active.
    if (!go->activeInHierarchy_) return;
    Awake(c);
    if (auto* b = dynamic_cast<Behaviour*>(c); b && go->activeInHierarchy_ && b->enabled_ && !b->isOn_) Enable(b);
}

void Runtime::SetBehaviourEnabled(Behaviour* b, bool enabled) {
    if (b->enabled_ == enabled) return;
    b->enabled_ = enabled;
    // The flag alone is enough here: ActivateTrees reads enabled_ when the object turns active or
    // its turn comes.
    if (!b->gameObject_ || !b->gameObject_->activeInHierarchy_ || !b->awoken_) return;
    if (enabled && !b->isOn_) Enable(b);
    else if (!enabled && b->isOn_) Disable(b);
}

void Runtime::MoveToScene(GameObject* root, Scene* scene) {
    if (root->transform_->parent()) root->transform_->SetParent(nullptr, true);
    if (root->scene_ == scene) return;
    if (root->scene_) root->scene_->RemoveRoot(root);
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        go->scene_ = scene;
        for (Transform* child : go->transform_->children()) stack.push_back(child->gameObject());
    }
    scene->AddRoot(root);
    // Comes last, when the whole tree has its new scene: moving from the template store to a live
    // scene wakes the tree, and the way back switches it off.
    RefreshActive(root);
}

// ---- start -------------------------------------------------------------------

void Runtime::FlushStarts() {
    auto& pending = lists_->pendingStart;
    // A Start may enable further behaviours. They land in the emptied pending list and get their
    // Start in a later round of this same flush.
    while (!pending.empty()) {
        std::vector<Ref<Behaviour>> batch;
        batch.swap(pending);
        std::vector<Behaviour*> ready;
        ready.reserve(batch.size());
        for (auto& ref : batch) {
            Behaviour* b = ref.get();
            if (!b) continue;
            // Cleared even if the behaviour is off now, so that its next Enable can queue it
            // again.
            b->startQueued_ = false;
            if (b->isOn_ && !b->started_) ready.push_back(b);
        }
        std::stable_sort(ready.begin(), ready.end(),
                         [](Behaviour* a, Behaviour* b) { return a->ExecutionOrder() < b->ExecutionOrder(); });
        for (Behaviour* b : ready) {
            Ref<Behaviour> alive(b);
            // An earlier Start may have switched this one off again.
            if (!alive || !b->isOn_ || b->started_) continue;
            // Set before the hook, so a Start that switches its own behaviour off and on is not
            // queued again.
            b->started_ = true;
            Guarded(b, "Start", [b] { b->Start(); });
        }
    }
}

// ---- destroy -------------------------------------------------------------------

void Runtime::QueueDestroy(Object* object, float delay) {
    if (!object) return;
    if (delay > 0.0f) {
        // Not marked as pending until due: a delay of 0.5 asked for at 10.0 is queued by the first
        // tick at or after 10.5. The weak Ref lets the target die earlier.
        delayed_.push_back({Ref<Object>(object), Time::timeAsDouble() + static_cast<double>(delay)});
        return;
    }
    if (auto* t = dynamic_cast<Transform*>(object)) {
        Log::Error("Can't destroy Transform component of '" + t->name() +
                   "'. If you want to destroy the game object, please call 'Destroy' on the game object instead.");
        return;
    }
    // A second request for the same object is dropped, so it enters the queue once.
    if (object->IsPendingDestroy()) return;
    object->MarkPendingDestroy();
    destroyQueue_.emplace_back(object);
}

// Null is normal here: a queued object may have died with its parent, and its Ref then reads as
// empty.
void Runtime::DestroyNow(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) DestroyGameObjectNow(go);
    else if (auto* c = dynamic_cast<Component*>(object)) DestroyComponentNow(c);
    else delete object;  // free-standing objects (assets) made with new
}

void Runtime::RunDestroyHooks(GameObject* go) {
    for (size_t i = 0; i < go->components_.size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(go->components_[i].get())) {
            RoutineScheduler::StopAll(b);
            // A behaviour that was never awake gets no OnDestroy. The object's own hooks run
            // before those of its children.
            if (b->awoken_) Guarded(b, "OnDestroy", [b] { b->OnDestroy(); });
        }
    }
    std::vector<Transform*> children = go->transform_->children();
    for (Transform* child : children) RunDestroyHooks(child->gameObject());
}

void Runtime::DestroyGameObjectNow(GameObject* go) {
    // Mark the whole tree first so hooks see it going and cannot revive it.
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->MarkPendingDestroy();
        for (Transform* child : g->transform_->children()) stack.push_back(child->gameObject());
    }
    // The mark makes ShouldBeActive false, so this switches the whole tree off. All OnDisable and
    // OnDestroy calls are done before the first object is freed.
    if (go->activeInHierarchy_) RefreshActive(go);  // runs OnDisable and stops routines
    RunDestroyHooks(go);
    if (Transform* parent = go->transform_->parent()) parent->DetachChild(go->transform_);
    else if (go->scene_) go->scene_->RemoveRoot(go);
    go->transform_->parent_ = nullptr;
    FreeGameObject(go);
}

void Runtime::FreeGameObject(GameObject* go) {
    std::vector<Transform*> children;
    children.swap(go->transform_->children_);
    for (Transform* child : children) {
        child->parent_ = nullptr;
        FreeGameObject(child->gameObject());
    }
    // Engine components leave their worlds in their destructors; the
    // transform goes last so they can still read it.
    while (go->components_.size() > 1) go->components_.pop_back();
    const size_t index = go->ownerIndex_;
    // Fills the gap with the last object, so removal costs the same however many there are:
    // freeing index 2 of 5 moves the object at 4 to 2 and corrects its ownerIndex_. The object
    // dies only after the list is whole again.
    std::unique_ptr<GameObject> owned = std::move(objects_[index]);
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->ownerIndex_ = index;
    }
    objects_.pop_back();
    owned.reset();
}

void Runtime::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject_;
    // An object can't exist without its transform, so this request is ignored.
    if (c == go->transform_) return;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (b->isOn_) Disable(b);
        RoutineScheduler::StopAll(b);
        if (b->awoken_) Guarded(b, "OnDestroy", [b] { b->OnDestroy(); });
    }
    go->RemoveComponent(c);
}

// Only queues what is due; the freeing happens in ProcessDestroys at the end of the frame.
void Runtime::TickDelayedDestroys() {
    if (delayed_.empty()) return;
    const double now = Time::timeAsDouble();
    std::vector<Object*> due;
    std::erase_if(delayed_, [&](const Delayed& d) {
        Object* o = d.target.get();
        if (!o) return true;
        if (d.at > now) return false;
        due.push_back(o);
        return true;
    });
    for (Object* o : due) QueueDestroy(o, 0.0f);
}

void Runtime::ProcessDestroys() {
    // A call from inside a destroy hook returns at once; the outer loop goes on until the queue is
    // empty and so takes what the hook added.
    if (destroying_) return;
    destroying_ = true;
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(destroyQueue_);
        for (auto& ref : batch) DestroyNow(ref.get());
    }
    destroying_ = false;
}

// ---- scenes ------------------------------------------------------------------

void Runtime::UnloadActiveScene() {
    // Systems hear of the unloading while the scene's objects still exist.
    ForEachSystem([&](System* s) { s->SceneUnloading(); });
    std::vector<GameObject*> roots = active_->GetRootGameObjects();
    for (GameObject* root : roots) {
        if (Ref<GameObject>(root)) DestroyGameObjectNow(root);
    }
    ProcessDestroys();
    delayed_.clear();
}

bool Runtime::LoadSceneNow(const std::string& name) {
    // Cleared first, so a scene requested by a hook during this load is kept and follows at the
    // end of a frame.
    hasPendingScene_ = false;
    pendingScene_.clear();
    UnloadActiveScene();
    active_.reset(new Scene(name, Scene::Kind::Normal));
    // Not live while the loader runs, so the objects it makes stay inactive and no hook sees a
    // half-built scene.
    active_->live_ = false;
    loading_ = active_.get();
    bool ok = false;
    if (SceneLoader()) {
        try {
            ok = SceneLoader()(name);
        } catch (const std::exception& e) {
            Log::Error("Scene '" + name + "' could not be loaded: " + e.what());
        }
    } else {
        Log::Error("Scene '" + name + "' could not be loaded: no scene loader is set");
    }
    loading_ = nullptr;
    active_->live_ = true;
    // All at-creation hooks of the load run here, before any Start.
    std::vector<GameObject*> roots = active_->GetRootGameObjects();
    ActivateTrees(roots);
    ForEachSystem([&](System* s) { s->SceneLoaded(); });
    // Walks a copy, so a listener may add another, which is first called at the next load.
    // Listeners run even when the loader failed.
    for (auto& listener : std::vector<std::function<void(Scene&)>>(LoadedListeners())) listener(*active_);
    // A loaded scene starts on a fresh step grid, as the first one does: its
    // Starts then run in the next frame's update whatever step phase the
    // scene before it left, never inside a physics step of that frame.
    RestartFixedSteps();
    return ok;
}

// ---- the frame -----------------------------------------------------------------

void Runtime::RestartFixedSteps() {
    fixedAccumulator_ = 0.0;
    Time::RestartFixedClock();
}

void Runtime::Frame(float unscaledDeltaTime) {
    Time::BeginFrame(unscaledDeltaTime);
    ForEachSystem([&](System* s) { s->BeginFrame(); });

    fixedStepsLastFrame_ = 0;
    const double step = Time::fixedDeltaTime();
    // With a step of 0.02 and a delta of 0.05, two steps run and 0.01 carries over to the next
    // frame. A short frame may run none.
    fixedAccumulator_ += Time::deltaTime();
    // A hair of slack so that 0.02 + 0.02 + 0.02 counts as three steps.
    while (step > 0.0 && fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        Time::BeginFixedStep();
        // Before each step, so objects made in the previous one get their Start before their first
        // FixedUpdate.
        FlushStarts();
        lists_->Walk([](Behaviour* b) {
            if ((b->frameHooks_ & Behaviour::HookFixedUpdate) && b->started_ && b->isOn_)
                Guarded(b, "FixedUpdate", [b] { b->FixedUpdate(); });
        });
        ForEachSystem([&](System* s) { s->FixedStep(static_cast<float>(step)); });
        RoutineScheduler::ResumeFixedStep();
        Time::EndFixedStep();
        ++fixedStepsLastFrame_;
    }

    // Catches behaviours enabled during the steps, and all waiting ones when no step ran. Those
    // enabled during the Update walk wait for the next flush, as started_ keeps them out.
    FlushStarts();
    lists_->Walk([](Behaviour* b) {
        if ((b->frameHooks_ & Behaviour::HookUpdate) && b->started_ && b->isOn_)
            Guarded(b, "Update", [b] { b->Update(); });
    });
    RoutineScheduler::ResumeFrame();
    // Before LateUpdate, but it only queues: the objects due still get LateUpdate and are rendered
    // once more.
    TickDelayedDestroys();
    lists_->Walk([](Behaviour* b) {
        if ((b->frameHooks_ & Behaviour::HookLateUpdate) && b->started_ && b->isOn_)
            Guarded(b, "LateUpdate", [b] { b->LateUpdate(); });
    });

    ForEachSystem([&](System* s) { s->Render(); });
    RoutineScheduler::ResumeEndOfFrame();
    ForEachSystem([&](System* s) { s->EndFrame(); });

    ProcessDestroys();
    // Every new object starts as a root and leaves a hole when parented; a
    // scene whose roots nobody lists (the template store, the persistent
    // scene) would keep every hole of the run (2,000 a level, 16 KiB).
    for (Scene* scene : {active_.get(), persistent_.get(), templates_.get()})
        if (scene) scene->Compact();
    if (hasPendingScene_) {
        // A copy, because LoadSceneNow clears pendingScene_ and takes the name by reference.
        const std::string next = pendingScene_;
        LoadSceneNow(next);
    }
}

// ---- SceneManager ----------------------------------------------------------------

Scene& SceneManager::GetActiveScene() { return Runtime::Get().activeScene(); }
void SceneManager::LoadScene(std::string name) { Runtime::Get().RequestSceneLoad(std::move(name)); }
// Unloads the current scene inside the call, so objects of that scene, the caller's own included,
// are gone when it returns.
bool SceneManager::LoadSceneImmediate(const std::string& name) { return Runtime::Get().LoadSceneNow(name); }
bool SceneManager::IsLoadPending() { return Runtime::Get().IsSceneLoadPending(); }
void SceneManager::SetLoader(Loader loader) { SceneLoader() = std::move(loader); }
void SceneManager::AddLoadedListener(std::function<void(Scene&)> listener) {
    LoadedListeners().push_back(std::move(listener));
}

// A false from fn ends the whole search, the persistent scene included. Templates are not visited.
void SceneManager::ForEachLoadedRoot(const std::function<bool(GameObject*)>& fn) {
    Runtime& r = Runtime::Get();
    for (Scene* scene : {&r.activeScene(), &r.persistentScene()}) {
        const auto& roots = scene->GetRootGameObjects();
        for (size_t i = 0; i < roots.size(); ++i)
            if (!fn(roots[i])) return;
    }
}

// ---- Scene -------------------------------------------------------------------

void Scene::AddRoot(GameObject* go) {
    go->rootIndex_ = roots_.size();
    roots_.push_back(go);
}

void Scene::RemoveRoot(GameObject* go) {
    // Index and pointer must both match, so an object that is no root here changes nothing. The
    // hole keeps the other roots' rootIndex_ valid.
    if (go->rootIndex_ < roots_.size() && roots_[go->rootIndex_] == go) {
        roots_[go->rootIndex_] = nullptr;
        ++holes_;
    }
}

void Scene::Compact() const {
    if (holes_ == 0) return;
    std::erase(roots_, nullptr);
    holes_ = 0;
    // The roots behind a hole have moved up: in A, hole, C the index of C goes from 2 to 1, and
    // RemoveRoot would miss it without this.
    for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->rootIndex_ = i;
}

// Returns the scene's own list, not a copy. Callers that destroy or move roots while looping
// should copy it first.
const std::vector<GameObject*>& Scene::GetRootGameObjects() const {
    Compact();
    return roots_;
}

}  // namespace engine
