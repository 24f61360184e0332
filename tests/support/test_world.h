#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/reflect/type_registry.h"
#include "platform/store/settings_store.h"

namespace gw::test {

/// Scenes built by code, for tests that need scene changes without scene files.
class CodeSceneSource : public SceneSource {
public:
    std::map<std::string, std::function<void()>, std::less<>> builders;

    bool HasScene(std::string_view name) const override { return builders.find(name) != builders.end(); }
    std::unique_ptr<PreparedScene> Prepare(const std::string& name, std::atomic<float>& progress,
                                           std::string&) const override {
        auto prepared = std::make_unique<PreparedScene>();
        prepared->name = name;
        progress = 1.0f;
        return prepared;
    }
    bool Build(const PreparedScene& prepared, std::string&) const override {
        builders.find(prepared.name)->second();
        return true;
    }
};

/// A headless world: an engine with the platform types registered and an in-memory store.
class TestWorld {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    TestWorld() {
        RegisterPlatformTypes();
        SettingsStore::SetCurrent(&store);
        engine.SetSceneSource(scenes);
        engine.SetThreadedLoads(false);
    }
    ~TestWorld() { SettingsStore::SetCurrent(nullptr); }

    /// Runs `frames` frames of `dt` real seconds each.
    void Step(int frames = 1, double dt = kFrame) {
        for (int i = 0; i < frames; ++i) engine.Tick(dt);
    }
    /// Runs frames of 1/60 s until `seconds` of real time have passed.
    void Simulate(double seconds) {
        int frames = static_cast<int>(seconds / kFrame + 0.5);
        Step(frames);
    }
    /// Presses a key for one frame.
    void Key(const std::string& key) {
        Input::FeedKey(key, true);
        Step();
        Input::FeedKey(key, false);
        Step();
    }

    SettingsStore store;
    Engine engine;
    std::shared_ptr<CodeSceneSource> scenes = std::make_shared<CodeSceneSource>();
};

}  // namespace gw::test
