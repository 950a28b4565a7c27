/*
 * Drives the pool from the front, through ObjectPutter, and from below, through a single Spawner.
 * A request names a table kind and an object kind; the matching SpawnerTable row supplies the
 * template, and a Spawner under the putter keeps the copies in a list from which inactive ones are
 * handed out again. The main fixture wires its tables in code before the putter wakes, while the
 * resources fixture lets the putter load them from scratch files. Being in use is read from the
 * copy's active flag, so several tests free a copy just by deactivating it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Vector3.h"
#include "framework/FrameworkTestSupport.h"
#include "framework/pooling/ObjectPutter.h"
#include "framework/pooling/Spawner.h"
#include "framework/pooling/SpawnerTable.h"
#include "framework/world/MapObject.h"

using namespace engine;
using namespace Tavrin;
using fwtest::FrameworkTest;

namespace {

// Counts its activations, to tell a fresh hand-out from a reused one.
class CountingMapObject : public MapObject {
public:
    int activations = 0;
    // Runs when a copy is activated as a map object, which is not the same as its GameObject being
    // switched on.
    void OnActivate() override { ++activations; }
};

// The object is created in the runtime's template store, so a template belongs to the current
// Runtime and is made again for each test that needs it.
GameObject* MakeTemplate(const std::string& name) {
    Runtime& r = Runtime::Get();
    return r.CreateGameObject(name, &r.templateStore());
}

// A putter with an effect table of two kinds and a map-object table, built
// in code so the pool can be watched directly.
class TavrinObjectPutter : public FrameworkTest {
protected:
    // The base fixture goes first, because the templates are created in the runtime it prepares.
    void SetUp() override {
        FrameworkTest::SetUp();
        burst_ = MakeTemplate("Burst");
        // The component sits on the template, so the copies made from it carry their own counter,
        // starting at 0.
        burst_->AddComponent<CountingMapObject>();
        cut_ = MakeTemplate("Snip");
        hook_ = MakeTemplate("Hook");

        effects_ = std::make_unique<SpawnerTable>();
        effects_->SetName("SpawnerTable_Effect");
        effects_->spawnerType = SpawnerType::Effect;
        // Ball is left out of this table on purpose: the missing-row test needs a kind that the
        // existing Effect table does not list.
        effects_->infoList = {{ObjectType::CollisionEffect, burst_}, {ObjectType::CutEffect, cut_}};
        mapObjects_ = std::make_unique<SpawnerTable>();
        mapObjects_->SetName("SpawnerTable_MapObject");
        mapObjects_->spawnerType = SpawnerType::MapObject;
        mapObjects_->infoList = {{ObjectType::BaseHook, hook_}};

        GameObject* go = GameObject::Create("ObjectPutter");
        // The object stays inactive until the tables are set. A putter added to an active object
        // loads its tables at once, as the resource test further down relies on, and would not
        // wait for this list.
        go->SetActive(false);
        putter_ = go->AddComponent<ObjectPutter>();
        // The putter gets bare pointers; the fixture keeps ownership, so the tables have to live
        // as long as the putter does.
        putter_->tableList = {effects_.get(), mapObjects_.get()};
        go->SetActive(true);
    }
    // The base tears down first, while the tables that the putter points to still exist. Freeing
    // them earlier would leave the putter with dangling pointers during its own teardown.
    void TearDown() override {
        FrameworkTest::TearDown();
        effects_.reset();
        mapObjects_.reset();
    }

    GameObject* burst_ = nullptr;
    GameObject* cut_ = nullptr;
    GameObject* hook_ = nullptr;
    std::unique_ptr<SpawnerTable> effects_;
    std::unique_ptr<SpawnerTable> mapObjects_;
    ObjectPutter* putter_ = nullptr;
};

}  // namespace

// Placed after the unnamed namespace closes; the class can still be named here because the file is
// the same.
ENGINE_REGISTER_TYPE(CountingMapObject)

TEST_F(TavrinObjectPutter, JoinsTheLevelDesignGroup) {
    // An ASSERT rather than an EXPECT, since the next line dereferences the parent.
    ASSERT_NE(putter_->transform()->parent(), nullptr);
    EXPECT_EQ(putter_->transform()->parent()->name(), "LevelDesign");
}

TEST_F(TavrinObjectPutter, FreedCopiesComeBackInListOrderBeforeAnythingNewIsMade) {
    // The last argument chooses between a pooled copy (false) and a one-off (true). The first copy
    // is still active at the second call, so the pool has to grow to two.
    Transform* a = putter_->PutObject(SpawnerType::Effect, ObjectType::CollisionEffect, false);
    Transform* b = putter_->PutObject(SpawnerType::Effect, ObjectType::CollisionEffect, false);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b) << "no free copy: a second one is made";

    Spawner* spawner = putter_->GetSpawner(ObjectType::CollisionEffect);
    ASSERT_NE(spawner, nullptr);
    // No spawner was placed by hand: the putter made this one on the first request and named it
    // after the template, Burst plus Spawner.
    EXPECT_EQ(spawner->gameObject()->name(), "BurstSpawner");
    EXPECT_EQ(spawner->transform()->parent(), putter_->transform());
    EXPECT_EQ(a->parent(), spawner->transform());
    EXPECT_EQ(spawner->SpawnList().size(), 2u);

    // Freed in the order b, a, the reverse of their making. Getting a back first then proves that
    // the list is searched from its front and that the order of freeing does not matter.
    b->gameObject()->SetActive(false);
    a->gameObject()->SetActive(false);
    EXPECT_EQ(putter_->PutObject(SpawnerType::Effect, ObjectType::CollisionEffect, false), a);
    EXPECT_EQ(putter_->PutObject(SpawnerType::Effect, ObjectType::CollisionEffect, false), b);
    EXPECT_EQ(spawner->SpawnList().size(), 2u) << "nothing new was made";
    EXPECT_TRUE(a->gameObject()->activeSelf());
}

TEST_F(TavrinObjectPutter, MissingRowLogsOneLineAndRegistersNoSpawner) {
    LogCapture log;
    // The Effect table exists but has no Ball row, which is reported, unlike a table kind that is
    // absent altogether.
    EXPECT_EQ(putter_->PutObject(SpawnerType::Effect, ObjectType::Ball, false), nullptr);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    // The table's part of the message is the name given through SetName in SetUp.
    EXPECT_EQ(log.Entries().back().text, "error. has't Ball in SpawnerTable_Effect");
    EXPECT_FALSE(putter_->HasSpawner(ObjectType::Ball));
}

TEST_F(TavrinObjectPutter, MissingTableKindGivesNothingWithoutAMessage) {
    LogCapture log;
    // No table of kind Rope was given to the putter. The request, the list and the count all have
    // to cope with that, giving null, an empty vector and 0.
    EXPECT_EQ(putter_->PutObject(SpawnerType::Rope, ObjectType::RubberRope, false), nullptr);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(putter_->GetAllCurrentActiveObjs(SpawnerType::Rope).empty());
    EXPECT_EQ(putter_->CountAllCurrentActiveObj(SpawnerType::Rope), 0);
}

TEST_F(TavrinObjectPutter, OneOffCopiesAreNeitherPooledNorCounted) {
    Transform* pooled = putter_->PutObject(SpawnerType::Effect, ObjectType::CutEffect, false);
    Transform* oneOff = putter_->PutObject(SpawnerType::Effect, ObjectType::CutEffect, true);
    ASSERT_NE(oneOff, nullptr);
    EXPECT_EQ(oneOff->parent(), nullptr) << "a one-off copy is not parented";
    EXPECT_TRUE(oneOff->gameObject()->activeSelf());
    // Both copies are active and of the same kind, yet the list holds just the pooled one. Whoever
    // asks for a one-off has to get rid of it, because the pool does not know it.
    EXPECT_EQ(putter_->GetAllCurrentActiveObjs(SpawnerType::Effect), std::vector<Transform*>{pooled});
    EXPECT_EQ(putter_->CountAllCurrentActiveObj(SpawnerType::Effect), 1);
}

TEST_F(TavrinObjectPutter, RemoveAllOnSpawnerTypeFreesEveryPooledKindOfThatTableOnly) {
    Transform* burst = putter_->PutObject(SpawnerType::Effect, ObjectType::CollisionEffect, false);
    Transform* snip = putter_->PutObject(SpawnerType::Effect, ObjectType::CutEffect, false);
    Transform* oneOff = putter_->PutObject(SpawnerType::Effect, ObjectType::CutEffect, true);
    Transform* hook = putter_->PutObject(SpawnerType::MapObject, ObjectType::BaseHook, false);
    // Three effect copies are active at this point, but the one-off is not counted, which leaves
    // two.
    ASSERT_EQ(putter_->CountAllCurrentActiveObj(SpawnerType::Effect), 2);

    // Freeing here means deactivating: the copies still exist afterwards, so the pointers below
    // stay valid.
    putter_->RemoveAllOnSpawnerType(SpawnerType::Effect);
    EXPECT_FALSE(burst->gameObject()->activeSelf());
    EXPECT_FALSE(snip->gameObject()->activeSelf());
    EXPECT_TRUE(oneOff->gameObject()->activeSelf());
    EXPECT_TRUE(hook->gameObject()->activeSelf()) << "another table's copies stay in use";
    EXPECT_EQ(putter_->CountAllCurrentActiveObj(SpawnerType::Effect), 0);
}

TEST_F(TavrinObjectPutter, HandedOutMapObjectsAreActivatedWithTheirKindOnlyWhenReturnedThroughDeactivate) {
    // The first hand-out finds IsActive unset, so it activates the component and stamps it with
    // the requested kind: the count goes from 0 to 1.
    Transform* t = putter_->PutObject(SpawnerType::Effect, ObjectType::CollisionEffect, false);
    auto* mapObject = t->gameObject()->GetComponent<CountingMapObject>();
    ASSERT_NE(mapObject, nullptr);
    EXPECT_TRUE(mapObject->IsActive());
    EXPECT_EQ(mapObject->MyObjectType(), ObjectType::CollisionEffect);
    EXPECT_EQ(mapObject->activations, 1);

    // Returned by plain deactivation: IsActive stays set, so no new activation.
    t->gameObject()->SetActive(false);
    EXPECT_EQ(putter_->PutObject(SpawnerType::Effect, ObjectType::CollisionEffect, false), t);
    EXPECT_EQ(mapObject->activations, 1);

    // Deactivate switches the GameObject off and also clears IsActive, so the next hand-out of the
    // same copy activates it again and the count reaches 2.
    mapObject->Deactivate();
    EXPECT_FALSE(t->gameObject()->activeSelf());
    EXPECT_EQ(putter_->PutObject(SpawnerType::Effect, ObjectType::CollisionEffect, false), t);
    EXPECT_EQ(mapObject->activations, 2);
}

TEST_F(TavrinObjectPutter, SpawnOnAKindWithoutASpawnerIsAnErrorNotACrash) {
    LogCapture log;
    // Both calls log an error of their own and return null, hence two errors for two calls.
    EXPECT_EQ(putter_->Spawn(ObjectType::Balloon), nullptr);
    EXPECT_EQ(putter_->SpawnNow(ObjectType::Balloon), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(TavrinObjectPutter, SpawnersPlacedBelowThePutterAreRegisteredLaterOnesWinning) {
    GameObject* go = GameObject::Create("Putter2");
    // Inactive while the children are attached, so that the putter finds both spawners and its
    // table in place when it wakes.
    go->SetActive(false);
    GameObject* first = GameObject::Create("First");
    first->transform()->SetParent(go->transform());
    first->AddComponent<Spawner>()->Init(ObjectType::CutEffect, cut_);
    GameObject* second = GameObject::Create("Second");
    second->transform()->SetParent(go->transform());
    auto* winner = second->AddComponent<Spawner>();
    winner->Init(ObjectType::CutEffect, cut_);
    auto* putter = go->AddComponent<ObjectPutter>();
    putter->tableList = {effects_.get()};
    go->SetActive(true);
    // Both spawners are registered for CutEffect; the second child replaces the first.
    EXPECT_EQ(putter->GetSpawner(ObjectType::CutEffect), winner);
}

// A plain TEST with no fixture, so it resets the runtime itself, after the last look at the
// templates made in it.
TEST(TavrinSpawnerTable, FirstRowOfAKind) {
    SpawnerTable table;
    GameObject* a = MakeTemplate("A");
    GameObject* b = MakeTemplate("B");
    table.infoList = {{ObjectType::CutEffect, a}, {ObjectType::CutEffect, b}};
    ASSERT_NE(table.GetObjectInfo(ObjectType::CutEffect), nullptr);
    // Two rows share the kind, and the lookup stops at the first, so b can't be reached through
    // it.
    EXPECT_EQ(table.GetObjectInfo(ObjectType::CutEffect)->template_.get(), a);
    EXPECT_EQ(table.GetObjectInfo(ObjectType::Balloon), nullptr);
    Runtime::Reset();
}

class TavrinObjectPutterResources : public FrameworkTest {};

TEST_F(TavrinObjectPutterResources, TablesAreLoadedByKindNameInDeclarationOrder) {
    UseScratchAssets();
    // The files have to be written before the putter is created, since it loads them while being
    // added. Effect is written first, so finding MapObject at index 0 shows that the order comes
    // from the kinds and not from the files.
    Write("resources/Spawner/SpawnerTable_Effect.json",
          R"({"spawnerType": "Effect", "infoList": [{"type": "CutEffect", "template": null}]})");
    Write("resources/Spawner/SpawnerTable_MapObject.json", R"({"spawnerType": "MapObject", "infoList": []})");
    LogCapture log;
    auto* putter = GameObject::Create("ObjectPutter")->AddComponent<ObjectPutter>();
    ASSERT_EQ(putter->TableList().size(), 2u);
    EXPECT_EQ(putter->TableList()[0]->MySpawnerType(), SpawnerType::MapObject);
    EXPECT_EQ(putter->TableList()[1]->MySpawnerType(), SpawnerType::Effect);
    std::vector<std::string> names;
    // The log also holds lines about singletons; dropping those leaves the kind names the loader
    // writes.
    for (const auto& e : log.Entries())
        if (e.level == LogLevel::Info && e.text.find("singleton") == std::string::npos) names.push_back(e.text);
    // Three names are logged for two loaded tables: the name is written for Rope as well, though
    // it has no file.
    EXPECT_EQ(names, (std::vector<std::string>{"MapObject", "Effect", "Rope"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "the missing rope table is skipped silently";
}

class TavrinSpawner : public FrameworkTest {};

TEST_F(TavrinSpawner, PlacesAndTurnsCopiesRelativeToTheSpawner) {
    GameObject* tpl = MakeTemplate("Dot");
    GameObject* go = GameObject::Create("DotSpawner");
    go->transform()->SetPosition({10, 0, 0});
    auto* spawner = go->AddComponent<Spawner>();
    spawner->Init(ObjectType::Null, tpl);
    Transform* t = spawner->Spawn({1, 2, 3}, {0, 0, 90});
    ASSERT_NE(t, nullptr);
    // The given place is local to the spawner: x is 1 below a spawner at 10, so the world x is 11.
    EXPECT_EQ(t->localPosition(), Vector3(1, 2, 3));
    EXPECT_NEAR(t->position().x, 11.0f, 1e-5f);
    EXPECT_NEAR(t->localEulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(TavrinSpawner, DeleteAllForgetsAndDestroysEveryChild) {
    GameObject* tpl = MakeTemplate("Dot");
    auto* spawner = GameObject::Create("DotSpawner")->AddComponent<Spawner>();
    spawner->Init(ObjectType::Null, tpl);
    // Ref turns false once its object is destroyed, where a raw pointer would just dangle, so it
    // can be tested after the deletion.
    Ref<Transform> a(spawner->Spawn());
    Ref<Transform> b(spawner->Spawn());
    // One copy is free and the other in use, to show that DeleteAll takes both. The list is empty
    // at once, while the objects are checked a frame later.
    a->gameObject()->SetActive(false);
    spawner->DeleteAll();
    EXPECT_TRUE(spawner->SpawnList().empty());
    Frames(1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(spawner->transform()->childCount(), 0);
}

TEST_F(TavrinSpawner, WithoutATemplateItSaysSoAndGivesNothing) {
    auto* spawner = GameObject::Create("Empty")->AddComponent<Spawner>();
    LogCapture log;
    EXPECT_EQ(spawner->Spawn(), nullptr);
    EXPECT_EQ(spawner->SpawnNow(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(TavrinSpawner, CopyDestroyedByItsUserIsSkipped) {
    GameObject* tpl = MakeTemplate("Dot");
    auto* spawner = GameObject::Create("DotSpawner")->AddComponent<Spawner>();
    spawner->Init(ObjectType::Null, tpl);
    Transform* a = spawner->Spawn();
    // The user destroys the copy instead of deactivating it. After the frame a is dangling, so it
    // is not touched again; the spawner has to pass over its stale entry and count b alone.
    Object::Destroy(a->gameObject());
    Frames(1);
    Transform* b = spawner->Spawn();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(spawner->GetCountOfCurrentActivateObj(), 1);
}
