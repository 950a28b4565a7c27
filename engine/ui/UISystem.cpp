/*
 * Runs the UI each frame: it lays out canvases, gathers visible graphics, draws them and sends
 * pointer events. Components register themselves in shared lists while enabled. Layout sizes the
 * rectangles and then calls Collect, which flattens the canvas trees into entries_ in back to
 * front order. Submit reads that list forwards to draw, and Raycast rebuilds it and reads it
 * backwards to find the topmost hit. ProcessPointer turns mouse state into hover, press, drag and
 * click calls on the hit object.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Shadow.h"

namespace engine {
namespace {

struct State {
    // Starts at a value meant to differ from the runtime's generation, so the first Get()
    // registers the system.
    uint64_t generation = ~0ull;
    std::vector<Canvas*> canvases;
    std::vector<EventSystem*> eventSystems;
    std::vector<LayoutGroup*> layoutGroups;
    std::vector<SafeArea*> safeAreas;
};

State& S() {
    static State s;
    return s;
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not overlap give an empty one rather than a negative size: 0 to 10 with
    // 20 to 30 becomes 20 to 20.
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Overlay first-class order: camera canvases (by camera depth) under overlay ones.
float CanvasLayerKey(const Canvas* c) {
    // Lower keys are drawn first. Camera depths 0 and 1 give -1000000 and -999999, both under the
    // 0 of overlay canvases. A camera canvas with no camera set also gets 0, and DrawnWith treats
    // it as an overlay.
    if (c->renderMode == RenderMode::ScreenSpaceCamera)
        if (const Camera* cam = c->worldCamera.get()) return cam->depth() - 1e6f;
    return 0.0f;
}

bool DrawnWith(const Canvas* c, const Camera* camera) {
    const Camera* cam = c->renderMode == RenderMode::ScreenSpaceCamera ? c->worldCamera.get() : nullptr;
    // World space canvases are never drawn by Submit, whichever camera it is given.
    if (c->renderMode == RenderMode::WorldSpace) return false;
    return cam == camera;
}

}  // namespace

UISystem& UISystem::Get() {
    static UISystem instance;
    State& s = S();
    // A new runtime generation needs the system added again. Press, pointer and hover state is
    // reset with it, so nothing carries over from the earlier run.
    if (s.generation != Runtime::Generation()) {
        s.generation = Runtime::Generation();
        Runtime::Get().AddSystem(&instance);
        instance.pressed_ = false;
        instance.pointer_ = PointerEventData{};
        instance.hovered_.clear();
    }
    // Drawing and layout run from the render step, so it must be there too.
    RenderSystem::Get();
    RenderSystem::SetCanvasLayer(&instance);
    return instance;
}

void UISystem::AddCanvas(Canvas* c) {
    State& s = S();
    // Adding twice has no effect. The list keeps the order of registration, which decides between
    // root canvases that otherwise sort equal.
    if (std::find(s.canvases.begin(), s.canvases.end(), c) == s.canvases.end()) s.canvases.push_back(c);
}
// The remove calls reach the lists through S() and not Get(), so disabling a component does not
// register the system with the runtime.
void UISystem::RemoveCanvas(Canvas* c) { std::erase(S().canvases, c); }
void UISystem::AddEventSystem(EventSystem* e) {
    State& s = S();
    if (std::find(s.eventSystems.begin(), s.eventSystems.end(), e) == s.eventSystems.end()) s.eventSystems.push_back(e);
}
void UISystem::RemoveEventSystem(EventSystem* e) { std::erase(S().eventSystems, e); }
EventSystem* UISystem::currentEventSystem() {
    const State& s = S();
    // The event system enabled first is current; when it is removed, the next in the list takes
    // over.
    return s.eventSystems.empty() ? nullptr : s.eventSystems.front();
}
void UISystem::AddLayoutGroup(LayoutGroup* g) {
    State& s = S();
    if (std::find(s.layoutGroups.begin(), s.layoutGroups.end(), g) == s.layoutGroups.end()) s.layoutGroups.push_back(g);
}
void UISystem::RemoveLayoutGroup(LayoutGroup* g) { std::erase(S().layoutGroups, g); }
void UISystem::AddSafeArea(SafeArea* a) {
    State& s = S();
    if (std::find(s.safeAreas.begin(), s.safeAreas.end(), a) == s.safeAreas.end()) s.safeAreas.push_back(a);
}
void UISystem::RemoveSafeArea(SafeArea* a) { std::erase(S().safeAreas, a); }

// Walks from the object up to the root. An enabled group that is not interactable blocks at once,
// while an interactable one with ignoreParentGroups ends the walk, so blocking groups further up
// no longer count. A null object is allowed.
bool UISystem::GroupsAllowInteraction(const GameObject* go) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            if (!c->IsKind(ComponentKind::CanvasGroup)) continue;
            if (auto* g = static_cast<const CanvasGroup*>(c.get()); g->isActiveAndEnabled()) {
                if (!g->interactable) return false;
                if (g->ignoreParentGroups) return true;
            }
        }
    }
    return true;
}

void UISystem::Layout() {
    State& s = S();
    // The order matters: canvases size themselves to the screen, safe areas then move anchors
    // inside them, and layout groups arrange children in the resulting rectangles. Looping by
    // index stays valid if a call appends to the list, where an iterator might not.
    for (size_t i = 0; i < s.canvases.size(); ++i) s.canvases[i]->UpdateLayout();
    for (size_t i = 0; i < s.safeAreas.size(); ++i) s.safeAreas[i]->Refresh();
    for (size_t i = 0; i < s.layoutGroups.size(); ++i) s.layoutGroups[i]->ArrangeChildren();
    Collect();
}

// Visits a parent before its children, so children draw over it and later siblings over earlier
// ones. Alpha, blocking and clip are passed by value: what an object changes reaches its own
// subtree and not its siblings.
void UISystem::Walk(Transform* t, Canvas* root, float alpha, bool blocks, bool clipped, Rect clip) {
    GameObject* go = t->gameObject();
    // An inactive object hides its whole subtree.
    if (!go->activeInHierarchy()) return;
    Graphic* graphic = nullptr;
    for (const auto& c : go->components()) {
        Component* comp = c.get();
        if (comp->IsKind(ComponentKind::CanvasGroup)) {
            auto* g = static_cast<CanvasGroup*>(comp);
            if (!g->isActiveAndEnabled()) continue;
            // Nested groups multiply: 0.5 inside 0.5 gives 0.25. A group that ignores its parents
            // starts again from its own value, here 0.5.
            if (g->ignoreParentGroups) {
                alpha = g->alpha();
                blocks = g->blocksRaycasts;
            } else {
                alpha *= g->alpha();
                blocks = blocks && g->blocksRaycasts;
            }
        } else if (comp->IsKind(ComponentKind::RectMask2D)) {
            if (!static_cast<RectMask2D*>(comp)->isActiveAndEnabled()) continue;
            if (t->IsKind(ComponentKind::RectTransform)) {
                auto* rt = static_cast<RectTransform*>(t);
                Vector3 k[4];
                rt->GetWorldCorners(k);
                // The clip is the upright box around the four world corners, so a rotated mask
                // clips to its bounding box. Nested masks narrow the clip further.
                Rect r = Rect::MinMaxRect(std::min({k[0].x, k[1].x, k[2].x, k[3].x}), std::min({k[0].y, k[1].y, k[2].y, k[3].y}),
                                          std::max({k[0].x, k[1].x, k[2].x, k[3].x}), std::max({k[0].y, k[1].y, k[2].y, k[3].y}));
                clip = clipped ? Intersect(clip, r) : r;
                clipped = true;
            }
        } else if (comp->IsKind(ComponentKind::Graphic) && !graphic) {
            // Only the first graphic among the components is taken, even if it is disabled.
            graphic = static_cast<Graphic*>(comp);
        }
    }
    // Added after the component loop, so a group or mask on the same object applies to its graphic
    // whatever the component order.
    if (graphic && graphic->isActiveAndEnabled()) entries_.push_back({graphic, root, alpha, blocks, clipped, clip});
    for (Transform* child : t->children()) Walk(child, root, alpha, blocks, clipped, clip);
}

const std::vector<UISystem::Entry>& UISystem::Collect() {
    State& s = S();
    // clear() keeps the capacity, so repeated collecting mostly reuses the same memory.
    entries_.clear();
    roots_.clear();
    for (Canvas* c : s.canvases)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots_.push_back(c);
    // A handful of roots: an insertion sort keeps equal ones in order, as
    // std::stable_sort would, without the buffer it takes from the heap every call.
    const auto before = [](const Canvas* a, const Canvas* b) {
        const float ka = CanvasLayerKey(a), kb = CanvasLayerKey(b);
        if (ka != kb) return ka < kb;
        return a->sortingOrder < b->sortingOrder;
    };
    // Only a strictly smaller element moves forward, which is what keeps equal ones in order.
    for (size_t i = 1; i < roots_.size(); ++i)
        for (size_t j = i; j > 0 && before(roots_[j], roots_[j - 1]); --j) std::swap(roots_[j], roots_[j - 1]);
    for (Canvas* root : roots_) Walk(root->transform(), root, 1.0f, true, false, Rect());
    return entries_;
}

Graphic* UISystem::Raycast(const Vector2& p, std::vector<Graphic*>* all) {
    // Collected afresh, so the hit reflects objects moved, added or switched off since the last
    // layout. This also replaces the list that Submit reads.
    Collect();
    Graphic* top = nullptr;
    // The last entry is drawn on top, so the search runs from the end. Without a list to fill it
    // stops at the first hit; with one it goes on, topmost first.
    for (size_t i = entries_.size(); i-- > 0;) {
        const Entry& e = entries_[i];
        if (e.root->renderMode == RenderMode::WorldSpace) continue;
        if (!e.graphic->raycastTarget() || !e.blocksRaycasts) continue;
        if (e.clipped && !(p.x >= e.clip.xMin() && p.x <= e.clip.xMax() && p.y >= e.clip.yMin() && p.y <= e.clip.yMax()))
            continue;
        const RectTransform* rt = e.graphic->rectTransform();
        if (!rt || !rt->ContainsWorldPoint(p) || !e.graphic->IsRaycastLocationValid(p)) continue;
        if (!top) top = e.graphic;
        if (!all) break;
        all->push_back(e.graphic);
    }
    return top;
}

// Appends the graphics belonging to one camera, or to the overlay when the camera is null, to the
// frame. Each mesh is moved to world space here, so graphics of different objects can share a draw
// call.
void UISystem::Submit(const Camera* camera, FrameData& frame) {
    int lastDraw = -1;
    for (const Entry& e : entries_) {
        if (!DrawnWith(e.root, camera)) continue;
        Graphic* g = e.graphic;
        // Entries date from the last Collect, so the graphic may have been switched off since.
        if (!g->gameObject() || !g->isActiveAndEnabled()) continue;
        mesh_.Clear();
        g->PopulateMesh(mesh_);
        if (mesh_.indices.empty()) continue;
        const Matrix4x4& m = g->transform()->localToWorldMatrix();
        // Both sizes are kept so that a graphic that turns out invisible can be taken out of the
        // frame again.
        const uint32_t baseIndex = static_cast<uint32_t>(frame.indices.size());
        const size_t baseVertex = frame.vertices.size();
        uint32_t opaqueness = 0;  // the largest alpha emitted
        const Color tint = g->tint();
        const bool tinted = tint != Color::white;
        // Writes one copy of the mesh, shifted in local space before the matrix is applied. With a
        // recolor the copy takes that colour; the tint applies only to the graphic's own quads.
        auto emit = [&](const Vector2& offset, const Color* recolor, bool graphicAlpha) {
            const uint32_t first = frame.AddVertices(static_cast<uint32_t>(mesh_.vertices.size()));
            for (size_t i = 0; i < mesh_.vertices.size(); ++i) {
                Vertex v = mesh_.vertices[i];
                if (tinted && !recolor) {
                    const float r = static_cast<float>(v.color & 0xFF) / 255.0f * tint.r;
                    const float gr = static_cast<float>((v.color >> 8) & 0xFF) / 255.0f * tint.g;
                    const float b = static_cast<float>((v.color >> 16) & 0xFF) / 255.0f * tint.b;
                    const float al = static_cast<float>(v.color >> 24) / 255.0f * tint.a;
                    v.color = PackColor({r, gr, b, al});
                }
                v.position = m.MultiplyPoint3x4(v.position + Vector3(offset.x, offset.y, 0));
                uint32_t a = v.color >> 24;
                uint32_t rgb = v.color & 0x00FFFFFFu;
                if (recolor) {
                    const uint32_t packed = PackColor(*recolor);
                    rgb = packed & 0x00FFFFFFu;
                    // Multiplies two alphas in 0 to 255 with rounding: 200 and 128 give 25727 /
                    // 255 = 100. A group alpha of 0.5 then makes it 50.
                    a = graphicAlpha ? (a * (packed >> 24) + 127) / 255 : (packed >> 24);
                }
                a = static_cast<uint32_t>(static_cast<float>(a) * e.alpha + 0.5f);
                v.color = rgb | (std::min(a, 255u) << 24);
                opaqueness = std::max(opaqueness, a);
                frame.vertices[first + i] = v;
            }
            // Mesh indices count from 0, so each copy shifts them by its first vertex in the
            // frame.
            for (uint32_t idx : mesh_.indices) frame.indices.push_back(first + idx);
        };
        // Effect copies are written before the graphic itself, so they lie behind it.
        for (const auto& c : g->gameObject()->components()) {
            if (!c->IsKind(ComponentKind::Shadow)) continue;
            if (auto* sh = static_cast<Shadow*>(c.get()); sh->isActiveAndEnabled())
                for (int k = 0; k < sh->CopyCount(); ++k) emit(sh->CopyOffset(k), &sh->effectColor, sh->useGraphicAlpha);
        }
        emit(Vector2::zero, nullptr, true);
        // A wholly transparent graphic (a faded-out panel) changes no pixel;
        // drawing it would still blend every pixel it covers.
        if (opaqueness == 0) {
            // Cutting the arrays back also keeps the index range unbroken, so the next graphic can
            // still join the previous draw call.
            frame.indices.resize(baseIndex);
            frame.vertices.resize(baseVertex);
            continue;
        }
        const uint32_t count = static_cast<uint32_t>(frame.indices.size()) - baseIndex;
        const Texture* tex = g->mainTexture();
        if (!tex) tex = Texture2D::whiteTexture();
        const Material* mat = g->material() ? g->material() : Material::defaultUnlit();
        // Only the latest draw call is tried, which keeps the drawing order. It must match in
        // texture, material and clip and end where this range begins: indices 0 to 5 followed by a
        // range starting at 6 become one call of 12 or more.
        if (lastDraw >= 0) {
            DrawCall& prev = frame.draws[static_cast<size_t>(lastDraw)];
            if (prev.texture == tex && prev.material == mat && prev.useScissor == e.clipped &&
                (!e.clipped || prev.scissor == e.clip) && prev.firstIndex + prev.indexCount == baseIndex) {
                prev.indexCount += count;
                continue;
            }
        }
        DrawCall& call = frame.draws.emplace_back();
        call.firstIndex = baseIndex;
        call.indexCount = count;
        call.texture = tex;
        call.material = mat;
        call.screenSpace = true;
        call.castShadows = false;
        call.receiveShadows = false;
        call.queue = 4000;
        call.useScissor = e.clipped;
        call.scissor = e.clip;
        // Kept as an index because emplace_back may move the draw calls in memory.
        lastDraw = static_cast<int>(frame.draws.size() - 1);
    }
}

// The hovered set is the hit object and all its ancestors. Moving between two buttons in one panel
// exits the first and enters the second, while the panel, present in both chains, hears nothing. A
// null hit exits everything.
void UISystem::UpdateHover(GameObject* hit) {
    chain_.clear();
    for (GameObject* g = hit; g;) {
        chain_.push_back(g);
        Transform* p = g->transform()->parent();
        g = p ? p->gameObject() : nullptr;
    }
    // Exit what is no longer under the pointer, then enter what is new.
    for (size_t i = hovered_.size(); i-- > 0;) {
        GameObject* old = hovered_[i].get();
        if (!old || std::find(chain_.begin(), chain_.end(), old) != chain_.end()) continue;
        EventSystem::Execute<IPointerExitHandler>(old, "OnPointerExit", [&](IPointerExitHandler& h) { h.OnPointerExit(pointer_); });
    }
    for (size_t i = chain_.size(); i-- > 0;) {
        GameObject* now = chain_[i];
        bool was = false;
        for (const auto& r : hovered_) was |= r.get() == now;
        if (!was)
            EventSystem::Execute<IPointerEnterHandler>(now, "OnPointerEnter", [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer_); });
    }
    hovered_.clear();
    // Held as references rather than plain pointers, as the objects must last until the next
    // pointer update; one that reads as null is skipped above.
    for (GameObject* g : chain_) hovered_.emplace_back(g);
    pointer_.pointerEnter.Reset(hit);
}

void UISystem::BeginFrame() {
    // Without an enabled event system the UI gets no pointer events.
    if (!currentEventSystem()) return;
    ProcessPointer();
}

void UISystem::ProcessPointer() {
    const Vector2 pos = Input::mousePosition();
    const bool down = Input::GetMouseButtonDown(0);
    const bool held = Input::GetMouseButton(0);
    const bool up = Input::GetMouseButtonUp(0);
    // A cancelled touch still delivers pointer up and end of drag, but it can neither start a drag
    // nor click.
    const bool canceled = up && Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Canceled;
    const bool moved = pos != lastPosition_;
    // A still pointer with no button activity is skipped, so hover is not updated when the UI
    // moves beneath it.
    if (!down && !up && !held && !moved && !pressed_) return;

    pointer_.used = false;
    pointer_.delta = pos - lastPosition_;
    pointer_.position = pos;
    lastPosition_ = pos;
    Graphic* hitGraphic = Raycast(pos);
    GameObject* hit = hitGraphic ? hitGraphic->gameObject() : nullptr;
    pointer_.pointerCurrentRaycast.Reset(hit);
    UpdateHover(hit);

    if (down) {
        pressed_ = true;
        pointer_.pressPosition = pos;
        // The jump to the press position, as with a new touch, must not count as movement.
        pointer_.delta = Vector2::zero;
        pointer_.eligibleForClick = true;
        pointer_.dragging = false;
        pointer_.rawPointerPress.Reset(hit);
        GameObject* downHandler = EventSystem::GetEventHandler<IPointerDownHandler>(hit);
        EventSystem::Execute<IPointerDownHandler>(downHandler, "OnPointerDown",
                                                  [&](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
        // The object that took the press gets the later pointer up. If nothing handles pointer
        // down, the click handler stands in, so objects that handle only clicks still work.
        pointer_.pointerPress.Reset(downHandler ? downHandler : EventSystem::GetEventHandler<IPointerClickHandler>(hit));
        // Chosen at the press, so the drag stays with this object when the pointer leaves it.
        pointer_.pointerDrag.Reset(EventSystem::GetEventHandler<IDragHandler>(hit));
    }

    // Skipped in the frame of the press. A press and release within one frame goes straight to the
    // release below and can still click.
    if (pressed_ && (held || up) && !down) {
        GameObject* drag = pointer_.pointerDrag.get();
        const EventSystem* es = currentEventSystem();
        const float threshold = es ? static_cast<float>(es->pixelDragThreshold) : 10.0f;
        const Vector2 travel = pos - pointer_.pressPosition;
        // Squared lengths avoid a root: with a threshold of 10, a travel of (6, 8) gives 100 and
        // starts the drag.
        if (drag && !pointer_.dragging && travel.x * travel.x + travel.y * travel.y >= threshold * threshold && !canceled) {
            EventSystem::Execute<IBeginDragHandler>(drag, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); });
            pointer_.dragging = true;
            // A drag takes the press from anything else: no click follows.
            GameObject* press = pointer_.pointerPress.get();
            if (press && press != drag) {
                EventSystem::Execute<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
                // Cleared so the release does not send a second pointer up. An object that handles
                // both press and drag keeps its press until release, but loses the click too.
                pointer_.pointerPress.Reset();
            }
            pointer_.eligibleForClick = false;
        }
        // The first OnDrag comes in the same frame as OnBeginDrag and carries that frame's delta,
        // not the whole travel since the press.
        if (pointer_.dragging && (pointer_.delta.x != 0.0f || pointer_.delta.y != 0.0f) && pointer_.pointerDrag)
            EventSystem::Execute<IDragHandler>(pointer_.pointerDrag.get(), "OnDrag", [&](IDragHandler& h) { h.OnDrag(pointer_); });
    }

    if (up && pressed_) {
        GameObject* press = pointer_.pointerPress.get();
        EventSystem::Execute<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
        // A click needs the handler under the pointer at release to be the object that was
        // pressed, so sliding off before letting go cancels it.
        GameObject* clickHandler = EventSystem::GetEventHandler<IPointerClickHandler>(hit);
        if (press && press == clickHandler && pointer_.eligibleForClick && !canceled)
            EventSystem::Execute<IPointerClickHandler>(press, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
        if (pointer_.dragging && pointer_.pointerDrag)
            EventSystem::Execute<IEndDragHandler>(pointer_.pointerDrag.get(), "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
        // Cleared after the handlers, which may still read the press and drag objects from the
        // event data.
        pressed_ = false;
        pointer_.dragging = false;
        pointer_.eligibleForClick = false;
        pointer_.pointerPress.Reset();
        pointer_.rawPointerPress.Reset();
        pointer_.pointerDrag.Reset();
    }
}

EventSystem::EventSystem() { SetFrameHooks(0); }

EventSystem* EventSystem::current() { return UISystem::currentEventSystem(); }

// Get() also registers the UI system with the runtime, which BeginFrame needs to be called.
void EventSystem::OnEnable() { UISystem::Get().AddEventSystem(this); }
void EventSystem::OnDisable() { UISystem::RemoveEventSystem(this); }

Graphic* EventSystem::RaycastTop(const Vector2& p) { return UISystem::Get().Raycast(p); }

void EventSystem::RaycastAll(const Vector2& p, std::vector<Graphic*>& hits) {
    // Raycast only appends, so earlier hits are removed first.
    hits.clear();
    UISystem::Get().Raycast(p, &hits);
}

// Casts anew on every call instead of reading the hover state, so it walks the canvases each time.
bool EventSystem::IsPointerOverGameObject() { return RaycastTop(Input::mousePosition()) != nullptr; }

void EventSystem::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("pixelDragThreshold", pixelDragThreshold);
}

}  // namespace engine
