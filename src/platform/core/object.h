#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/math.h"

namespace gw {

class Object;
class GameObject;
class Transform;

/// Shared liveness record of an object: `object` is cleared the moment the object is destroyed, so
/// every Ref to it reads null from then on.
struct ObjectToken {
    Object* object = nullptr;
};

/// Base of everything that lives in a scene: game objects and their components.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Unique per process, never reused.
    std::uint64_t GetInstanceID() const { return m_id; }
    /// False once destroyed (the memory may still be there until the end of the frame).
    bool IsAlive() const { return m_token->object != nullptr; }
    const std::shared_ptr<ObjectToken>& Token() const { return m_token; }

    /// Destroys a game object (with its children) or a component at the end of this frame, or after
    /// `delay` seconds of scaled time.
    static void Destroy(Object* object, float delay = 0.0f);
    /// Destroys at once: OnDisable and OnDestroy run before this returns.
    static void DestroyImmediate(Object* object);
    /// Deep copy of `original` with its components and children. Refs inside the copied tree point
    /// to the copies; refs to outside objects are kept. The copy is active if the original is.
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
    /// As above, placed at a world pose.
    static GameObject* Instantiate(const GameObject* original, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent = nullptr);
    /// Keeps a root object (and its subtree) alive across scene changes.
    static void DontDestroyOnLoad(GameObject* object);

protected:
    /// Clears the liveness token; called once by the engine when the object is destroyed.
    void MarkDestroyed() { m_token->object = nullptr; }

private:
    friend class Engine;
    std::shared_ptr<ObjectToken> m_token;
    std::uint64_t m_id;
};

}  // namespace gw
