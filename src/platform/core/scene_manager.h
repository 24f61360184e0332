#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace gw {

class Scene;

/// A scene file read and checked, ready to be built.
struct PreparedScene {
    virtual ~PreparedScene() = default;
    std::string name;
};

/// Where scenes come from (the scene files). Implemented by the io layer.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual bool HasScene(std::string_view name) const = 0;
    /// Reads and checks a scene. May run on a worker thread: touches no engine state. Reports its
    /// progress in 0..1; on failure returns null with a message naming file and position.
    virtual std::unique_ptr<PreparedScene> Prepare(const std::string& name, std::atomic<float>& progress,
                                                   std::string& error) const = 0;
    /// Builds the prepared scene's objects into the active scene, on the main loop. Objects are
    /// created dormant (GameObject build mode); the engine wakes them afterwards.
    virtual bool Build(const PreparedScene& prepared, std::string& error) const = 0;
};

/// A background scene load: progress runs 0 to 0.9 while loading, then 1 when the new scene is
/// active; isDone turns true at the same moment.
struct AsyncOperation {
    float progress = 0.0f;
    bool isDone = false;
    /// When false the load stops at 0.9 until set back to true.
    bool allowSceneActivation = true;
    /// True when the load ended without a new scene (the file could not be read); isDone is set too.
    bool failed = false;
};

/// Loads scenes by name: directly (at the end of the frame) or in the background.
class SceneManager {
public:
    /// Replaces the current scene at the end of this frame. An unknown name is logged; the current
    /// scene stays.
    static void LoadScene(std::string_view name);
    /// Reads the scene in the background and activates it when ready (end of a later frame).
    /// Null for an unknown name (logged).
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static Scene& GetActiveScene();
    static const std::string& ActiveSceneName();
    static bool SceneExists(std::string_view name);
};

}  // namespace gw
