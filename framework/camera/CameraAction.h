#pragma once
// The camera's functions by type. A request for a type the camera lacks adds
// the function first.

#include <initializer_list>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/camera/CameraFunction.h"

namespace Tavrin {

class CameraAction : public engine::Behaviour {
public:
    CameraAction() { SetFrameHooks(0); }

    // Collects the functions below its object, later ones of a type winning.
    void Awake() override;

    void PlayAction(CameraFunctionType type);
    void PlayAction(CameraFunctionType type, CameraConditions conditions);
    void PlayAction(CameraFunctionType type, std::initializer_list<float> conditions) {
        PlayAction(type, CameraConditions(conditions.begin(), conditions.size()));
    }
    void StopAction(CameraFunctionType type);

    bool HasFunction(CameraFunctionType type) const;
    // Adds a ZoomIn, ZoomOut or Shake to this object for types 0 to 2.
    void AddFunction(CameraFunctionType type);
    CameraFunction* GetFunction(CameraFunctionType type) const;

private:
    CameraFunction* Ensure(CameraFunctionType type);

    std::map<CameraFunctionType, engine::Ref<CameraFunction>> functionDict;
};

}  // namespace Tavrin
