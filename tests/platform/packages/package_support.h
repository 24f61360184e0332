#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/input.h"
#include "platform/packages/register_package_types.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/physics/physics_support.h"
#include "platform/terrain/terrain.h"
#include "platform/terrain/terrain_collider.h"

namespace gw::test {

/// Physics, terrain and the package types, with builders for ground and machines.
class PackageFixture : public PhysicsFixture {
protected:
    PackageFixture() { RegisterPackageTypes(); }
    ~PackageFixture() override { Input::Reset(); }

public:
    /// A terrain with its corner at `corner`, rising `slope` metres per metre along x and z.
    Terrain* Ground(const Vector3& corner, const Vector3& size, Vector2 slope = {}, float baseHeight = 0.0f,
                    int resolution = 129) {
        world.engine.BeginBuild();
        GameObject* go = GameObject::Create("Ground");
        go->transform()->SetPosition(corner);
        auto* terrain = go->AddComponent<Terrain>();
        terrain->heightmapResolution = resolution;
        terrain->size = size;
        terrain->slope = slope;
        terrain->baseHeight = baseHeight;
        go->AddComponent<TerrainCollider>();
        world.engine.EndBuild();
        world.engine.WakeTree(go);
        return terrain;
    }

    /// World height of the ground under (x, z).
    static float GroundAt(float x, float z) {
        return Terrain::activeTerrain->SampleHeight({x, 0, z}) + Terrain::activeTerrain->GetPosition().y;
    }

    /// A 1500 kg four-wheeled machine standing on the ground at (x, z), facing `heading` degrees.
    CarController* Machine(const std::string& name, float x, float z, float heading = 0.0f) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition({x, GroundAt(x, z) + 1.0f, z});
        go->transform()->SetRotation(Quaternion::Euler(0, heading, 0));
        Rigidbody* rb = AddBody(go, Body::Dynamic, true);
        rb->mass = 1500.0f;
        rb->angularDrag = 0.5f;
        GameObject* body = GameObject::Create("Body", go->transform());
        body->transform()->SetLocalPosition({0, 0.3f, 0});
        body->AddComponent<BoxCollider>()->size = {2.0f, 1.0f, 4.0f};
        auto* car = go->AddComponent<CarController>();
        car->wheelHeight = 0.0f;
        car->wheelRadius = 0.4f;
        car->suspensionLength = 0.5f;
        return car;
    }

    /// Runs `seconds` of frames with `key` held.
    void Hold(const std::string& key, double seconds) {
        Input::FeedKey(key, true);
        world.Simulate(seconds);
        Input::FeedKey(key, false);
        world.Step();
    }
};

}  // namespace gw::test
