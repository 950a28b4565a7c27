#pragma once
// A clean physics world per test and small builders for ropes, links and
// hanging bodies laid out as the stage templates lay them out: a rope object
// with a "Line" child that holds the renderer and the link pool.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "framework/pooling/Spawner.h"
#include "game/ropes/HangTarget3D.h"
#include "game/ropes/Rope3D.h"
#include "game/ropes/RopePoint.h"
#include "game/ropes/RopeRenderer.h"

namespace ropetest {

constexpr float kFrame = 1.0f / 60.0f;

class RopeWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Time::SetTimeScale(1.0f);
        engine::Physics::ResetSettings();
        engine::LayerMask::SetLayerName(8, "Rope");
        engine::LayerMask::SetLayerName(9, "Block");
        engine::LayerMask::SetLayerName(10, "StageObject");
        engine::LayerMask::SetLayerName(12, "TransparentToRope");
        engine::LayerMask::SetLayerName(13, "Target");
        linkTemplate_ = MakeLinkTemplate();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::LayerMask::ResetNames();
        engine::Physics::ResetSettings();
    }

    static void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine::Runtime::Get().Frame(kFrame);
    }

    // An inactive link template: body, hinge about z, sphere, hidden model.
    static engine::GameObject* MakeLinkTemplate(float scale = 0.35f) {
        auto* link = engine::GameObject::Create("RopeLink");
        link->SetActive(false);
        link->SetLayer(8);
        link->transform()->SetLocalScale(engine::Vector3::one * scale);
        auto* rb = link->AddComponent<engine::Rigidbody>();
        rb->SetMass(0.5f);
        auto* joint = link->AddComponent<engine::HingeJoint>();
        joint->SetAxis(engine::Vector3::forward);
        link->AddComponent<engine::SphereCollider>();
        link->AddComponent<engine::MeshFilter>()->SetPrimitive(engine::PrimitiveType::Sphere);
        link->AddComponent<engine::MeshRenderer>();
        link->AddComponent<RopePoint>();
        return link;
    }

    // A body with its collider on a child (as a ball skin carries it), so the
    // build's radius-1 rule does not reach it.
    template <class T = HangTarget3D>
    static T* MakeBody(const engine::Vector3& pos, float mass = 10.0f) {
        auto* go = engine::GameObject::Create("Body");
        go->SetActive(false);
        go->SetTag("StageObject");
        go->transform()->SetPosition(pos);
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->SetMass(mass);
        rb->SetConstraints(engine::RigidbodyConstraints::FreezePositionZ);
        auto* model = engine::GameObject::Create("Model");
        model->SetLayer(10);
        model->SetTag("StageObject");
        model->transform()->SetParent(go->transform(), false);
        model->transform()->SetLocalScale(engine::Vector3::one * 1.8f);
        model->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        T* body = go->AddComponent<T>();
        go->SetActive(true);
        return body;
    }

    // A rope object at hook holding body, not yet built.
    template <class T = Rope3D>
    T* MakeRope(const engine::Vector3& hook, engine::Transform* body, engine::GameObject* linkTemplate = nullptr) {
        auto* go = engine::GameObject::Create("Rope");
        go->SetActive(false);
        go->transform()->SetPosition(hook);
        auto* line = engine::GameObject::Create("Line");
        line->transform()->SetParent(go->transform(), false);
        auto* renderer = line->AddComponent<RopeRenderer>();
        auto* spawner = line->AddComponent<Tavrin::Spawner>();
        spawner->Init(Tavrin::ObjectType::Null, linkTemplate ? linkTemplate : linkTemplate_);
        T* rope = go->AddComponent<T>();
        rope->isSpawnHook = false;
        rope->ropePointSpawner.Reset(spawner);
        rope->ropeRenderer.Reset(renderer);
        rope->hangTargetTrans.Reset(body);
        rope->curve = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
        go->SetActive(true);
        return rope;
    }

    // The live links of a rope in chain order.
    static std::vector<engine::Transform*> Links(const BaseRope& rope) {
        std::vector<engine::Transform*> out;
        for (const auto& entry : rope.NodeList())
            if (engine::Transform* t = entry.get(); t && t->gameObject()->GetComponent<RopePoint>()) out.push_back(t);
        return out;
    }

    engine::GameObject* linkTemplate_ = nullptr;
};

}  // namespace ropetest
