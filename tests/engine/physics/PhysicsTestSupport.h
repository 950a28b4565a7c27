/*
 * Gives physics tests a common base that resets the runtime and the physics settings before and
 * after each test, so a test starts without the objects of the one before. Tests build objects
 * with the static helpers, advance time through the stepping helper and then read poses or logs.
 * The message log turns collision and trigger callbacks into text lines that tests count or look
 * up by exact match.
 */
#pragma once
// A clean 3D world per test, object builders and a behaviour that records
// the physics messages it receives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physicstest {

using engine::GameObject;
using engine::Vector3;

// One line per message: "<receiver>.<Hook>:<other object>".
class MessageLog : public engine::Behaviour {
public:
    // The normal and point come from the first contact only, and keep their defaults for trigger
    // messages and for collisions without contacts.
    struct Entry {
        std::string text;
        Vector3 relativeVelocity;
        Vector3 normal;
        Vector3 point;
        int contacts = 0;
    };
    std::vector<Entry> entries;

    void Note(const char* hook, const engine::Collision& c) {
        Entry e{gameObject()->name() + "." + hook + ":" + c.gameObject()->name(), c.relativeVelocity(), {}, {},
                c.contactCount()};
        // Contact 0 may be read only when there is one, so a message with an empty contact list
        // still gets logged.
        if (c.contactCount() > 0) {
            e.normal = c.GetContact(0).normal;
            e.point = c.GetContact(0).point;
        }
        entries.push_back(e);
    }
    void Note(const char* hook, engine::Collider& other) {
        entries.push_back({gameObject()->name() + "." + hook + ":" + other.gameObject()->name(), {}, {}, {}, 0});
    }
    void OnCollisionEnter(const engine::Collision& c) override { Note("Enter", c); }
    void OnCollisionStay(const engine::Collision& c) override { Note("Stay", c); }
    void OnCollisionExit(const engine::Collision& c) override { Note("Exit", c); }
    void OnTriggerEnter(engine::Collider& c) override { Note("TriggerEnter", c); }
    void OnTriggerStay(engine::Collider& c) override { Note("TriggerStay", c); }
    void OnTriggerExit(engine::Collider& c) override { Note("TriggerExit", c); }

    int Count(const std::string& text) const {
        int n = 0;
        for (const auto& e : entries) n += e.text == text;
        return n;
    }
    // Returns null when nothing matches. The pointer aims into the vector, so a later message that
    // makes it grow can invalidate it.
    const Entry* First(const std::string& text) const {
        for (const auto& e : entries)
            if (e.text == text) return &e;
        return nullptr;
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Physics::ResetSettings();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::Physics::ResetSettings();
    }
    // One frame of exactly one fixed step each.
    static void Steps(int n = 1) {
        // Tests convert steps to seconds with this 0.02, so Steps(50) is one second; changing it
        // would shift their expected numbers.
        for (int i = 0; i < n; ++i) engine::Runtime::Get().Frame(0.02f);
    }

    static GameObject* Make(const std::string& name, const Vector3& position) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        return go;
    }
    // Balls get a body unless told otherwise, while boxes get one only on request, which suits
    // floors and walls.
    static GameObject* Ball(const std::string& name, const Vector3& position, float radius = 0.5f,
                            bool body = true) {
        GameObject* go = Make(name, position);
        go->AddComponent<engine::SphereCollider>()->SetRadius(radius);
        if (body) go->AddComponent<engine::Rigidbody>();
        return go;
    }
    // The size is the full edge length: a box of size 1 at x = 5 has its near face at 4.5.
    static GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size, bool body = false) {
        GameObject* go = Make(name, position);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        if (body) go->AddComponent<engine::Rigidbody>();
        return go;
    }
    // Callers use the result directly, so the object must have been given a body.
    static engine::Rigidbody* Body(GameObject* go) { return go->GetComponent<engine::Rigidbody>(); }
};

}  // namespace physicstest
