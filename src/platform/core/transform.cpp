/*
 * Stores each pose relative to the parent and works out world values on demand by walking up the
 * parent chain, so moving a parent moves its whole subtree with nothing to update. World setters
 * convert into the parent's space, write the local fields and stamp the change through Touch().
 * Only the transform that was written gets a new stamp; its descendants keep theirs although their
 * world pose has moved. The hierarchy is held both in m_parent and in ordered sibling lists, which
 * re-parenting changes together.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace gw {

void Transform::SetLocalPosition(const Vector3& p) {
    m_localPosition = p;
    Touch();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    m_localRotation = q.Normalized();
    Touch();
}
void Transform::SetLocalScale(const Vector3& s) {
    m_localScale = s;
    Touch();
}

Vector3 Transform::position() const {
    return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(const Vector3& p) {
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(p) : p;
    Touch();
}

Quaternion Transform::rotation() const {
    return m_parent ? (m_parent->rotation() * m_localRotation).Normalized() : m_localRotation;
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent * local, so the local part is the parent's inverse times the wanted
    // rotation; quaternion products do not commute, so the order matters.
    SetLocalRotation(m_parent ? m_parent->rotation().Inverse() * q : q);
}

Vector3 Transform::lossyScale() const {
    return m_parent ? Vector3::Scale(m_parent->lossyScale(), m_localScale) : m_localScale;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    // A Self delta is turned by the world rotation but not scaled: 2 along forward moves 2 world
    // units even at scale 5.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerAngles, Space relativeTo) {
    Quaternion turn = Quaternion::Euler(eulerAngles);
    // Multiplying on the right turns about the object's own axes; the World branch multiplies on
    // the left, which turns about the world axes.
    if (relativeTo == Space::Self)
        SetLocalRotation(m_localRotation * turn);
    else
        SetRotation(turn * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    Quaternion turn = Quaternion::AngleAxis(angle, axis);
    if (relativeTo == Space::Self)
        SetLocalRotation(m_localRotation * turn);
    else
        SetRotation(turn * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 direction = target - position();
    // The limit is squared, so a target within about 1e-6 units gives no usable direction and the
    // rotation stays as it was.
    if (direction.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.position(), worldUp);
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    // Scales, rotates, then moves; the parent repeats this on the result. With position x = 1,
    // scale 2 and no rotation, x = 3 becomes 1 + 3 * 2 = 7.
    Vector3 local = m_localPosition + m_localRotation * Vector3::Scale(m_localScale, p);
    return m_parent ? m_parent->TransformPoint(local) : local;
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    Vector3 local = m_localRotation * Vector3::Scale(m_localScale, v);
    return m_parent ? m_parent->TransformVector(local) : local;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // Undoes the steps of TransformPoint() in reverse, the outermost parent first. An axis scaled
    // to 0 has lost its coordinate and comes back as 0, not as infinity or NaN.
    Vector3 inParent = m_parent ? m_parent->InverseTransformPoint(p) : p;
    Vector3 unrotated = m_localRotation.Inverse() * (inParent - m_localPosition);
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(unrotated.x, m_localScale.x), safeDiv(unrotated.y, m_localScale.y),
            safeDiv(unrotated.z, m_localScale.z)};
}

std::vector<Transform*>& Transform::SiblingList() const {
    if (m_parent) return m_parent->m_children;
    return gameObject()->scene()->m_roots;
}

void Transform::Detach() {
    std::vector<Transform*>& list = SiblingList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == m_parent) return;
    // A cycle would make walks up the chain, such as position() or root(), run without end.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Log::Error(gameObject()->Path() + ": cannot become a child of its own descendant");
        return;
    }
    // Read before the links change, since all three depend on the old parent.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    // Must come before m_parent is assigned: SiblingList() uses it to choose the list to remove
    // from.
    Detach();
    m_parent = parent;
    Touch();
    Scene* scene = parent ? parent->gameObject()->scene() : gameObject()->scene();
    if (parent)
        parent->m_children.push_back(this);
    else
        scene->m_roots.push_back(this);
    // The subtree moves to the parent's scene.
    std::vector<Transform*> stack{this};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->m_scene = scene;
        for (Transform* c : t->m_children) stack.push_back(c);
    }
    if (keepWorldPose) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
        // Reverses lossyScale(): world scale 6 under parent scale 2 gives local 3. Under a zero
        // parent scale no local value can restore the world scale, so the world value itself is
        // stored.
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        m_localScale = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                        safeDiv(worldScale.z, parentScale.z)};
        Touch();
    }
    Engine::Get().OnParentChanged(gameObject());
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error(gameObject()->Path() + ": child index " + std::to_string(index) + " out of range");
        return nullptr;
    }
    return m_children[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view nameOrPath) const {
    std::size_t slash = nameOrPath.find('/');
    std::string_view head = nameOrPath.substr(0, slash);
    for (Transform* child : m_children) {
        if (!child->gameObject()->IsAlive() || child->gameObject()->name != head) continue;
        if (slash == std::string_view::npos) return child;
        // Several children may share a name: try each until the rest of the path matches.
        if (Transform* found = child->Find(nameOrPath.substr(slash + 1))) return found;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>& list = SiblingList();
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    std::vector<Transform*>& list = SiblingList();
    // The index counts the list without this transform: in A, B, C, moving A to 1 gives B, A, C.
    // The clamp turns the too-large index from SetAsLastSibling() into last place.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(SiblingList().size()));
}

// The walk starts at this transform, so it counts as a child of itself; a null ancestor gives
// false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent) {
        if (t == ancestor) return true;
    }
    return false;
}

}  // namespace gw
