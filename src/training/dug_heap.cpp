#include "training/dug_heap.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "training/digging.h"

namespace gw {

float DugHeap::Left() const {
    const Transform* heap = transform()->parent();
    if (!heap || fullScaleX <= 0.0f) return 0.0f;
    return std::clamp(heap->localScale().x / fullScaleX, 0.0f, 1.0f);
}

void DugHeap::Start() {
    Follow();
}

void DugHeap::Update() {
    Follow();
}

void DugHeap::Scooped() {
    if (!shrinkOnScoop || !transform()->parent()) return;
    Digging::TakeScoop(transform()->parent());
    Follow();
}

void DugHeap::ResetLesson() {
    Transform* heap = transform()->parent();
    if (!heap) return;
    Vector3 scale = heap->localScale();
    scale.x = fullScaleX;
    heap->SetLocalScale(scale);
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    Follow();
}

void DugHeap::Follow() {
    Transform* heap = transform()->parent();
    if (!heap) return;
    left = Left();
    if (left <= 0.0f) {
        // Dug out. Hidden rather than drawn at zero width: a mesh with no width has no sound normals.
        gameObject()->SetActive(false);
        return;
    }
    // Every scoop takes the same volume: the pile's size goes with the cube root of what is left.
    float size = std::cbrt(left);
    Vector3 heapScale = heap->localScale();
    auto local = [&](float want, float parent) { return parent != 0.0f ? want * size / parent : want; };
    Vector3 scale{local(pileScale.x, heapScale.x), local(pileScale.y, heapScale.y),
                  local(pileScale.z, heapScale.z)};
    if (scale != transform()->localScale()) transform()->SetLocalScale(scale);
}

}  // namespace gw
