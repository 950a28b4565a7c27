/*
 * Resets the engine and the 2D settings around each test and gives tests short builders for
 * objects with colliders and bodies. A test adds the log behaviour to an object, advances frames
 * with Steps, and the callbacks turn what happened into text keys such as "disc.Enter:ground". The
 * test then looks those keys up by exact text, as a count or as the first entry with its contact
 * data.
 */
#pragma once
// A clean 2D world per test, object builders and a behaviour that records
// the 2D physics messages it receives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace physics2dtest {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

class MessageLog2D : public engine::Behaviour {
public:
    struct Entry {
        std::string text;
        Vector2 relativeVelocity;
        Vector2 normal;
        Vector2 point;
    };
    std::vector<Entry> entries;

    // Normal and point come from the first contact and stay at their default values when the
    // collision carries none.
    void Note(const char* hook, const engine::Collision2D& c) {
        Entry e{gameObject()->name() + "." + hook + ":" + c.gameObject()->name(), c.relativeVelocity(), {}, {}};
        if (c.contactCount() > 0) {
            e.normal = c.GetContact(0).normal;
            e.point = c.GetContact(0).point;
        }
        entries.push_back(e);
    }
    // Trigger keys end in the other collider's tag, as in "zone.TriggerEnter:disc#StageObject";
    // collision keys have no such ending.
    void Note(const char* hook, engine::Collider2D& other) {
        entries.push_back({gameObject()->name() + "." + hook + ":" + other.gameObject()->name() + "#" + other.tag(),
                           {}, {}, {}});
    }
    void OnCollisionEnter2D(const engine::Collision2D& c) override { Note("Enter", c); }
    void OnCollisionExit2D(const engine::Collision2D& c) override { Note("Exit", c); }
    void OnTriggerEnter2D(engine::Collider2D& c) override { Note("TriggerEnter", c); }
    void OnTriggerExit2D(engine::Collider2D& c) override { Note("TriggerExit", c); }

    int Count(const std::string& text) const {
        int n = 0;
        for (const auto& e : entries) n += e.text == text;
        return n;
    }
    // The result points into the entries vector, so a later callback that appends may invalidate
    // it. Read it before stepping again, and check for null when the key was not recorded.
    const Entry* First(const std::string& text) const {
        for (const auto& e : entries)
            if (e.text == text) return &e;
        return nullptr;
    }
};

class Physics2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Physics2D::ResetSettings();
    }
    // Settings are shared by the whole process, so they are also restored afterwards for tests
    // that use another fixture.
    void TearDown() override {
        engine::Runtime::Reset();
        engine::Physics2D::ResetSettings();
    }
    static void Steps(int n = 1) {
        for (int i = 0; i < n; ++i) engine::Runtime::Get().Frame(0.02f);
    }
    static GameObject* Make(const std::string& name, const Vector2& position) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(Vector3(position));
        return go;
    }
    // A disc gets a body by default while a block does not, so floors need no extra argument;
    // Body() finds nothing to return for an object built without one.
    static GameObject* Disc(const std::string& name, const Vector2& position, float radius = 0.5f, bool body = true) {
        GameObject* go = Make(name, position);
        go->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
        if (body) go->AddComponent<engine::Rigidbody2D>();
        return go;
    }
    static GameObject* Block(const std::string& name, const Vector2& position, const Vector2& size,
                             bool body = false) {
        GameObject* go = Make(name, position);
        go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        if (body) go->AddComponent<engine::Rigidbody2D>();
        return go;
    }
    static engine::Rigidbody2D* Body(GameObject* go) { return go->GetComponent<engine::Rigidbody2D>(); }
};

}  // namespace physics2dtest
