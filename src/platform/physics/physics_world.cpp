/*
 * Ties the physics to the engine's life: the world is an engine system, found or created through
 * the current engine, and the simulation itself sits behind m_impl, to which the other methods
 * forward.
 */
#include "platform/physics/physics_world.h"

#include "platform/physics/detail/world_impl.h"

namespace gw {

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<physics_detail::WorldImpl>()) {}

// Defined here because unique_ptr needs the complete WorldImpl to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() {
    Engine& engine = Engine::Get();
    if (auto* world = engine.GetSystem<PhysicsWorld>()) return *world;
    return *engine.AdoptSystem(std::make_unique<PhysicsWorld>());
}

PhysicsWorld* PhysicsWorld::Find() {
    Engine* engine = Engine::Current();
    // Tolerates having no engine at all, so callers must check for null.
    return engine ? engine->GetSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::FixedStep(float dt) {
    m_impl->Step(dt);
}

void PhysicsWorld::SyncTransforms() {
    m_impl->Sync(physics_detail::WorldImpl::SyncMode::QueryAll);
}

Vector3 PhysicsWorld::gravity() const {
    return m_impl->gravity();
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    m_impl->SetGravity(g);
}

PhysicsWorld::Stats PhysicsWorld::stats() const {
    return m_impl->stats();
}

}  // namespace gw
