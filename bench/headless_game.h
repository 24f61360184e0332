#pragma once

// The game as the headless benchmarks run it: every type registered, an in-memory settings store
// made current, and an engine that reads the scenes from the assets folder and loads them on the
// main loop (so every run repeats frame for frame).

#include <memory>

#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/io/file_scene_source.h"
#include "platform/store/settings_store.h"
#include "register_game_types.h"

namespace gw::bench {

struct HeadlessGame {
    SettingsStore store;  // in memory
    std::unique_ptr<Engine> engine;

    HeadlessGame() {
        Log::SetEcho(false);
        RegisterGameTypes();
        SettingsStore::SetCurrent(&store);
        engine = std::make_unique<Engine>();
        Input::SetScreenSize(Vector2(1280.0f, 720.0f));
        engine->SetSceneSource(std::make_shared<FileSceneSource>(Application::dataPath()));
        engine->SetThreadedLoads(false);
    }
    ~HeadlessGame() {
        engine.reset();
        SettingsStore::SetCurrent(nullptr);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;
};

}  // namespace gw::bench
