/*
 * Checks how a SingletonComponent subclass is made on demand, found when already placed, and kept
 * to one per scene. The tests reach Bridge through Instance() or place it on a game object
 * themselves, then compare pointers and object names to tell which copy won. The static counter
 * raised by AwakeValidly shows how often a copy was accepted, and captured log text separates a
 * component that was made from one that was found.
 */
#include "services/app/SingletonComponent.h"

#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {

class Bridge final : public Lumetta::SingletonComponent<Bridge> {
public:
    static inline int validAwakes = 0;

protected:
    void AwakeValidly() override { ++validAwakes; }
};

class ServicesSingletonTest : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The counter is static and outlives each test's objects, so counts from an earlier test
        // in the same process would add up without this.
        Bridge::validAwakes = 0;
    }
};

TEST_F(ServicesSingletonTest, MadeOnDemandWithTheClassName) {
    engine::LogCapture log;
    Bridge* bridge = Bridge::Instance();
    ASSERT_NE(bridge, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Create singleton object: Bridge"));
    EXPECT_EQ(bridge->gameObject()->name(), "Bridge");
    EXPECT_EQ(Bridge::Instance(), bridge);
    EXPECT_EQ(Bridge::validAwakes, 1);
}

TEST_F(ServicesSingletonTest, OneInTheSceneIsFoundNotMade) {
    Bridge* placed = engine::GameObject::Create("Placed")->AddComponent<Bridge>();
    engine::LogCapture log;
    EXPECT_EQ(Bridge::Instance(), placed);
    EXPECT_FALSE(log.Contains("Create singleton object"));
}

TEST_F(ServicesSingletonTest, ASecondOneRemovesItselfWithoutItsAwakeHook) {
    Bridge* first = engine::GameObject::Create("A")->AddComponent<Bridge>();
    engine::GameObject* other = engine::GameObject::Create("B");
    other->AddComponent<Bridge>();
    // The duplicate is looked for only after a frame has run, so its removal may happen after
    // AddComponent returns.
    Frames(1);
    EXPECT_EQ(Bridge::Instance(), first);
    EXPECT_EQ(other->GetComponent<Bridge>(), nullptr);
    EXPECT_EQ(Bridge::validAwakes, 1);
}

// Reaches the bridge from its own at-creation hook, before the bridge's turn.
class EarlyReader : public engine::Behaviour {
public:
    Bridge* seen = nullptr;
    void Awake() override { seen = Bridge::Instance(); }
};

TEST_F(ServicesSingletonTest, ReadBeforeItsTurnDuringALoadWakesThePlacedOneOnce) {
    // Creation order matters here: Reader comes first, so its Awake asks for the bridge while
    // Placed does not exist yet or has not woken.
    engine::SceneManager::SetLoader([](const std::string&) {
        engine::GameObject::Create("Reader")->AddComponent<EarlyReader>();
        engine::GameObject::Create("Placed")->AddComponent<Bridge>();
        return true;
    });
    engine::LogCapture log;
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Probe"));
    auto* reader = engine::FindObjectOfType<EarlyReader>();
    ASSERT_NE(reader, nullptr);
    ASSERT_NE(reader->seen, nullptr);
    EXPECT_EQ(reader->seen->gameObject()->name(), "Placed");
    EXPECT_EQ(Bridge::validAwakes, 1) << "the placed one's valid hook runs once, early";
    EXPECT_FALSE(log.Contains("Create singleton object"));
    // The loader is held by SceneManager, not by this test, so it is taken out again at the end.
    engine::SceneManager::SetLoader(nullptr);
}

TEST_F(ServicesSingletonTest, DontDestroyOnLoadMovesItToThePersistentScene) {
    Bridge* bridge = Bridge::Instance();
    bridge->DontDestroyOnLoad();
    EXPECT_EQ(bridge->gameObject()->scene(), &engine::Runtime::Get().persistentScene());
}

}  // namespace
