/*
 * Gives each test an engine world that is reset before and after it, and steps that world by hand.
 * SetUp clears the global state, installs a device input source and registers the step that reads
 * input; Frame() then runs whole frames of 1/60 second. Tests set the mouse on device, call
 * Frame() and look at the outcome.
 */
#pragma once
// A clean world for presentation tests: headless screen, null backends, and
// input read at the start of every frame as the game's runner does.

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/DeviceInputSource.h"
#include "engine/platform/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace presentation_test {

class InputStep final : public engine::System {
public:
    int SystemOrder() const override { return -1000; }
    void BeginFrame() override { engine::Input::BeginFrame(engine::Time::frameCount() - 1); }
};

class PresentationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::RenderSystem::SetBackend(nullptr);
        engine::AudioSystem::SetBackend(nullptr);
        device = std::make_shared<engine::DeviceInputSource>();
        engine::Input::SetSource(device);
        // The runtime is given the address of a fixture member; TearDown resets the runtime while
        // that member still exists.
        engine::Runtime::Get().AddSystem(&input_);
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::RenderSystem::SetBackend(nullptr);
        engine::AudioSystem::SetBackend(nullptr);
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine::Runtime::Get().Frame(1.0f / 60.0f);
    }
    std::shared_ptr<engine::DeviceInputSource> device;

private:
    InputStep input_;
};

}  // namespace presentation_test
