/*
 * Writes JSON scenes, templates and data assets into a scratch folder, loads them, and checks what
 * the objects hold and when their Awake and Start run. The fixture points Resources at that folder
 * and installs ObjectReader::LoadSceneByName as the loader, so a test writes its files first and
 * then loads by name. Small behaviours record what they see in public fields or class-wide slots,
 * which the tests read after the load or after some frames. They are registered because the JSON
 * names components by type text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CoreTestSupport.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectReader.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Vector3.h"

using namespace engine;
using coretest::CoreTest;

namespace {

class Holder : public Behaviour {
public:
    // Nothing here clears the slot: the reload test relies on the Ref reading empty once the
    // Holder it names is destroyed.
    static inline Ref<Holder> instance;  // class-wide slot, as singletons keep
    float speed = 1.0f;
    int count = 0;
    std::string label;
    Ref<GameObject> other;
    Ref<Holder> peer;
    Ref<GameObject> prefab;
    bool startSawPeerAwake = false;
    bool awoken = false;
    int awakeCount = 0;
    // The names given here are the keys a scene file may use. A key that is not visited is an
    // error, as the case with "sped" shows.
    void Fields(FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("speed", speed);
        v("count", count);
        v("label", label);
        v("other", other);
        v("peer", peer);
        v("prefab", prefab);
    }
    // The Holder that wakes last owns the slot. The counter tells a single Awake from a repeated
    // one, which the flag alone could not.
    void Awake() override {
        awoken = true;
        ++awakeCount;
        instance = this;
    }
    // Stays false without a peer, so only a Holder whose peer was filled by the loader can report
    // success.
    void Start() override { startSawPeerAwake = peer && peer->awoken; }
};

// Assets and a scene in a scratch folder, so tests don't depend on the game's.
class SceneFiles : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The test's name is part of the folder name, so tests with different names don't write
        // into each other's files.
        root_ = std::filesystem::temp_directory_path() /
                ("ds-scene-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Files left by an earlier run under the same name could otherwise be loaded by this one.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "scenes");
        std::filesystem::create_directories(root_ / "templates");
        Resources::SetAssetsRoot(root_);
        SceneManager::SetLoader(&ObjectReader::LoadSceneByName);
    }
    // The base fixture is torn down while the assets root still points at existing files; the
    // folder goes last.
    void TearDown() override {
        CoreTest::TearDown();
        Resources::SetAssetsRoot({});
        std::filesystem::remove_all(root_);
    }
    // Replaces an existing file but makes no folders, so the parent of `rel` must exist. The
    // temporary stream closes at the end of the statement, so the text is on disk before a load
    // that follows.
    void Write(const std::string& rel, const std::string& text) {
        std::ofstream(root_ / rel) << text;
    }
    std::filesystem::path root_;
};

// Finds a later object of the load from its own Awake, as singletons do.
class Seeker : public Behaviour {
public:
    bool foundAwakeHolder = false;
    int holdersSeen = 0;
    void Awake() override {
        // Counted before EnsureAwake, so it shows that an object can be found while its own Awake
        // is still pending.
        holdersSeen = static_cast<int>(FindObjectsOfType<Holder>().size());
        if (Holder* h = FindObjectOfType<Holder>()) {
            Runtime::Get().EnsureAwake(h);
            foundAwakeHolder = h->awoken;
        }
    }
};

// Notes where its Start ran.
class StartWatcher : public Behaviour {
public:
    // Class-wide because each load makes a new watcher, and a pointer to the old one would be of
    // no use. -1 means that no Start has run since the test last cleared it.
    static inline int startedInFrame = -1;
    static inline bool startedInStep = false;
    void Start() override {
        startedInFrame = Time::frameCount();
        startedInStep = Time::inFixedTimeStep();
    }
};

}  // namespace

ENGINE_REGISTER_TYPE(Holder)
ENGINE_REGISTER_TYPE(Seeker)
ENGINE_REGISTER_TYPE(StartWatcher)

// A scene loaded by the frame loop starts on a fresh step grid: its Starts
// run in the next frame's update, as after the first load, whatever part of
// a step the frames before the load had counted (not inside a step of it,
// which would also give its bodies one step more).
TEST_F(SceneFiles, ALoadedSceneStartsOutsideAPhysicsStepWhateverTheStepPhase) {
    Write("scenes/Main.json", R"({"objects": [{"name": "W", "components": [{"type": "StartWatcher"}]}]})");
    // The passes differ in how much frame time runs before the load: 1/60, 2/60 or 3/60 s.
    for (int framesBefore = 1; framesBefore <= 3; ++framesBefore) {
        SCOPED_TRACE(framesBefore);
        ASSERT_TRUE(SceneManager::LoadSceneImmediate("Main"));
        for (int i = 0; i < framesBefore; ++i) Runtime::Get().Frame(1.0f / 60.0f);
        SceneManager::LoadScene("Main");
        Runtime::Get().Frame(1.0f / 60.0f);  // loads at its end
        // Wipes what earlier Starts noted. If the new scene's Start had already run in the loading
        // frame, the value would stay -1 and the check below would fail.
        StartWatcher::startedInFrame = -1;
        Runtime::Get().Frame(1.0f / 60.0f);
        EXPECT_EQ(StartWatcher::startedInFrame, Time::frameCount());
        EXPECT_FALSE(StartWatcher::startedInStep);
        // The fresh grid has only this one frame of 1/60 s on it, which is too short for a step.
        EXPECT_EQ(Runtime::Get().fixedStepsLastFrame(), 0);
    }
}

TEST_F(SceneFiles, LoadsObjectsFieldsReferencesAndTemplates) {
    Write("templates/Pin.json", R"({"name": "Pin", "components": [{"type": "Holder", "label": "pin"}]})");
    // A refers to "b" before that object appears in the file, so references can only be filled
    // once the later objects exist. The two forms, "#b" and {"object": "b"}, both name an id, not
    // the object's name "B".
    Write("scenes/Main.json", R"({"objects": [
        {"name": "A", "position": [1, 2, 3], "rotation": [0, 0, 90],
         "components": [{"type": "Holder", "speed": 2.5, "count": 4, "label": "a",
                         "other": "#b", "peer": {"object": "b"}, "prefab": "template:Pin"}]},
        {"name": "B", "id": "b", "active": true, "components": [{"type": "Holder"}],
         "children": [{"template": "Pin", "name": "Pin 1", "position": [0, -1, 0]}]}
    ]})");
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Main"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
    GameObject* a = GameObject::Find("A");
    GameObject* b = GameObject::Find("B");
    ASSERT_TRUE(a && b);
    auto* h = a->GetComponent<Holder>();
    EXPECT_EQ(h->speed, 2.5f);
    EXPECT_EQ(h->count, 4);
    EXPECT_EQ(h->other.get(), b);
    EXPECT_EQ(h->peer.get(), b->GetComponent<Holder>()) << "an object id gives its component of the field's class";
    ASSERT_TRUE(h->prefab);
    EXPECT_FALSE(h->prefab->activeInHierarchy()) << "templates stay out of the scene";
    EXPECT_NEAR(a->transform()->eulerAngles().z, 90.0f, 1e-3);
    // The instance's own name replaces the template's "Pin", while the label, which the scene does
    // not give, still comes from the template.
    GameObject* pin = GameObject::Find("B/Pin 1");
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->GetComponent<Holder>()->label, "pin");
    EXPECT_EQ(pin->transform()->localPosition(), (Vector3{0, -1, 0}));
    // The load has run the Awakes but left the Starts waiting; this runs them without a whole
    // frame.
    Runtime::Get().FlushStarts();
    EXPECT_TRUE(h->startSawPeerAwake) << "every Awake of the load runs before any Start";
}

TEST_F(SceneFiles, BrokenFilesAreRefusedWithFileAndFieldNamed) {
    struct Case {
        const char* scene;
        // Only a part of the message that must appear, as the bare "layer" shows.
        const char* error;
    };
    const Case cases[] = {
        {R"({"objects": [{"components": [{"type": "Holder", "speed": "fast"}]}]})", "objects[0].components[0](Holder): speed: expected a number"},
        {R"({"objects": [{"components": [{"type": "Holder", "sped": 1}]}]})", "sped: unknown field"},
        {R"({"objects": [{"components": [{"type": "Nope"}]}]})", "unknown component type 'Nope'"},
        {R"({"objects": [{"components": [{"type": "Holder", "other": "#ghost"}]}]})", "no object or component with id 'ghost'"},
        {R"({"objects": [{"layer": "NoSuchLayer"}]})", "layer"},
        {R"({"objects": [{"template": "Missing"}]})", "no usable template 'Missing'"},
        {R"({"objects": [ {"name": 1} ]})", "objects[0]: name: expected a text"},
        {R"({"objects": [)", "not valid JSON"},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same file, so every load has to read it from disk again.
        Write("scenes/Bad.json", c.scene);
        // A new capture per case, so an error of the case before cannot satisfy the checks.
        LogCapture log;
        EXPECT_FALSE(SceneManager::LoadSceneImmediate("Bad")) << c.scene;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.scene << " should report " << c.error;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Bad.json")) << "the error names the file";
        EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0) << "nothing of a broken scene is loaded";
    }
}

TEST_F(SceneFiles, SceneReloadLeavesNothingOfTheOldScene) {
    Write("scenes/Main.json", R"({"objects": [{"name": "A", "components": [{"type": "Holder"}]}]})");
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Main"));
    // Held as a Ref because a raw pointer could not tell that the object has been destroyed.
    Ref<GameObject> first(GameObject::Find("A"));
    GameObject* survivor = GameObject::Create("survivor");
    Object::DontDestroyOnLoad(survivor);
    ASSERT_TRUE(Holder::instance);
    // The id is kept rather than the address, since a new object may be given the memory of the
    // destroyed one.
    const int firstInstance = Holder::instance->GetInstanceID();

    SceneManager::LoadScene("Main");
    EXPECT_TRUE(first) << "the load waits for the end of the frame";
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_NE(GameObject::Find("A"), nullptr);
    ASSERT_TRUE(Holder::instance);
    EXPECT_NE(Holder::instance->GetInstanceID(), firstInstance) << "the class-wide slot now holds the new scene's object";
    EXPECT_EQ(GameObject::Find("survivor"), survivor);

    // Without a new instance the slot reads empty.
    Write("scenes/Empty.json", R"({"objects": []})");
    SceneManager::LoadScene("Empty");
    Frames(1);
    EXPECT_FALSE(Holder::instance);
    EXPECT_EQ(FindObjectsOfType<Holder>().size(), 0u);
}

TEST_F(SceneFiles, AwakeFindsObjectsFurtherOnInTheLoad) {
    Write("scenes/Main.json", R"({"objects": [
        {"name": "Seeker", "components": [{"type": "Seeker"}]},
        {"name": "Holder", "components": [{"type": "Holder"}]},
        {"name": "Off", "active": false, "components": [{"type": "Holder"}]}
    ]})");
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Main"));
    auto* seeker = GameObject::Find("Seeker")->GetComponent<Seeker>();
    EXPECT_EQ(seeker->holdersSeen, 1) << "the inactive one is not found";
    EXPECT_TRUE(seeker->foundAwakeHolder) << "EnsureAwake ran its pending Awake";
    auto* holder = GameObject::Find("Holder")->GetComponent<Holder>();
    // The load's own Awake pass must skip a Holder that EnsureAwake already woke, or the count
    // would be 2.
    EXPECT_EQ(holder->awakeCount, 1) << "and it ran once";
}

namespace {
class Chain : public Asset {
public:
    int value = 0;
    Ref<Chain> next;
    Ref<GameObject> prefab;
    void Fields(FieldVisitor& v) override {
        v("value", value);
        v("next", next);
        v("prefab", prefab);
    }
};
}  // namespace

ENGINE_REGISTER_TYPE(Chain)

TEST_F(SceneFiles, DataAssetsLoadOnceAndNameOtherAssetsByPath) {
    // The fixture makes only the scenes and templates folders, and Write would fail silently
    // without this one.
    std::filesystem::create_directories(root_ / "resources/Data");
    Write("templates/Pin.json", R"({"name": "Pin"})");
    Write("resources/Data/A.json", R"({"type": "Chain", "value": 1, "next": "resource:Data/B", "prefab": "template:Pin"})");
    // No "type" here: the asset loads as the class asked for, first through the field `next` of A
    // and later by Load<Chain>.
    Write("resources/Data/B.json", R"({"value": 2})");
    Write("resources/Data/Bad.json", R"({"value": "two"})");
    Chain* a = Resources::Load<Chain>("Data/A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->value, 1);
    ASSERT_TRUE(a->next);
    EXPECT_EQ(a->next->value, 2);
    EXPECT_EQ(a->next.get(), Resources::Load<Chain>("Data/B")) << "cached per path";
    ASSERT_TRUE(a->prefab);
    EXPECT_EQ(a->prefab->name(), "Pin");

    LogCapture log;
    EXPECT_EQ(Resources::Load<Chain>("Data/Missing"), nullptr);
    // Has to be checked before Bad.json is loaded, which adds an error to the same capture.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "a missing resource is empty without a message";
    EXPECT_EQ(Resources::Load<Chain>("Data/Bad"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Bad.json: value: expected a whole number"));
}
