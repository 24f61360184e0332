/*
 * Defines the components, records and settings types that the file-loading tests fill from JSON,
 * and the two kinds of assets folder they read from. RegisterIoTestTypes has to run before a file
 * naming these types is loaded, since it ties the JSON names to the C++ members. Bound calls start
 * in Gadget, whose action list reaches methods on Target. Tests read either the fixture folder or
 * a TempAssets folder that lives as long as its object.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/reflect/action_list.h"
#include "platform/reflect/type_registry.h"

namespace gw::test {

enum class GadgetMode { Idle, Digging, Driving };

}  // namespace gw::test

template <>
struct gw::EnumNames<gw::test::GadgetMode> {
    // Names stand in enumerator order, so "Driving" at index 2 belongs to value 2; a new mode
    // needs its name at the same position.
    static std::vector<std::string> Get() { return {"Idle", "Digging", "Driving"}; }
};

namespace gw::test {

/// One entry of a record array; its ref is resolved like any field's.
struct GadgetStep {
    std::string title;
    int count = 0;
    Ref<GameObject> marker;
};

/// The receiver of bound calls.
class Target : public Behaviour {
public:
    int hits = 0;
    std::string said;
    void Hit() { ++hits; }
    void Add(int n) { hits += n; }
    void Say(std::string text) { said = std::move(text); }
};

// Adds nothing to Target, but lets a lookup by base type and one by exact type find different
// components on the same object.
class SpecialTarget : public Target {};

/// A component with a field of every kind the scene files know.
class Gadget : public Behaviour {
public:
    int count = 1;
    float speed = 2.5f;
    std::string label = "gadget";
    bool armed = false;
    Vector3 offset{};
    Vector2 size{};
    Color tint = Color::white();
    GadgetMode mode = GadgetMode::Idle;
    Ref<GameObject> other;
    Ref<Target> target;
    Ref<Transform> pivot;
    std::vector<Ref<GameObject>> items;
    std::vector<GadgetStep> steps;
    ActionList onUse;
    Value payload;
    std::vector<int> numbers;
    LayerMask blockers;
    LayerMask walls;

    // Counts wake-ups for the tests. It is left out of the registration below, so it is not a
    // field a file can set.
    int awakes = 0;
    void Awake() override { ++awakes; }
    void Use() { onUse.Invoke(); }
};

/// Settings asset records.
struct Product {
    std::string id;
    int price = 1;
};
struct Tuning {
    int levels = 10;
    float ratio = 1.0f;
    std::string title = "Default";
    GadgetMode mode = GadgetMode::Idle;
    Color tint = Color::white();
    std::vector<Product> products;
};

// Tests in one process can each call this: once "Gadget" is found, the rest is skipped.
// RegisterPlatformTypes stands before that check and so runs on every call.
inline void RegisterIoTestTypes() {
    RegisterPlatformTypes();
    TypeRegistry& r = TypeRegistry::Get();
    if (r.Find("Gadget")) return;
    r.Struct<GadgetStep>("GadgetStep")
        .Field("title", &GadgetStep::title)
        .Field("count", &GadgetStep::count)
        .Field("marker", &GadgetStep::marker);
    r.Component<Target>("Target")
        .Base<Behaviour>()
        .Method("Hit", &Target::Hit)
        .Method("Add", &Target::Add)
        .Method("Say", &Target::Say);
    r.Component<SpecialTarget>("SpecialTarget").Base<Target>();
    r.Component<Gadget>("Gadget")
        .Base<Behaviour>()
        .Field("count", &Gadget::count)
        .Field("speed", &Gadget::speed)
        .Field("label", &Gadget::label)
        .Field("armed", &Gadget::armed)
        .Field("offset", &Gadget::offset)
        .Field("size", &Gadget::size)
        .Field("tint", &Gadget::tint)
        .Field("mode", &Gadget::mode)
        .Field("other", &Gadget::other)
        .Field("target", &Gadget::target)
        .Field("pivot", &Gadget::pivot)
        .Field("items", &Gadget::items)
        .Field("steps", &Gadget::steps)
        .Field("onUse", &Gadget::onUse)
        .Field("payload", &Gadget::payload)
        .Field("numbers", &Gadget::numbers)
        .Field("blockers", &Gadget::blockers)
        .Field("walls", &Gadget::walls)
        .Method("Use", &Gadget::Use);
    r.Struct<Product>("Product").Field("id", &Product::id).Field("price", &Product::price);
    r.Struct<Tuning>("Tuning")
        .Field("levels", &Tuning::levels)
        .Field("ratio", &Tuning::ratio)
        .Field("title", &Tuning::title)
        .Field("mode", &Tuning::mode)
        .Field("tint", &Tuning::tint)
        .Field("products", &Tuning::products);
}

inline std::filesystem::path FixtureAssets() {
    return std::filesystem::path(GW_TEST_FIXTURES_DIR) / "io" / "assets";
}

/// A throw-away assets folder for files written by a test.
class TempAssets {
public:
    // With process id 4242 the first folder is gw_io_4242_0/assets and the next
    // gw_io_4242_1/assets, so parallel runs and several objects in one run stay apart.
    TempAssets() {
        static int counter = 0;
        root = std::filesystem::temp_directory_path() /
               ("gw_io_" + std::to_string(::getpid()) + "_" + std::to_string(counter++)) / "assets";
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "prefabs");
        std::filesystem::create_directories(root / "settings");
    }
    // Removes the gw_io_ folder above root, not just the assets folder inside it.
    ~TempAssets() { std::filesystem::remove_all(root.parent_path()); }
    // A copy would delete the same folder while the other object still uses it.
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    // An ofstream makes no folders, so the target folder must already exist. Binary mode keeps
    // newlines as written, which the line and column numbers in error messages rely on.
    void Write(const std::string& relative, const std::string& text) const {
        std::ofstream(root / relative, std::ios::binary) << text;
    }

    std::filesystem::path root;
};

}  // namespace gw::test
