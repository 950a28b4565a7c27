#include "game/ropes/BothObjRope.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"

void BothObjRope::PrepareRope() {
    CreateNode();
    // nodeList ends with the hanging body: the last link is just before it.
    if (nodeList.size() < 2) return;
    const int layer = engine::LayerMask::NameToLayer("TransparentToRope");
    if (layer < 0) return;
    if (engine::Transform* first = nodeList.front().get()) first->gameObject()->SetLayer(layer);
    if (engine::Transform* last = nodeList[nodeList.size() - 2].get()) last->gameObject()->SetLayer(layer);
}
