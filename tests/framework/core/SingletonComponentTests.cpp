/*
 * Checks how singleton components are found, created, grouped and replaced. Instance() answers
 * from one slot per manager class; if the slot is empty it takes a manager already in the scene,
 * or else creates an object and logs that. SetParent then files a manager under one of the
 * GameStructure groups. ProbeManager records what its Awake saw and EarlyCaller asks for it from
 * another Awake, which lets the tests set the order in which things happen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "framework/FrameworkTestSupport.h"
#include "framework/core/Config.h"
#include "framework/core/GameStructure.h"
#include "framework/effects/TimeController.h"
#include "framework/pooling/ObjectPutter.h"

using namespace engine;
using namespace Tavrin;
using fwtest::FrameworkTest;

namespace {

// A manager that records what its at-creation hook saw.
class ProbeManager : public SingletonComponent<ProbeManager> {
public:
    // Static, so it outlives a test; the fixture sets it back to zero in SetUp.
    static inline int awakeCount = 0;
    // True if this component held the slot when its Awake ran, false for a duplicate.
    bool firstCheck = false;
    std::string label;
    void Fields(FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("label", label);
    }
    void Awake() override {
        ++awakeCount;
        firstCheck = CheckInstance();
        // Runs whatever CheckInstance answered, so a duplicate also moves its object into the
        // group before it is removed.
        SetParent(GameStructureType::Manager);
    }
};

// Inherits the slot of ProbeManager, because the SingletonComponent base is still the one made for
// that class.
class ProbeSubclass : public ProbeManager {};

// Reaches the probe manager from its own at-creation hook.
class EarlyCaller : public Behaviour {
public:
    Ref<ProbeManager> seen;
    void Awake() override { seen = ProbeManager::Instance(); }
};

// Looks at scene roots only. Objects waiting to be destroyed are still listed there, so they are
// left out.
int CountRootsNamed(const std::string& name) {
    int n = 0;
    for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects())
        if (root->name() == name && !root->IsPendingDestroy()) ++n;
    return n;
}

// Counts t itself and everything below it, so a node named A with one child named A gives 2.
int CountNamed(Transform* t, const std::string& name) {
    int n = t->name() == name ? 1 : 0;
    for (Transform* child : t->children()) n += CountNamed(child, name);
    return n;
}

// Skipping a root that is waiting to be destroyed leaves out its whole tree.
int CountEverywhere(const std::string& name) {
    int n = 0;
    for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects())
        if (!root->IsPendingDestroy()) n += CountNamed(root->transform(), name);
    return n;
}

class TavrinSingleton : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        ProbeManager::awakeCount = 0;
    }
};

}  // namespace

ENGINE_REGISTER_TYPE(ProbeManager)
ENGINE_REGISTER_TYPE(EarlyCaller)

TEST_F(TavrinSingleton, MissingManagerIsCreatedNamedAfterItsClassAndSitsInItsGroup) {
    // Opened before the first read, because creation is logged only when the slot is empty.
    // Creating Config also brings GameStructure into being, since Config needs a group to sit in,
    // and so two messages are expected.
    LogCapture log;
    Config* config = Config::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->gameObject()->name(), "Config");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Create singleton object: Config"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Create singleton object: GameStructure"));

    Transform* group = config->transform()->parent();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->name(), "Common");
    ASSERT_NE(group->parent(), nullptr);
    EXPECT_EQ(group->parent()->name(), "GameStructure");
    EXPECT_EQ(Config::Instance(), config) << "the second read answers from the slot";
    EXPECT_FALSE(config->CanPlaySound());
    EXPECT_FALSE(config->CanPlayVibration());
}

TEST_F(TavrinSingleton, ShapeOfTheStructureAfterStartUp) {
    GameStructure* structure = GameStructure::Instance();
    ASSERT_NE(structure, nullptr);
    Transform* root = structure->MyGameStructure();
    EXPECT_EQ(root->name(), "GameStructure");
    std::vector<std::string> children;
    for (Transform* child : root->children()) children.push_back(child->name());
    // Comparing whole vectors fixes the order of the groups and also proves that LevelDesign is
    // not among them.
    EXPECT_EQ(children, (std::vector<std::string>{"Managers", "Observers", "Common"}));
    Transform* levelDesign = structure->GetTrans(GameStructureType::LevelDesign);
    ASSERT_NE(levelDesign, nullptr);
    EXPECT_EQ(levelDesign->name(), "LevelDesign");
    EXPECT_EQ(levelDesign->parent(), nullptr) << "LevelDesign stays at the scene root";
}

TEST_F(TavrinSingleton, StructureAdoptsAnActiveObjectNamedGameStructure) {
    GameObject* placed = GameObject::Create("GameStructure");
    // The component sits on another object on purpose: the structure must take the object with the
    // matching name as its root, not the one it is attached to.
    GameStructure* structure = GameObject::Create("Holder")->AddComponent<GameStructure>();
    EXPECT_EQ(structure->MyGameStructure(), placed->transform());
    EXPECT_EQ(GameStructure::Managers()->parent(), placed->transform());
}

TEST_F(TavrinSingleton, GroupValuesOutsideTheFourHaveNoNodeAndParentToTheRoot) {
    GameStructure* structure = GameStructure::Instance();
    // The groups have the values 0 to 3, so 4 and -1 lie just past either end.
    EXPECT_EQ(structure->GetTrans(static_cast<GameStructureType>(4)), nullptr);
    EXPECT_EQ(structure->GetTrans(static_cast<GameStructureType>(-1)), nullptr);

    auto* probe = GameObject::Create("Probe")->AddComponent<ProbeManager>();
    // The probe must have a parent at this point, or the null parent below would prove nothing
    // about SetParent.
    ASSERT_NE(probe->transform()->parent(), nullptr);
    probe->SetParent(static_cast<GameStructureType>(7));
    EXPECT_EQ(probe->transform()->parent(), nullptr);
}

// Both probes run their Awake in full as they are added. The first keeps the slot, while the
// second is only marked for removal and stays usable until the next frame.
TEST_F(TavrinSingleton, DuplicateIsRemovedNextFrameAfterRunningItsHookOnce) {
    auto* first = GameObject::Create("First")->AddComponent<ProbeManager>();
    GameObject* secondObject = GameObject::Create("Second");
    auto* second = secondObject->AddComponent<ProbeManager>();

    EXPECT_TRUE(first->firstCheck);
    EXPECT_FALSE(second->firstCheck);
    EXPECT_EQ(ProbeManager::awakeCount, 2) << "the duplicate's hook runs once";
    EXPECT_EQ(secondObject->transform()->parent(), GameStructure::Managers()) << "it joined its group once";
    EXPECT_EQ(ProbeManager::Instance(), first);

    // Once the frame has run, the plain pointer must not be used, so a Ref is taken first to tell
    // whether the component is gone.
    Ref<ProbeManager> duplicate(second);
    Frames(1);
    EXPECT_FALSE(duplicate) << "the duplicate component is gone from the next frame";
    EXPECT_TRUE(Ref<GameObject>(secondObject)) << "only the component goes, not its object";
    EXPECT_EQ(ProbeManager::Instance(), first);
}

TEST_F(TavrinSingleton, SubclassSharesTheSlotOfItsManagerClass) {
    auto* sub = GameObject::Create("Sub")->AddComponent<ProbeSubclass>();
    // Opened after the subclass was added, so it watches only the read that follows.
    LogCapture log;
    EXPECT_EQ(ProbeManager::Instance(), sub);
    EXPECT_FALSE(log.Contains("Create singleton object"));
}

TEST_F(TavrinSingleton, DestroyedInstanceCountsAsEmpty) {
    Ref<Config> old(Config::Instance());
    Object::Destroy(old->gameObject());
    Frames(1);
    ASSERT_FALSE(old);
    // Opened after the old object is gone, so the message must come from a second creation. The
    // pointers are not compared, because a freed address may be used again.
    LogCapture log;
    Config* fresh = Config::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(log.Contains("Create singleton object: Config"));
}

TEST_F(TavrinSingleton, ReadBeforeItsTurnDuringALoadFindsThePlacedManager) {
    SceneManager::SetLoader([](const std::string&) {
        // The caller is built first, so its Awake asks for the manager before the placed one has
        // had its turn. It can find that one only because the hooks wait until the loader has
        // built both objects.
        GameObject::Create("Caller")->AddComponent<EarlyCaller>();
        GameObject::Create("Placed")->AddComponent<ProbeManager>()->label = "placed";
        return true;
    });
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Probe"));
    auto* caller = FindObjectOfType<EarlyCaller>();
    ASSERT_NE(caller, nullptr);
    ASSERT_TRUE(caller->seen);
    EXPECT_EQ(caller->seen->label, "placed");
    // One run in total: being found early neither skips the placed manager's hook nor makes it run
    // twice.
    EXPECT_EQ(ProbeManager::awakeCount, 1);
    EXPECT_FALSE(log.Contains("Create singleton object: ProbeManager"));
}

TEST_F(TavrinSingleton, ReloadLeavesNothingOfThePreviousLoadBehind) {
    SceneManager::SetLoader([](const std::string&) {
        GameObject::Create("Config")->AddComponent<Config>();
        GameObject::Create("TimeController")->AddComponent<TimeController>();
        GameObject::Create("Probe")->AddComponent<ProbeManager>();
        GameObject::Create("ObjectPutter")->AddComponent<ObjectPutter>();
        return true;
    });
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Game"));
    Frames(1);
    // Refs are taken before the reload, because they turn false with their objects while plain
    // pointers would dangle.
    Ref<Config> oldConfig(Config::Instance());
    Ref<ProbeManager> oldProbe(ProbeManager::Instance());
    Ref<Transform> oldManagers(GameStructure::Managers());
    ASSERT_TRUE(oldConfig);

    // Unlike LoadSceneImmediate, this only asks for the load, and the frame that follows carries
    // it out.
    SceneManager::LoadScene("Game");
    Frames(1);

    EXPECT_FALSE(oldConfig);
    EXPECT_FALSE(oldProbe);
    EXPECT_FALSE(oldManagers);
    ASSERT_NE(Config::Instance(), nullptr);
    // Rules out a Config that survived from the old scene or was created outside the new one.
    EXPECT_EQ(Config::Instance()->gameObject()->scene(), &SceneManager::GetActiveScene());
    for (const char* name : {"GameStructure", "Managers", "Observers", "Common", "LevelDesign"})
        EXPECT_EQ(CountEverywhere(name), 1) << name;
    // The count above finds a name at whatever depth, so these two also check that both objects
    // sit at the root and not inside another tree.
    EXPECT_EQ(CountRootsNamed("GameStructure"), 1);
    EXPECT_EQ(CountRootsNamed("LevelDesign"), 1);
}
