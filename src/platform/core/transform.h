#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace gw {

enum class Space { World, Self };

/// Position, rotation and scale of an object, relative to its parent; parent and ordered children.
class Transform : public Component {
public:
    Vector3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vector3& p);
    Quaternion localRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& s);
    /// Local Euler angles, each read back in [0, 360).
    Vector3 localEulerAngles() const { return m_localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    /// World scale, ignoring shear.
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerAngles, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    /// Turns so that forward points at `target` (up as close to `worldUp` as possible).
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up());

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 InverseTransformDirection(const Vector3& d) const { return rotation().Inverse() * d; }

    Transform* parent() const { return m_parent; }
    /// Re-parents (null = scene root). With keepWorldPose the world pose stays as it was.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const;
    /// A child by name, or a descendant by relative path "A/B/C". Inactive ones included.
    Transform* Find(std::string_view nameOrPath) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;
    /// The children in order (later siblings draw on top in UI).
    const std::vector<Transform*>& children() const { return m_children; }

    /// The value of changeCount() at this transform's latest change of local pose, scale or parent
    /// (0: never changed). Systems that mirror transforms skip the ones that did not change.
    std::uint64_t changeStamp() const { return m_changeStamp; }
    /// How many transform changes the process has made.
    static std::uint64_t changeCount() { return s_changeCount; }

private:
    friend class Engine;
    friend class GameObject;
    /// Sibling list this transform lives in: its parent's children or its scene's roots.
    std::vector<Transform*>& SiblingList() const;
    void Detach();

    Vector3 m_localPosition{};
    Quaternion m_localRotation{};
    Vector3 m_localScale{1, 1, 1};
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    std::uint64_t m_changeStamp = 0;
    static inline std::uint64_t s_changeCount = 0;

    void Touch() { m_changeStamp = ++s_changeCount; }
};

}  // namespace gw
