/*
 * Checks how MapObject runs timed changes of position, scale and rotation, and how its activation
 * hooks behave. One parameterized fixture puts each kind of change through the same timeline,
 * using a table that pairs the starting call with the matching getter. A plain fixture covers the
 * other call forms, chained changes, activation, hiding and facing. Both play one quarter-second
 * frame first, since a change steps once inside its starting call and then once a frame, with the
 * callback a frame after the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Vector3.h"
#include "framework/FrameworkTestSupport.h"
#include "framework/world/MapObject.h"

using namespace engine;
using namespace Tavrin;
using fwtest::FrameworkTest;

namespace {

// Frames of a quarter second: duration 1 s takes exactly four steps with no
// rounding in the sums.
constexpr float kStep = 0.25f;

// Writes down the hooks in the order they run, with the active flag seen by each. Hide is replaced
// outright, so here it leaves a mark and hides nothing.
class HookedMapObject : public MapObject {
public:
    std::string journal;
    // The answer given to Activate when it asks for leave; a test sets it to false to have the
    // activation refused.
    bool allow = true;
    bool CanActivate() override { return allow; }
    void OnActivate() override { journal += "A(" + std::to_string(gameObject()->activeSelf()) + ")"; }
    void OnDeactivate() override { journal += "D(" + std::to_string(gameObject()->activeSelf()) + ")"; }
    void Hide() override { journal += "H"; }
};

// One kind of change for the parameterized tests. The getter must read the very quantity that the
// call changes, in the same space, or the checks compare unrelated values.
struct Family {
    const char* name;
    // Starts a 1 s change to `target` with the object's own curve.
    std::function<void(MapObject&, const Vector3&, MapObject::Action)> start;
    std::function<Vector3(const MapObject&)> read;
};

class TavrinMapObjectChange : public FrameworkTest, public ::testing::WithParamInterface<Family> {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        object_ = GameObject::Create("Mover")->AddComponent<HookedMapObject>();
        Frames(1, kStep);  // so the first step, run inside the call, sees a quarter-second frame
    }
    HookedMapObject* object_ = nullptr;
};

const Family kFamilies[] = {
    {"MoveWorldPos", [](MapObject& m, const Vector3& t, MapObject::Action f) { m.MoveWorldPos(t, 1.0f, f); },
     [](const MapObject& m) { return m.MyWorldPos(); }},
    {"MoveLocalPos", [](MapObject& m, const Vector3& t, MapObject::Action f) { m.MoveLocalPos(t, 1.0f, f); },
     [](const MapObject& m) { return m.MyLocalPos(); }},
    {"ChangeScale", [](MapObject& m, const Vector3& t, MapObject::Action f) { m.ChangeScale(t, 1.0f, f); },
     [](const MapObject& m) { return m.MyScale(); }},
    {"UpdateLocalRotation",
     [](MapObject& m, const Vector3& t, MapObject::Action f) { m.UpdateLocalRotation(t, 1.0f, f); },
     [](const MapObject& m) { return m.MyLocalRotation(); }},
    {"UpdateWorldRotation",
     [](MapObject& m, const Vector3& t, MapObject::Action f) { m.UpdateWorldRotation(t, 1.0f, f); },
     [](const MapObject& m) { return m.MyWorldRotation(); }},
};

// Compares component by component, so for rotations the targets should be angles that read back as
// the same numbers; the tests use turns of 20 and 40 about y.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

}  // namespace

ENGINE_REGISTER_TYPE(HookedMapObject)

TEST_P(TavrinMapObjectChange, FirstStepAtOnceCompletionOnTheFrameAfterRateOne) {
    const Family& family = GetParam();
    // Read, not assumed, because the kinds need not start from the same value.
    const Vector3 start = family.read(*object_);
    const Vector3 target{0.0f, 40.0f, 0.0f};
    int finished = 0;
    family.start(*object_, target, [&] { ++finished; });
    // From a start of 0 the y value goes 10 in the call, then 20 and 30 over the next two frames,
    // and 40 on the third.
    ExpectNear(family.read(*object_), Vector3::Lerp(start, target, 0.25f));

    Frames(2, kStep);
    ExpectNear(family.read(*object_), Vector3::Lerp(start, target, 0.75f));
    Frames(1, kStep);
    ExpectNear(family.read(*object_), target);
    EXPECT_EQ(finished, 0) << "the rate has just reached 1";
    Frames(1, kStep);
    EXPECT_EQ(finished, 1);
    // Extra frames show that the callback runs once and is not repeated.
    Frames(3, kStep);
    EXPECT_EQ(finished, 1);
}

TEST_P(TavrinMapObjectChange, ANewChangeOfTheKindReplacesTheRunningOne) {
    const Family& family = GetParam();
    int firstFinished = 0, secondFinished = 0;
    family.start(*object_, {0, 20, 0}, [&] { ++firstFinished; });
    Frames(1, kStep);
    // The first change has taken two of its four steps here. The new one starts from the value
    // reached and has the full second to itself.
    family.start(*object_, {0, 40, 0}, [&] { ++secondFinished; });
    Frames(8, kStep);
    // A replaced change is dropped without its callback, so code that waits for that callback
    // would wait in vain.
    EXPECT_EQ(firstFinished, 0);
    EXPECT_EQ(secondFinished, 1);
    ExpectNear(family.read(*object_), {0, 40, 0});
}

// The family name becomes the suffix of the test name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryFamily, TavrinMapObjectChange, ::testing::ValuesIn(kFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

class TavrinMapObject : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        object_ = GameObject::Create("Mover")->AddComponent<HookedMapObject>();
        Frames(1, kStep);
    }
    HookedMapObject* object_ = nullptr;
};

TEST_F(TavrinMapObject, ZeroDurationFinishesOnTheNextFrame) {
    int finished = 0;
    // With no duration the target is set inside the call, but the callback still waits for the
    // next frame, as it does for longer changes.
    object_->MoveLocalPos({0, 0, 0}, {5, 0, 0}, 0.0f, [&] { ++finished; });
    EXPECT_EQ(object_->MyLocalPos(), Vector3(5, 0, 0));
    EXPECT_EQ(finished, 0);
    Frames(1, kStep);
    EXPECT_EQ(finished, 1);
}

TEST_F(TavrinMapObject, CurveFormUsesTheGivenCurveAndStartFormTheGivenStart) {
    // The curve gives the share of the way: 0.5 from 0 to 10 is 5 at each step. The end does not
    // jump to the target, so a curve that ends below 1 stops short.
    object_->MoveLocalPos(AnimationCurve::Constant(0.0f, 1.0f, 0.5f), {10, 0, 0}, 1.0f);
    EXPECT_EQ(object_->MyLocalPos(), Vector3(5, 0, 0));
    Frames(4, kStep);
    EXPECT_EQ(object_->MyLocalPos(), Vector3(5, 0, 0)) << "a curve held at 0.5 stays halfway";

    // The given start replaces the current scale, and the first step makes 2 + (4 - 2) * 0.25 =
    // 2.5.
    object_->ChangeScale({2, 2, 2}, {4, 4, 4}, 1.0f);
    EXPECT_EQ(object_->MyScale(), Vector3(2.5f, 2.5f, 2.5f));
}

TEST_F(TavrinMapObject, CompletionMayStartTheNextChangeOfTheSameKind) {
    int second = 0;
    // The first change reaches x = 1 on the third frame and calls back on the fourth. The change
    // started there steps at once to y = 0.25, reaches 1 on the seventh frame and calls back on
    // the eighth. The end of the first must not cancel its successor.
    object_->MoveLocalPos({1, 0, 0}, 1.0f, [&] { object_->MoveLocalPos({1, 1, 0}, 1.0f, [&] { ++second; }); });
    Frames(4, kStep);
    EXPECT_EQ(object_->MyLocalPos(), Vector3(1, 0.25f, 0)) << "the chained change took its first step";
    Frames(4, kStep);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(object_->MyLocalPos(), Vector3(1, 1, 0));
}

TEST_F(TavrinMapObject, ActivationHooksRunAroundTheObjectsActiveFlag) {
    // A new object has not been through Activate, so Deactivate does not call the hook.
    object_->Deactivate();
    EXPECT_EQ(object_->journal, "") << "never activated: nothing to undo";
    object_->Activate(ObjectType::CutEffect);
    object_->Deactivate();
    EXPECT_EQ(object_->journal, "A(1)D(1)") << "OnActivate after activation, OnDeactivate before it ends";
    EXPECT_FALSE(object_->gameObject()->activeSelf());
    EXPECT_EQ(object_->MyObjectType(), ObjectType::CutEffect);
}

TEST_F(TavrinMapObject, ActivateOnAnActiveObjectChangesNothingNotEvenItsKind) {
    object_->Activate(ObjectType::CutEffect);
    // Removes the mark of the first activation, so that anything found later comes from the second
    // call.
    object_->journal.clear();
    object_->Activate(ObjectType::Balloon);
    EXPECT_EQ(object_->journal, "");
    EXPECT_EQ(object_->MyObjectType(), ObjectType::CutEffect);
}

TEST_F(TavrinMapObject, RefusedActivationLeavesItInactive) {
    object_->allow = false;
    object_->Activate(ObjectType::Balloon);
    EXPECT_FALSE(object_->IsActive());
    // The refused kind is not kept: the object still reads as Null.
    EXPECT_EQ(object_->MyObjectType(), ObjectType::Null);
}

TEST_F(TavrinMapObject, HideOnAwakeHidesAtCreation) {
    GameObject* go = GameObject::Create("Hidden");
    // The flag must be set before the object wakes, and adding the component to an active object
    // would leave no time for that.
    go->SetActive(false);
    auto* m = go->AddComponent<HookedMapObject>();
    m->hideOnAwake = true;
    go->SetActive(true);
    EXPECT_EQ(m->journal, "H");
}

TEST_F(TavrinMapObject, LookFacesADirectionOrATarget) {
    object_->Look(Vector3::right);
    ExpectNear(object_->transform()->forward(), Vector3::right);
    GameObject* target = GameObject::Create("Target");
    // The object stands at the origin, so a target at z = 5 lies straight ahead.
    target->transform()->SetPosition({0, 0, 5});
    object_->Look(target->transform());
    ExpectNear(object_->transform()->forward(), Vector3::forward);
    // The cast selects the overload that takes a target. A null target leaves the facing as it
    // was.
    object_->Look(static_cast<const Transform*>(nullptr));
    ExpectNear(object_->transform()->forward(), Vector3::forward);
}
