/*
 * Copies small object trees with Instantiate and checks what the copies hold, which hooks they ran
 * and what happens to a component that can't be copied. Linker carries one field of each kind that
 * the tests care about and lists them in Fields, which is how the copy learns of them. Its Awake
 * notes whether its references were already set, so the order of copying and waking can be tested.
 * The template test reads the hook journal for the same purpose.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Vector3.h"

using namespace engine;
using coretest::CoreTest;

namespace {

// Angry is 3 rather than 1, so a copy that mixed up an enum's value with its position in the list
// would be noticed.
enum class Mood { Calm = 0, Angry = 3 };

// Not a component, just a plain value; having its own Fields lets a vector of it be visited
// element by element.
struct Waypoint {
    Vector3 at;
    float wait = 0.0f;
    void Fields(FieldVisitor& v) {
        v("at", at);
        v("wait", wait);
    }
};

class Linker : public Behaviour {
public:
    Ref<GameObject> partner;
    Ref<Transform> pivot;
    Ref<Linker> peer;
    std::vector<Ref<GameObject>> group;
    std::vector<Waypoint> path;
    // std::vector<bool> packs its elements and hands out proxies instead of bool references, so it
    // is worth a case of its own.
    std::vector<bool> flags;
    Mood mood = Mood::Calm;
    AnimationCurve ease;
    // Stays −1 until Awake runs, then becomes 1 if peer was set by that time and 0 if not. It is
    // left out of Fields, so a value found in a copy was set by the copy's own Awake.
    int awakeSawPeerCopy = -1;
    void Fields(FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("partner", partner);
        v("pivot", pivot);
        v("peer", peer);
        v("group", group);
        v("path", path);
        v("flags", flags);
        v("mood", mood);
        v("ease", ease);
    }
    void Awake() override { awakeSawPeerCopy = peer && peer->gameObject() != nullptr ? 1 : 0; }
};

// Deliberately has no ENGINE_REGISTER_TYPE line; the test of the failing copy depends on that.
class Unregistered : public Behaviour {};

}  // namespace

ENGINE_ENUM_NAMES(Mood, {"Calm", 0}, {"Angry", 3})
ENGINE_REGISTER_TYPE(Linker)

TEST_F(CoreTest, InstantiateRemapsReferencesInsideTheCopyAndKeepsOutsideOnes) {
    GameObject* outside = GameObject::Create("outside");
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(root->transform());
    auto* a = root->AddComponent<Linker>();
    auto* b = child->AddComponent<Linker>();
    // The references go down from root to child, back up from child to root, and out to an object
    // that isn't copied. A copier that filled in references while still creating objects would
    // meet some whose target has no copy yet.
    a->partner = child;
    a->pivot = child->transform();
    a->peer = b;
    a->group = {Ref<GameObject>(child), Ref<GameObject>(outside)};
    a->path = {{{1, 2, 3}, 0.5f}, {{4, 5, 6}, 1.5f}};
    a->flags = {true, false, true};
    a->mood = Mood::Angry;
    a->ease = AnimationCurve::EaseInOut(0, 0, 2, 1);
    b->partner = outside;
    b->peer = a;
    b->SetEnabled(false);
    // Differs from the position passed to Instantiate, so the check on the copy's position can't
    // pass by accident.
    root->transform()->SetPosition({3, 0, 0});

    GameObject* copy = Object::Instantiate(root, Vector3{10, 0, 0}, Quaternion::identity);
    auto* ca = copy->GetComponent<Linker>();
    ASSERT_NE(ca, nullptr);
    Transform* cchild = copy->transform()->Find("child");
    ASSERT_NE(cchild, nullptr);
    auto* cb = cchild->gameObject()->GetComponent<Linker>();

    // References into the copied tree must lead to the copy's own child, not to the original one.
    EXPECT_EQ(ca->partner.get(), cchild->gameObject());
    EXPECT_EQ(ca->pivot.get(), cchild);
    EXPECT_EQ(ca->peer.get(), cb);
    EXPECT_EQ(ca->group[0].get(), cchild->gameObject());
    EXPECT_EQ(ca->group[1].get(), outside) << "references outside the original stay";
    EXPECT_EQ(cb->partner.get(), outside);
    EXPECT_EQ(cb->peer.get(), ca);
    EXPECT_EQ(ca->path.size(), 2u);
    EXPECT_EQ(ca->path[1].at, (Vector3{4, 5, 6}));
    EXPECT_EQ(ca->flags, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(ca->mood, Mood::Angry);
    // 1.0 is the middle of the curve's range from 0 to 2, away from both keys, so the shape
    // between them is compared too.
    EXPECT_EQ(ca->ease.Evaluate(1.0f), a->ease.Evaluate(1.0f));
    EXPECT_FALSE(cb->enabled()) << "a copy of a live object carries its current values";
    EXPECT_EQ(ca->awakeSawPeerCopy, 1) << "fields are in place before Awake";
    EXPECT_EQ(copy->transform()->position(), (Vector3{10, 0, 0}));
    EXPECT_NE(copy->GetInstanceID(), root->GetInstanceID());
    EXPECT_EQ(a->peer.get(), b) << "the original is untouched";
}

TEST_F(CoreTest, InstantiateUnderAParentAndFromATemplateStore) {
    Runtime& r = Runtime::Get();
    // Passing the template store makes this object a template instead of part of the running
    // scene.
    GameObject* templ = r.CreateGameObject("Pin", &r.templateStore());
    templ->AddComponent<coretest::Recorder>()->label = "pin";
    templ->transform()->SetLocalPosition({0, 1, 0});
    // Reading the journal also empties it, so the check at the end sees only the copy's hooks.
    EXPECT_TRUE(coretest::TakeJournal().empty()) << "templates never run";
    EXPECT_FALSE(templ->activeInHierarchy());

    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({5, 0, 0});
    GameObject* copy = Object::Instantiate(templ, parent->transform(), false);
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    // With false the copy keeps its local position under the new parent: (5, 0, 0) + (0, 1, 0) =
    // (5, 1, 0).
    EXPECT_EQ(copy->transform()->position(), (Vector3{5, 1, 0}));
    EXPECT_TRUE(copy->activeInHierarchy());
    // The label is already "pin" in the first entry, so fields are copied before Awake. There is
    // no Start, as no frame has run.
    EXPECT_EQ(coretest::TakeJournal(), (std::vector<std::string>{"pin.Awake", "pin.OnEnable"}));
}

TEST_F(CoreTest, InstantiateReportsComponentsItCannotCopy) {
    GameObject* root = GameObject::Create("root");
    root->AddComponent<Unregistered>();
    // Has to exist before the copy is made, or the error would go by unseen.
    LogCapture log;
    GameObject* copy = Object::Instantiate(root);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unregistered"));
    // The copy itself is still made, only without that component.
    EXPECT_EQ(copy->GetComponent<Unregistered>(), nullptr);
}

TEST_F(CoreTest, ComponentInstantiateReturnsTheCopiedComponent) {
    GameObject* root = GameObject::Create("root");
    auto* a = root->AddComponent<Linker>();
    // Copying a component copies the whole object it sits on; what comes back is the matching
    // component on the new object.
    Linker* copy = Instantiate(a);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, a);
    EXPECT_NE(copy->gameObject(), root);
}
