#pragma once

#include <cstddef>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace gw {

namespace physics_detail {
class WorldImpl;
}

/// The physics of the running engine (Bullet inside). Created on first use — a collider or body
/// being enabled, a cast — and adopted by the current Engine, which destroys it after every object.
/// Each fixed step: transforms of static colliders, triggers and kinematic bodies are read, Bullet
/// steps once, dynamic bodies write their transforms, then trigger and collision calls run.
class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The current engine's world, created and adopted when there is none yet.
    static PhysicsWorld& Get();
    /// The current engine's world, or null.
    static PhysicsWorld* Find();

    void FixedStep(float dt) override;

    /// Hands transform changes, new and changed colliders and body settings to Bullet.
    void SyncTransforms();
    Vector3 gravity() const;
    void SetGravity(const Vector3& g);

    /// Counts, for tools and benchmarks.
    struct Stats {
        std::size_t bodies = 0;
        std::size_t colliders = 0;
        std::size_t triggerOverlaps = 0;
        std::size_t exactTests = 0;  ///< trigger pair tests of the last step
        std::size_t contacts = 0;    ///< solid collider pairs touching after the last step
    };
    Stats stats() const;

    physics_detail::WorldImpl& impl() { return *m_impl; }

private:
    std::unique_ptr<physics_detail::WorldImpl> m_impl;
};

}  // namespace gw
