/*
 * Refits the view in every LateUpdate, so a resized or turned screen is matched without an event.
 */
#include "game/skins/ReplicaCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

void ReplicaCamera::Awake() { Fit(); }

void ReplicaCamera::LateUpdate() { Fit(); }

void ReplicaCamera::Fit() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    camera->SetOrthographic(true);
    // The orthographic size is half the view height: for a screen 1920 high it is 960, and with
    // the camera centred at y 960 the view spans 0 to 1920.
    camera->SetOrthographicSize(h * 0.5f);
    camera->SetNearClipPlane(1.0f);
    camera->SetFarClipPlane(kDistance * 2.0f);
    transform()->SetPosition(engine::Vector3(w * 0.5f, h * 0.5f, -kDistance));
}
