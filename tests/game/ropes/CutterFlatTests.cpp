/*
 * Exercises three ways of cutting flat, 2D ropes: a trail that cuts links as they leave its
 * trigger, a stroke that picks out a link, and a segment tested against the rope's outline
 * collider. The first two are judged by whether a link's hinge is switched off, the last by the
 * rope's shortened point list. Links are cloned from one inactive template built on top of the
 * shared rope fixture.
 */
#include "RopeTestSupport.h"

#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/ropes/Cutter.h"
#include "game/ropes/FixCutter.h"
#include "game/ropes/HangTarget.h"
#include "game/ropes/MyRopeCutter.h"
#include "game/ropes/StraightRope.h"

using engine::HingeJoint2D;
using engine::Vector3;

namespace {

class CutterFlat : public ropetest::RopeWorld {
protected:
    void SetUp() override {
        RopeWorld::SetUp();
        flatLink_ = engine::GameObject::Create("FlatLink");
        // The template stays inactive so that it takes no part in the scene itself; clones made by
        // hand have to be switched on.
        flatLink_->SetActive(false);
        flatLink_->SetLayer(8);
        flatLink_->SetTag("rope2D");
        flatLink_->AddComponent<engine::Rigidbody2D>();
        flatLink_->AddComponent<HingeJoint2D>();
        flatLink_->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
        flatLink_->AddComponent<RopePoint>();
    }
    // Hangs a body six units below the rope's start, so a horizontal stroke at y 7 crosses the
    // chain about midway.
    StraightRope* FlatRopeAt(float x) {
        auto* body = engine::GameObject::Create("FlatBody");
        body->transform()->SetPosition({x, 4.0f, 0.0f});
        body->AddComponent<engine::Rigidbody2D>();
        body->AddComponent<HangTarget>();
        auto* rope = MakeRope<StraightRope>({x, 10.0f, 0.0f}, body->transform(), flatLink_);
        rope->CreateNode();
        return rope;
    }
    // A cut link keeps its hinge but has it disabled, so that is what is tested. An object without
    // a hinge counts as not cut.
    static bool Cut(engine::Transform* link) {
        auto* joint = link->gameObject()->GetComponent<HingeJoint2D>();
        return joint && !joint->enabled();
    }

    engine::GameObject* flatLink_ = nullptr;
};

}  // namespace

TEST_F(CutterFlat, TrailCutterCutsARopeAtMostMaxPerObjectTimes) {
    // Links under two holders that carry no renderer: cut, but nothing split.
    auto* holderA = engine::GameObject::Create("RopeA");
    auto* holderB = engine::GameObject::Create("RopeB");
    std::vector<engine::Transform*> links;
    for (int i = 0; i < 4; ++i) {
        // The parent decides which rope a link belongs to: links 0 to 2 share RopeA and link 3 is
        // alone under RopeB, so the limit of two is reached on the first rope only.
        auto* link = engine::Object::Instantiate(flatLink_, (i < 3 ? holderA : holderB)->transform());
        link->SetActive(true);
        link->transform()->SetPosition({static_cast<float>(i) * 2.0f, 5.0f, 0.0f});
        links.push_back(link->transform());
    }
    auto* cutter = engine::GameObject::Create("Cutter")->AddComponent<Cutter>();
    cutter->limitCutPerObject = true;
    cutter->maxCutPerObject = 2;
    Frames(1);
    cutter->cutting = true;
    for (engine::Transform* link : links) {
        // Fifteen frames are 0.25 s, so a refused cut below comes from the limit per rope and not
        // from the delay.
        Frames(15);  // past the 0.2 s between cuts
        cutter->OnTriggerExit2D(*link->gameObject()->GetComponent<engine::CircleCollider2D>());
    }
    EXPECT_TRUE(Cut(links[0]));
    EXPECT_TRUE(Cut(links[1]));
    EXPECT_FALSE(Cut(links[2]));  // the third on the same rope is ignored
    EXPECT_TRUE(Cut(links[3]));   // another rope
    // The cut link's collider is turned into a trigger, so it no longer blocks other bodies.
    EXPECT_TRUE(links[0]->gameObject()->GetComponent<engine::CircleCollider2D>()->isTrigger());

    // Two exits within 0.2 s: the second is ignored.
    auto* holderC = engine::GameObject::Create("RopeC");
    auto* a = engine::Object::Instantiate(flatLink_, holderC->transform());
    auto* b = engine::Object::Instantiate(flatLink_, holderC->transform());
    a->SetActive(true);
    b->SetActive(true);
    // Clears the delay left by the last cut. The new holder also has its full allowance of two, so
    // the delay alone can refuse the second link.
    Frames(15);
    cutter->OnTriggerExit2D(*a->GetComponent<engine::CircleCollider2D>());
    cutter->OnTriggerExit2D(*b->GetComponent<engine::CircleCollider2D>());
    EXPECT_TRUE(Cut(a->transform()));
    EXPECT_FALSE(Cut(b->transform()));
}

TEST_F(CutterFlat, FixCutterOnFlatRopesCutsOnlyTheFirstLinkFound) {
    StraightRope* left = FlatRopeAt(-3.0f);
    StraightRope* right = FlatRopeAt(3.0f);
    Frames(1);
    auto* cutter = engine::GameObject::Create("Cutter")->AddComponent<FixCutter>();
    cutter->is3dCutter = false;
    // The stroke runs from x -6 to 6 and crosses both ropes, at -3 and 3, yet just one link in
    // total may be cut.
    EXPECT_TRUE(cutter->Cut(CutStroke::FromWorld({-6.0f, 7.0f}, {6.0f, 7.0f})));
    int cutLinks = 0;
    for (StraightRope* rope : {left, right})
        for (engine::Transform* child : rope->PointSpawner()->transform()->children())
            if (Cut(child)) ++cutLinks;
    EXPECT_EQ(cutLinks, 1);
    // At y 12 the stroke passes above both ropes, which start at y 10, so it finds no link and
    // reports false.
    EXPECT_FALSE(cutter->Cut(CutStroke::FromWorld({-6.0f, 12.0f}, {6.0f, 12.0f})));
}

TEST_F(CutterFlat, SegmentCutterSplitsARopeThroughItsOutline) {
    auto* body = engine::GameObject::Create("FlatBody");
    body->transform()->SetPosition({0.0f, 4.0f, 0.0f});
    // Without gravity the body stays put, so the outline keeps its place while the strokes are
    // tested.
    body->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
    body->AddComponent<HangTarget>();
    auto* rope = MakeRope<StraightRope>({0.0f, 10.0f, 0.0f}, body->transform(), flatLink_);
    // The outline collider on the renderer, on the rope layer.
    engine::GameObject* lineGo = rope->Renderer()->gameObject();
    // Off while the line and the outline collider are added, so that both are there when the
    // renderer becomes active again.
    lineGo->SetActive(false);
    lineGo->SetLayer(8);
    auto* line = lineGo->AddComponent<engine::LineRenderer>();
    line->widthCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.4f);
    auto* outline = lineGo->AddComponent<engine::PolygonCollider2D>();
    outline->SetIsTrigger(true);
    rope->Renderer()->hasCollider = true;
    lineGo->SetActive(true);
    rope->CreateNode();
    ASSERT_EQ(rope->PointList().size(), 9u);
    Frames(1);
    // The outline runs down one side of the rope and back along the other, two corners for each
    // point: 9 points give 18.
    ASSERT_EQ(rope->Renderer()->ColliderPath().size(), 18u);

    EXPECT_EQ(outline->GetPath(0).size(), 18u);
    // The rope hangs at x 0 with a width of 0.4, so its outline reaches about 0.2 to each side and
    // a segment starting at x 2 misses it.
    EXPECT_FALSE(MyRopeCutter::CutAlong({2.0f, 7.0f}, {5.0f, 7.0f}));
    EXPECT_TRUE(MyRopeCutter::CutAlong({-2.0f, 7.1f}, {2.0f, 7.1f}));
    // Split between the points on either side of y 7.1, plus a new end.
    EXPECT_LT(rope->PointList().size(), 9u);
    // The outline described the whole rope, so it is switched off once the rope has been split.
    EXPECT_FALSE(outline->enabled());
}
