#pragma once
// A camera function (shake, zoom) that CameraAction runs by type. Requests
// carry a few numbers whose meaning each function defines.

#include <cstdint>
#include <initializer_list>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

enum class CameraFunctionType : int32_t {
    ZOOM_IN = 0,
    ZOOM_OUT = 1,
    SHAKE = 2,
};

ENGINE_ENUM_NAMES(CameraFunctionType, {"ZOOM_IN", 0}, {"ZOOM_OUT", 1}, {"SHAKE", 2})

namespace Tavrin {

using CameraConditions = std::span<const float>;

class CameraFunction : public engine::Behaviour {
public:
    CameraFunction() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    // Takes the scene's main camera when none is set.
    void Awake() override;

    virtual void PlayAction() {}
    virtual void PlayAction(CameraConditions /*conditions*/) {}
    virtual void StopAction() {}

    CameraFunctionType FunctionType() const { return functionType; }
    engine::Camera* TargetCamera() const { return targetCamera.get(); }

    engine::Ref<engine::Camera> targetCamera;

protected:
    CameraFunctionType functionType = CameraFunctionType::SHAKE;
};

}  // namespace Tavrin
