/*
 * Instantiates effect prefabs from the test assets on machines or bare objects, steps the
 * simulated world, and checks the results through particle counts, emission rates and light
 * intensities. Machines are driven by fed keys and by starting and stopping their engines; the
 * effects are then read back through their components. State carries over within a test: a later
 * stretch of simulation starts with the speed, keys and living particles the earlier one left, so
 * the order of the stretches matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/io/file_scene_source.h"
#include "platform/packages/package_support.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "worksite/effects/beacon.h"
#include "worksite/effects/explosion.h"
#include "worksite/effects/falling_material.h"
#include "worksite/effects/register_types.h"

namespace gw::test {
namespace {

/// The effect prefabs as machine and prop makers drop them in, on real machines and ground.
class MachineEffects : public PackageFixture {
protected:
    // Runs before the test body, so the effect types are registered by the time the first prefab
    // is instantiated.
    MachineEffects() { RegisterWorksiteEffectTypes(); }

    // Gives null when the prefab can't be made, so callers assert on the result before using it.
    // The check in here is an EXPECT because gtest's ASSERT macros can't be used in a function
    // that returns a value.
    ParticleEffect* Drop(const std::string& prefab, Transform* parent, const Vector3& local) {
        GameObject* go = prefabs.InstantiatePrefab(prefab, parent);
        EXPECT_NE(go, nullptr) << prefab;
        if (!go) return nullptr;
        go->transform()->SetLocalPosition(local);
        return go->GetComponent<ParticleEffect>();
    }

    FileSceneSource prefabs{GW_TEST_ASSETS_DIR};
};

TEST_F(MachineEffects, DustRisesOnlyWhileTheMachineMovesAndMoreTheFasterItGoes) {
    Ground({-100, 0, -100}, {200, 10, 200});
    CarController* car = Machine("Dozer", 0, -60);
    car->maxSpeed = 40.0f;
    ParticleEffect* left = Drop("DustEffect", car->transform(), {-1, -0.4f, -2});
    ParticleEffect* right = Drop("DustEffect", car->transform(), {1, -0.4f, -2});
    ASSERT_TRUE(left && right);
    car->StartEngine();
    world.Simulate(2.0);  // idling at rest
    EXPECT_EQ(left->particleCount() + right->particleCount(), 0);

    // The key stays down through both stretches below, so the rate after 1 s and the rate after 4
    // s come from one continuous run.
    Input::FeedKey("w", true);
    world.Simulate(1.0);
    const float slowRate = left->rate;
    const float slowSpeed = car->speed;
    world.Simulate(3.0);
    // Shows that the machine really gained speed; without that, the comparison of rates below
    // would prove nothing about speed.
    EXPECT_GT(car->speed, slowSpeed + 5.0f);
    EXPECT_GT(left->rate, slowRate);
    EXPECT_GT(left->particleCount(), 10);
    EXPECT_LE(left->particleCount(), left->maxParticles);
    EXPECT_LE(right->particleCount(), right->maxParticles);
    // Left behind the machine, not carried along with it.
    std::vector<ParticleSample> samples;
    left->Sample(samples);
    float behind = 0.0f;
    for (const ParticleSample& p : samples)
        behind = std::max(behind, car->transform()->position().z - p.position.z);
    // The emitter sits 2 m behind the machine's origin, so dust carried along would stay near 2 m.
    // More than 5 m means it was left where it rose.
    EXPECT_GT(behind, 5.0f);

    Input::FeedKey("w", false);
    car->StopEngine();  // the parking brake stops it
    // Long enough both for the machine to stop and for the dust already in the air to die out.
    world.Simulate(4.0);
    EXPECT_LT(car->speed, 0.5f);
    EXPECT_EQ(left->particleCount() + right->particleCount(), 0);

    // On a paved road no dust rises.
    TerrainData* data = Terrain::activeTerrain->terrainData.get();
    const int n = data->heightmapResolution();
    data->PaintLayer(0, 0, n, n, TerrainLayer::Asphalt, 1.0f);
    car->StartEngine();
    Hold("w", 3.0);
    // A standing machine raises no dust either, so the zero count below only means something if it
    // is driving.
    EXPECT_GT(car->speed, 10.0f);
    EXPECT_EQ(left->particleCount() + right->particleCount(), 0);
}

TEST_F(MachineEffects, ExhaustSmokesWhileTheEngineRunsAndHarderAtFullThrottle) {
    Ground({-100, 0, -100}, {200, 10, 200});
    CarController* car = Machine("Truck", 0, -60);
    ParticleEffect* smoke = Drop("ExhaustSmoke", car->transform(), {0.8f, 1.5f, -1});
    ASSERT_TRUE(smoke);
    world.Simulate(3.0);
    EXPECT_EQ(smoke->particleCount(), 0);
    car->StartEngine();
    world.Simulate(3.0);
    // Baseline for the throttle check: with 6 particles at idle, full throttle must show at least
    // 13.
    const int idling = smoke->particleCount();
    EXPECT_GT(idling, 5);
    Input::FeedKey("w", true);
    world.Simulate(2.5);
    EXPECT_GT(smoke->particleCount(), idling * 2);
    EXPECT_LE(smoke->particleCount(), smoke->maxParticles);
    Input::FeedKey("w", false);
    car->StopEngine();
    world.Simulate(3.0);
    EXPECT_EQ(smoke->particleCount(), 0);
}

TEST_F(MachineEffects, MaterialFallsOnlyFromALoadedBodyTippedPastItsAngle) {
    GameObject* body = GameObject::Create("TippingBody");
    GameObject* heap = GameObject::Create("Gravel", body->transform());
    ParticleEffect* pour = Drop("FallingMaterial", body->transform(), {0, 0.5f, -2});
    ASSERT_TRUE(pour);
    // The heap is made by this test, so the link from the effect to its load is set by hand.
    pour->GetComponent<FallingMaterial>()->load = heap;
    // The cases bracket the pouring angle between 30 and 50 degrees. The fourth repeats the tip of
    // the third with the heap switched off, so only the missing load can stop the flow; the last
    // goes past vertical.
    const struct {
        float tip;
        bool loaded;
        bool pours;
    } cases[] = {
        {0, true, false}, {30, true, false}, {50, true, true}, {50, false, false}, {120, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tip << (c.loaded ? " loaded" : " empty"));
        // The tip is negative about x, the same sense in which the dump bodies travel in the
        // machine tests.
        body->transform()->SetRotation(Quaternion::Euler(-c.tip, 0, 0));
        heap->SetActive(c.loaded);
        world.Simulate(1.5);  // what fell before has landed
        EXPECT_EQ(pour->particleCount() > 0, c.pours);
        EXPECT_LE(pour->particleCount(), pour->maxParticles);
    }
}

TEST_F(MachineEffects, AnExplosionFlashesFadesWithinAThirdOfASecondAndSmokes) {
    GameObject* mine = prefabs.InstantiatePrefab("Explosion");
    ASSERT_NE(mine, nullptr);
    EXPECT_FALSE(mine->activeSelf());  // waits hidden in the scene
    auto* blast = mine->GetComponent<Explosion>();
    Light* flash = blast->flash.Get();
    ASSERT_NE(flash, nullptr);
    world.Step();
    blast->Explode();
    EXPECT_TRUE(mine->activeInHierarchy());
    EXPECT_EQ(flash->type, LightType::Point);
    EXPECT_TRUE(flash->isActiveAndEnabled());
    // Read before the world steps again, so the flash must be at full strength as soon as Explode
    // returns.
    EXPECT_NEAR(flash->intensity, blast->flashIntensity, 1e-3f);
    float last = flash->intensity;
    for (int i = 0; i < 30; ++i) {  // half a second
        world.Step();
        ASSERT_LE(flash->intensity, last) << "frame " << i;
        last = flash->intensity;
        // Index 8 is the ninth step: 9 / 60 = 0.15 s. A flash intensity of 10 would have to lie
        // between 0.5 and 5 here.
        if (i == 8) {  // 0.15 s: on its way out
            EXPECT_GT(flash->intensity, 0.05f * blast->flashIntensity);
            EXPECT_LT(flash->intensity, 0.5f * blast->flashIntensity);
        }
    }
    // Compared with exactly zero: the fade must end, not merely become too faint to see.
    EXPECT_EQ(blast->FlashLevel(), 0.0f);
    EXPECT_FALSE(flash->isActiveAndEnabled());
    for (ParticleEffect* e : {blast->fireball.Get(), blast->debris.Get(), blast->smoke.Get()}) {
        ASSERT_NE(e, nullptr);
        EXPECT_LE(e->particleCount(), e->maxParticles);
    }
    EXPECT_GT(blast->debris->particleCount(), 10);
    world.Simulate(2.0);
    EXPECT_GT(blast->smoke->particleCount(), 10);  // the smoke rises on
    EXPECT_EQ(blast->debris->particleCount(), 0);
    // A mine going off again flashes again.
    blast->Explode();
    // The first flash had faded to zero, so more than half strength after one step can only come
    // from the second Explode.
    world.Step();
    EXPECT_GT(flash->intensity, 0.5f * blast->flashIntensity);
}

TEST_F(MachineEffects, ABeaconTurnsAndFlashesOnlyWhileTheEngineRuns) {
    Ground({-100, 0, -100}, {200, 10, 200});
    CarController* car = Machine("Roller", 0, 0);
    GameObject* go = prefabs.InstantiatePrefab("Beacon", car->transform());
    ASSERT_NE(go, nullptr);
    auto* beacon = go->GetComponent<Beacon>();
    Light* lamp = beacon->lamp.Get();
    MeshRenderer* lens = beacon->lens.Get();
    ASSERT_TRUE(lamp && lens);
    world.Simulate(1.0);
    EXPECT_FALSE(lamp->isActiveAndEnabled());
    EXPECT_EQ(lens->material().emissive.r, 0.0f);

    car->StartEngine();
    // The low mark starts huge and the others at zero, so the first sample replaces them.
    float low = 1e9f, high = 0.0f, glow = 0.0f;
    Vector3 first;
    float farthest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        world.Step();
        if (i == 0) first = lamp->transform()->localPosition();
        farthest = std::max(farthest, Vector3::Distance(first, lamp->transform()->localPosition()));
        low = std::min(low, lamp->intensity);
        high = std::max(high, lamp->intensity);
        glow = std::max(glow, lens->material().emissive.r);
    }
    EXPECT_EQ(lamp->type, LightType::Point);
    // Two points on a circle are at most a diameter apart, so reaching 2 * radius from the first
    // position takes at least half a turn within the 60 steps.
    EXPECT_NEAR(farthest, 2.0f * beacon->radius, 0.05f);  // round the axis
    EXPECT_GT(high, 0.9f * beacon->intensity);
    EXPECT_LT(low, 0.3f * beacon->intensity);
    EXPECT_GT(glow, 0.5f);
    car->StopEngine();
    world.Step();
    EXPECT_FALSE(lamp->isActiveAndEnabled());
}

}  // namespace
}  // namespace gw::test
