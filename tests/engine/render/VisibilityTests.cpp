// Visibility notices come from bounds against every camera's frustum, so
// they arrive headless too.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "RenderTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Follows which renderers the cameras see and checks the exact list of notices sent. Body makes a
// sphere with a renderer and a Recorder, and each Recorder writes into the fixture's one log, so
// the order of notices across objects is checked too. The tests move, hide or destroy bodies and
// run Frame, where changes of view are noticed. A notice marks a change, so a body that stays in
// or out of view adds nothing to the log.
struct Recorder : engine::Behaviour {
    std::vector<std::string>* log = nullptr;
    void OnBecameVisible() override { log->push_back(name() + " visible"); }
    void OnBecameInvisible() override { log->push_back(name() + " invisible"); }
};

class RenderVisibility : public presentation_test::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        // Ten units back on z, so that bodies placed around the origin are in view.
        cam->transform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
    }
    GameObject* Body(const char* name, const Vector3& at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<engine::MeshFilter>()->SetPrimitive(engine::PrimitiveType::Sphere);
        go->AddComponent<engine::MeshRenderer>();
        // The log pointer starts null and the handlers use it unchecked, so it is set here, before
        // the first Frame can send a notice.
        go->AddComponent<Recorder>()->log = &log;
        return go;
    }
    engine::Camera* camera = nullptr;
    std::vector<std::string> log;
};

TEST_F(RenderVisibility, BodyLeavingAndReenteringTheViewIsTold) {
    GameObject* pin = Body("pin", {0, 0, 0});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"pin visible"}));
    EXPECT_TRUE(pin->GetComponent<engine::MeshRenderer>()->isVisible());

    pin->transform()->SetPosition({0, -30, 0});  // fell below the picture
    Frame();
    // A second frame out of view must not repeat the notice.
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"pin visible", "pin invisible"}));

    pin->transform()->SetPosition({0, 5.5f, 0});  // just inside the top edge
    Frame();
    EXPECT_EQ(log.back(), "pin visible");
}

TEST_F(RenderVisibility, SwitchingOffOrDestroyingAVisibleRendererCountsAsLeaving) {
    GameObject* a = Body("a", {0, 0, 0});
    GameObject* b = Body("b", {1, 0, 0});
    GameObject* never = Body("never", {100, 0, 0});
    Frame();
    log.clear();
    a->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
    // Checked without a Frame in between: disabling the renderer sends the notice at once.
    EXPECT_EQ(log, (std::vector<std::string>{"a invisible"}));
    engine::Object::Destroy(b);
    engine::Object::Destroy(never);  // never seen: no notice
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a invisible", "b invisible"}));
}

TEST_F(RenderVisibility, ASecondCameraKeepsABodyVisible) {
    GameObject* cam2 = GameObject::Create("Side");
    cam2->transform()->SetPosition({50, 0, -10});
    cam2->AddComponent<engine::Camera>();
    // Fifty units to the side of the main camera, so only the second camera can see it.
    GameObject* box = Body("box", {50, 0, 0});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"box visible"}));
    box->transform()->SetPosition({25, 0, 0});  // between the two views
    Frame();
    EXPECT_EQ(log.back(), "box invisible");
}

TEST_F(RenderVisibility, CullingMaskLeavesLayersOut) {
    engine::LayerMask::SetLayerName(14, "UIObj");
    GameObject* replica = Body("replica", {0, 0, 0});
    replica->SetLayer(14);
    // Clears bit 14 and keeps all the others, so the camera skips just the replica's layer.
    camera->SetCullingMask(~(1u << 14));
    Frame();
    EXPECT_TRUE(log.empty());
    camera->SetCullingMask(engine::LayerMask::Everything);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"replica visible"}));
    // Layer names are static and would outlast this test; the checks above are EXPECTs, so this
    // line is reached even when one fails.
    engine::LayerMask::ResetNames();
}

TEST_F(RenderVisibility, AHandlerThatDestroysItsObjectDoesNotBreakTheRest) {
    struct Killer : engine::Behaviour {
        void OnBecameInvisible() override { Destroy(gameObject()); }
    };
    GameObject* a = Body("a", {0, 0, 0});
    // Added after the Recorder from Body. The log must hold "a invisible" once: destroying the
    // object from inside the notice may neither lose that entry nor add a second.
    a->AddComponent<Killer>();
    Body("b", {0, 1, 0});
    Frame();
    a->transform()->SetPosition({0, -100, 0});
    Frame();
    Frame();
    EXPECT_EQ(engine::GameObject::Find("a"), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a visible", "b visible", "a invisible"}));
}

}  // namespace
