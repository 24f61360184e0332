#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/scene_manager.h"
#include "platform/io/file_scene_source.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "register_game_types.h"
#include "support/test_world.h"

namespace gw::test {

/// A headless world with the game's scene files and component types, as the game starts it.
class AppWorld : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTypes();
        Input::Reset();
        Input::SetScreenSize({1280, 720});
        Time::timeScale = 1.0f;
        world.engine.SetSceneSource(std::make_shared<FileSceneSource>(GW_TEST_ASSETS_DIR));
    }
    void TearDown() override { Time::timeScale = 1.0f; }

    /// Loads a scene file directly and runs its first frame (its Starts).
    void Load(const std::string& scene) {
        ASSERT_TRUE(world.engine.LoadSceneNow(scene)) << scene;
        world.Step();
    }
    GameObject* At(const std::string& path) {
        GameObject* go = world.engine.FindByPath(path);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }
    template <typename T>
    T* Get(const std::string& path) {
        GameObject* go = At(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    std::string TextAt(const std::string& path) {
        Text* text = Get<Text>(path);
        return text ? text->Shown() : "<no text>";  // as the player reads it
    }
    /// Touch down on the element's centre, up on the next frame, as a player would.
    void Click(const std::string& path) {
        ClickProbe probe = EventSystem::ProbeClick(At(path));
        ASSERT_EQ(probe.status, ClickStatus::Clickable) << probe.message;
        Input::FeedPointerPosition(probe.screenPoint);
        Input::FeedPointerButton(0, true);
        world.Step();
        Input::FeedPointerButton(0, false);
        world.Step();
    }
    ClickStatus Probe(const std::string& path) { return EventSystem::ProbeClick(At(path)).status; }
    std::string Scene() const { return SceneManager::ActiveSceneName(); }

    TestWorld world;
};

}  // namespace gw::test
