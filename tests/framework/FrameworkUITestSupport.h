/*
 * Carries simulated touches from a test to the UI. A test changes the state of the device source,
 * and on the next frame InputStep passes it to Input at the start of the frame. SetUp puts its own
 * input source, preference store and level source into global slots, and TearDown takes them out
 * again once the world is gone. The part builders go through Rect, so their layout follows one
 * rule.
 */
#pragma once
// A screen canvas with an event system, input read at the start of every
// frame as the runner does, an in-memory preference store, and a fixed
// level for the framework's progress readers.

#include <functional>
#include <memory>

#include "FrameworkTestSupport.h"
#include "engine/core/Rect.h"
#include "engine/core/Time.h"
#include "engine/core/Vector2.h"
#include "engine/platform/DeviceInputSource.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/GameProgress.h"
#include "framework/ui/TavrinCanvas.h"

namespace fwtest {

class InputStep final : public engine::System {
public:
    int SystemOrder() const override { return -1000; }
    // Input's frame numbers run one behind the clock's: with frameCount() at 1, input is told 0.
    void BeginFrame() override { engine::Input::BeginFrame(engine::Time::frameCount() - 1); }
};

class FrameworkUITest : public FrameworkTest {
protected:
    void SetUp() override {
        // The base reset comes first, because it clears the world that the system and canvas below
        // are added to.
        FrameworkTest::SetUp();
        engine::Input::Reset();
        engine::RenderSystem::SetBackend(nullptr);
        device = std::make_shared<engine::DeviceInputSource>();
        engine::Input::SetSource(device);
        // The runtime gets a plain pointer to a fixture member, so the runtime must be reset
        // before the fixture goes.
        engine::Runtime::Get().AddSystem(&input_);
        engine::PlayerPrefs::SetStore(std::make_shared<engine::PreferenceStore>());
        savedLevel_ = Tavrin::GameProgress::CurrentLevelSource();
        // Reads the member at each call, so a test can change level midway. The lambda holds this,
        // which is why TearDown must put the saved source back.
        Tavrin::GameProgress::SetCurrentLevelSource([this] { return level; });
        BuildCanvas();
    }
    void TearDown() override {
        FrameworkTest::TearDown();
        engine::Input::Reset();
        engine::PlayerPrefs::SetStore(nullptr);
        Tavrin::GameProgress::SetCurrentLevelSource(savedLevel_);
    }
    // Rebuilds the canvas (after a scene load, say).
    void BuildCanvas() {
        canvasObject = engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvasObject->AddComponent<engine::CanvasScaler>();
        canvasObject->AddComponent<engine::Canvas>();
        canvasObject->AddComponent<TavrinCanvas>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    // A rectangle below parent (the canvas by default), stretched over it or of `size` at its centre.
    static engine::GameObject* Rect(const char* name, engine::Transform* parent, engine::Vector2 size = {0, 0}) {
        auto* go = engine::GameObject::Create(name);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetParent(parent, false);
        // A zero size asks for stretching, so a centred part of zero size cannot be made here.
        // FlowScene gets its full screen fade by passing {0, 0} to ImagePart.
        if (size == engine::Vector2{0, 0}) {
            rt->SetAnchors({0, 0}, {1, 1});
            rt->SetSizeDelta({0, 0});
        } else {
            rt->SetSizeDelta(size);
        }
        return go;
    }
    // An image part of class T.
    template <class T>
    T* ImagePart(const char* name, engine::Transform* parent, engine::Vector2 size = {100, 100}) {
        engine::GameObject* go = Rect(name, parent, size);
        // The graphic goes on before T, so that T can find it as soon as it is added.
        go->AddComponent<engine::Image>();
        return go->AddComponent<T>();
    }
    template <class T>
    T* TextPart(const char* name, engine::Transform* parent) {
        engine::GameObject* go = Rect(name, parent, {300, 80});
        go->AddComponent<engine::Text>();
        return go->AddComponent<T>();
    }
    // Press and release get a frame each, because input is sampled once per frame and a release in
    // the same frame could hide the press.
    void Tap(engine::Vector2 p) {
        device->MouseDown(p.x, p.y);
        Frames(1);
        device->MouseUp(p.x, p.y);
        Frames(1);
    }
    engine::Transform* canvas() const { return canvasObject->transform(); }

    std::shared_ptr<engine::DeviceInputSource> device;
    engine::GameObject* canvasObject = nullptr;
    int level = 0;

private:
    InputStep input_;
    std::function<int()> savedLevel_;
};

}  // namespace fwtest
