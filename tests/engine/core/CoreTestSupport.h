#pragma once
// A clean world per test, and a behaviour that records its hooks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace coretest {

// Appends "name.Hook" to a shared journal.
class Recorder : public engine::Behaviour {
public:
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    std::string label = "r";
    int order = 0;
    int ExecutionOrder() const override { return order; }
    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("label", label);
        v("order", order);
    }
    void Note(const char* hook) { Journal().push_back(label + "." + hook); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        Recorder::Journal().clear();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        Recorder::Journal().clear();
    }
    static void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine::Runtime::Get().Frame(1.0f / 60.0f);
    }
};

// The journal so far, without fixed steps unless asked: how many fall into
// a frame depends on the frame time, which most tests do not care about.
inline std::vector<std::string> TakeJournal(bool withFixedSteps = false) {
    std::vector<std::string> out;
    for (auto& e : Recorder::Journal())
        if (withFixedSteps || e.find(".FixedUpdate") == std::string::npos) out.push_back(e);
    Recorder::Journal().clear();
    return out;
}

}  // namespace coretest
