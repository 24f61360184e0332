/*
 * The tests let simulated time pass in a TestWorld and then count or sample the living particles.
 * Most expected counts follow from rate times the time during which living particles were born,
 * unless an effect's own cap or the budget shared by all effects holds them lower.
 */
#include "platform/render/particle_effect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

class Particles : public ::testing::Test {
protected:
    ParticleEffect* Effect(const char* name, float rate, float lifetime) {
        auto* effect = GameObject::Create(name)->AddComponent<ParticleEffect>();
        effect->rate = rate;
        effect->lifetime = lifetime;
        return effect;
    }
    static std::vector<ParticleSample> Samples(const ParticleEffect& e) {
        std::vector<ParticleSample> out;
        e.Sample(out);
        return out;
    }
    TestWorld world;
};

TEST_F(Particles, NoEffectAndNotAllTogetherGoOverTheirCaps) {
    // 1000 a second living 2 s would come to 2000 particles, so the cap of 50 is what limits them.
    ParticleEffect* one = Effect("Busy", 1000.0f, 2.0f);
    one->maxParticles = 50;
    int most = 0;
    for (int i = 0; i < 120; ++i) {
        world.Step();
        most = std::max(most, one->particleCount());
        ASSERT_EQ(static_cast<int>(Samples(*one).size()), one->particleCount());
    }
    // Equality shows that the cap is reached as well as never passed.
    EXPECT_EQ(most, 50);

    // Many greedy effects share the budget of all particles.
    std::vector<ParticleEffect*> many;
    // Together these ask for 40 * 500 = 20000 particles. The test needs that to exceed the shared
    // budget, or the total below would not equal it.
    for (int i = 0; i < 40; ++i) {
        many.push_back(Effect("Greedy", 2000.0f, 5.0f));
        many.back()->maxParticles = 500;
    }
    world.Simulate(1.0);
    EXPECT_EQ(ParticleEffect::TotalParticleCount(), ParticleEffect::kMaxTotalParticles);
    int sampled = 0;
    for (ParticleEffect* e : ParticleEffect::Visible()) sampled += static_cast<int>(Samples(*e).size());
    EXPECT_LE(sampled, ParticleEffect::kMaxTotalParticles);

    // Hiding or destroying effects hands their share back.
    for (ParticleEffect* e : many) e->gameObject()->SetActive(false);
    EXPECT_EQ(ParticleEffect::TotalParticleCount(), one->particleCount());
    Object::DestroyImmediate(one->gameObject());
    EXPECT_EQ(ParticleEffect::TotalParticleCount(), 0);
}

TEST_F(Particles, EmissionSwitchesOffAndOnWithoutRestarting) {
    ParticleEffect* e = Effect("Dust", 20.0f, 1.0f);
    world.Simulate(2.0);
    EXPECT_NEAR(e->particleCount(), 20, 1);
    e->emitting = false;
    // Only particles born in the last half second before the switch are still alive: 20 * 0.5 =
    // 10.
    world.Simulate(0.5);
    EXPECT_NEAR(e->particleCount(), 10, 1);  // the living ones live on
    // That makes 1.1 s without emission, longer than the lifetime of 1 s.
    world.Simulate(0.6);
    EXPECT_EQ(e->particleCount(), 0);
    const float age = e->age();
    e->emitting = true;
    e->rate = 40.0f;
    world.Simulate(0.5);
    EXPECT_NEAR(e->particleCount(), 20, 1);
    EXPECT_GT(e->age(), age);  // not started afresh

    // A one-shot emits for its duration, and Play sets it going again.
    e->loop = false;
    e->duration = 0.25f;
    e->Play();
    // Emission ends after 0.25 s and the last particle dies about 1 s later, so nothing is left
    // after 2 s.
    world.Simulate(2.0);
    EXPECT_EQ(e->particleCount(), 0);
    e->Play();
    world.Simulate(0.5);
    // 40 a second for 0.25 s gives 10, all still within their lifetime.
    EXPECT_NEAR(e->particleCount(), 10, 1);
}

TEST_F(Particles, WorldSpaceParticlesStayBehindAMovingEmitter) {
    for (bool worldSpace : {false, true}) {
        SCOPED_TRACE(worldSpace ? "world space" : "object space");
        ParticleEffect* e = Effect("Trail", 30.0f, 1.0f);
        // Without speed or gravity, only the emitter's motion can separate it from its particles.
        e->speed = 0.0f;
        e->gravity = 0.0f;
        e->worldSpace = worldSpace;
        for (int i = 0; i < 60; ++i) {  // 10 m/s along +x
            e->transform()->Translate({10.0f / 60.0f, 0, 0});
            world.Step();
        }
        const float x = e->transform()->position().x;
        float behind = 0.0f;
        for (const ParticleSample& p : Samples(*e)) behind = std::max(behind, x - p.position.x);
        if (worldSpace) {
            // The oldest living particle is almost 1 s old, so it lies nearly 10 m back; 8 leaves
            // room for the steps.
            EXPECT_GT(behind, 8.0f);
        } else {
            EXPECT_LT(behind, 1e-3f);
        }
        e->gameObject()->SetActive(false);
    }
}

TEST_F(Particles, ColourAndSizeGoFromBirthToTheirEndValues) {
    ParticleEffect* e = Effect("Smoke", 10.0f, 2.0f);
    e->loop = false;
    // At 10 a second the next birth would come after 0.1 s, past the end of the duration.
    e->duration = 0.05f;  // one particle, born at the start
    e->size = 0.5f;
    e->endSize = 4.0f;
    e->colorOverLife = true;
    e->color = {0.2f, 0.2f, 0.2f, 0.8f};
    e->endColor = {0.6f, 0.6f, 0.6f, 0.0f};
    world.Step();
    std::vector<ParticleSample> at;
    // SampleAt takes a time and appends to the list, hence three entries for one particle.
    e->SampleAt(0.0f, at);
    e->SampleAt(1.0f, at);
    e->SampleAt(1.99f, at);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0].size, 0.5f, 1e-3f);
    // endSize is a factor on size: halfway through the 2 s it is 1 + (4 - 1) * 0.5 = 2.5, and at
    // the end 0.5 * 4 = 2.
    EXPECT_NEAR(at[1].size, 0.5f * 2.5f, 1e-3f);
    EXPECT_NEAR(at[2].size, 2.0f, 0.02f);
    EXPECT_NEAR(at[0].color.a, 0.8f, 1e-3f);
    EXPECT_NEAR(at[1].color.r, 0.4f, 1e-3f);
    EXPECT_NEAR(at[2].color.a, 0.0f, 0.01f);
    // Without a colour over life the colour stays and fades out, as it always did.
    e->colorOverLife = false;
    at.clear();
    e->SampleAt(1.0f, at);
    EXPECT_NEAR(at[0].color.r, 0.2f, 1e-3f);
    // endColor is ignored now; alpha alone falls to zero, so half of 0.8 remains at half life.
    EXPECT_NEAR(at[0].color.a, 0.4f, 1e-3f);
}

}  // namespace
}  // namespace gw::test
