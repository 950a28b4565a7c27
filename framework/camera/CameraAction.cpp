/*
 * Keeps one camera function for each type and passes play and stop requests to it. Awake fills the
 * map from the functions already present, and requests go through Ensure, which adds an absent
 * function before looking it up.
 */
#include "framework/camera/CameraAction.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "framework/camera/ZoomIn.h"
#include "framework/camera/ZoomOut.h"
#include "framework/effects/Shake.h"

namespace Tavrin {

void CameraAction::Awake() {
    std::vector<CameraFunction*> found = GetComponentsInChildren<CameraFunction>(true);
    for (CameraFunction* f : found) engine::Runtime::Get().EnsureAwake(f);  // they take their camera at creation
    // Stable, so functions of one type keep the order they were found in. With shakes A then B,
    // the loop below stores A, then overwrites it with B.
    std::stable_sort(found.begin(), found.end(),
                     [](CameraFunction* a, CameraFunction* b) { return a->FunctionType() < b->FunctionType(); });
    for (CameraFunction* f : found) functionDict[f->FunctionType()] = f;
}

CameraFunction* CameraAction::GetFunction(CameraFunctionType type) const {
    auto it = functionDict.find(type);
    return it == functionDict.end() ? nullptr : it->second.get();
}

bool CameraAction::HasFunction(CameraFunctionType type) const { return GetFunction(type) != nullptr; }

void CameraAction::AddFunction(CameraFunctionType type) {
    // Stays null for a value outside the three cases, which then reaches the error below and
    // leaves the map unchanged.
    CameraFunction* added = nullptr;
    switch (type) {
        case CameraFunctionType::ZOOM_IN: added = gameObject()->AddComponent<ZoomIn>(); break;
        case CameraFunctionType::ZOOM_OUT: added = gameObject()->AddComponent<ZoomOut>(); break;
        case CameraFunctionType::SHAKE: added = gameObject()->AddComponent<Shake>(); break;
    }
    if (!added) {
        engine::Log::Error("error. camera hasn't " + engine::EnumName(type) + " function.");
        return;
    }
    functionDict[type] = added;
}

// Looks up again after adding, so the result is still null when nothing could be added; callers
// must test it.
CameraFunction* CameraAction::Ensure(CameraFunctionType type) {
    if (!HasFunction(type)) AddFunction(type);
    return GetFunction(type);
}

void CameraAction::PlayAction(CameraFunctionType type) {
    if (CameraFunction* f = Ensure(type)) f->PlayAction();
}

void CameraAction::PlayAction(CameraFunctionType type, CameraConditions conditions) {
    if (CameraFunction* f = Ensure(type)) f->PlayAction(conditions);
}

void CameraAction::StopAction(CameraFunctionType type) {
    if (CameraFunction* f = Ensure(type)) f->StopAction();
}

}  // namespace Tavrin
