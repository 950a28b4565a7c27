/*
 * Enters the UI's component classes in the engine's type registry, one explicit call per class.
 * The list is kept by hand, so a new UI class needs both its header and its own line here.
 * LayoutGroup itself is not on it, only the horizontal and vertical groups are.
 */
#include "engine/ui/UITypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

// Fills the same registry as FeedbackTypes::Register, so it too has to run before loading anything
// that names one of these classes.
void engine::UITypes::Register() {
    engine::TypeRegistry::Register<engine::Canvas>();
    engine::TypeRegistry::Register<engine::CanvasScaler>();
    engine::TypeRegistry::Register<engine::CanvasGroup>();
    engine::TypeRegistry::Register<engine::Image>();
    engine::TypeRegistry::Register<engine::RawImage>();
    engine::TypeRegistry::Register<engine::HorizontalLayoutGroup>();
    engine::TypeRegistry::Register<engine::VerticalLayoutGroup>();
    engine::TypeRegistry::Register<engine::RectTransform>();
    engine::TypeRegistry::Register<engine::SafeArea>();
    engine::TypeRegistry::Register<engine::ScrollSnap>();
    engine::TypeRegistry::Register<engine::Selectable>();
    engine::TypeRegistry::Register<engine::Button>();
    engine::TypeRegistry::Register<engine::Shadow>();
    engine::TypeRegistry::Register<engine::Outline>();
    engine::TypeRegistry::Register<engine::Text>();
    engine::TypeRegistry::Register<engine::RectMask2D>();
    engine::TypeRegistry::Register<engine::EventSystem>();
}
