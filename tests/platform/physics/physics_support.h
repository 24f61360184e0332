/*
 * Supplies the shared fixture for physics tests: it registers the component types, owns the
 * TestWorld and builds boxes that log their own contacts. A test creates objects with Box or
 * AddBody, advances the world, then reads positions directly or callbacks through LogOf. The log
 * only grows, so counts cover the object's whole life and not just the latest step.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/register_physics_types.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/terrain/register_terrain_types.h"
#include "support/test_world.h"

namespace gw::test {

/// Records the trigger and collision calls its object receives.
class ContactLog : public Behaviour {
public:
    struct Entry {
        std::string kind;  ///< "enter", "stay", "exit", "collision"
        // Not owned. The log compares this pointer but does not follow it, and an entry stays
        // after its collider is destroyed.
        Collider* other = nullptr;
        float time = 0.0f;  ///< Time::fixedTime of the step
    };
    std::vector<Entry> entries;
    Collision lastCollision;

    void OnTriggerEnter(Collider& other) override { Add("enter", other); }
    void OnTriggerStay(Collider& other) override { Add("stay", other); }
    void OnTriggerExit(Collider& other) override { Add("exit", other); }
    void OnCollisionEnter(Collision& c) override {
        // Each new collision overwrites this copy, so it describes the latest one. Earlier ones
        // survive only as entries.
        lastCollision = c;
        Add("collision", *c.collider);
    }

    int Count(const std::string& kind) const {
        int n = 0;
        // The comparison adds 1 or 0.
        for (const Entry& e : entries) n += e.kind == kind;
        return n;
    }
    int Count(const std::string& kind, const Collider* other) const {
        int n = 0;
        for (const Entry& e : entries) n += e.kind == kind && e.other == other;
        return n;
    }
    // Returns null if nothing matches. The pointer leads into the vector, so a later callback that
    // adds an entry can invalidate it.
    const Entry* First(const std::string& kind) const {
        for (const Entry& e : entries) {
            if (e.kind == kind) return &e;
        }
        return nullptr;
    }

private:
    void Add(const char* kind, Collider& other) { entries.push_back({kind, &other, Time::fixedTime}); }
};

// None gives a collider without a Rigidbody of its own. Under a parent that has one, it belongs to
// that parent's body.
enum class Body { None, Dynamic, Kinematic };

/// A TestWorld with the physics and terrain types registered, and builders for test objects.
class PhysicsFixture : public ::testing::Test {
protected:
    // Runs after the world member is constructed, but before the test body adds its first
    // component.
    PhysicsFixture() {
        RegisterPhysicsTypes();
        RegisterTerrainTypes();
    }

public:
    /// A box object (with a ContactLog); gravity is off for bodies unless `gravity`.
    GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size, Body body = Body::None,
                    bool trigger = false, Transform* parent = nullptr, bool gravity = false) {
        GameObject* go = GameObject::Create(name, parent);
        // Set after parenting and in world space, so a parent's position or scale does not shift
        // the box away from the given point.
        go->transform()->SetPosition(position);
        if (body != Body::None) AddBody(go, body, gravity);
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        go->AddComponent<ContactLog>();
        return go;
    }

    static Rigidbody* AddBody(GameObject* go, Body body, bool gravity = false) {
        auto* rb = go->AddComponent<Rigidbody>();
        rb->isKinematic = body == Body::Kinematic;
        rb->useGravity = gravity;
        return rb;
    }

    // The object must carry a ContactLog, as those from Box do; the result is dereferenced without
    // a check.
    static ContactLog& LogOf(GameObject* go) { return *go->GetComponent<ContactLog>(); }

    /// Runs frames of 1/60 s until `steps` more fixed steps have run.
    void FixedSteps(int steps) {
        // Stopping 1e-4 s early keeps rounding in the summed time from costing an extra step. With
        // zero steps the target already lies in the past and no frame runs.
        float until = Time::fixedTime + static_cast<float>(steps) * Time::fixedDeltaTime - 1e-4f;
        while (Time::fixedTime < until) world.Step();
    }

    TestWorld world;
};

}  // namespace gw::test
