#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "construction/task_complete_checker.h"
#include "construction/vehicle_enter_check.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/settings_store.h"
#include "support/test_world.h"

namespace gw::test {

/// The work area of a road level: the ray zone with its rays and the two exit gates, as trigger
/// boxes in a row along z (second exit, zone, exit), and the machines driven through them.
struct RoadWorkArea {
    static constexpr float kX = 100.0f;

    void Build() {
        zoneObject = Trigger("RayZone", {kX, 1, 0}, {8, 4, 8});
        levelerRay = GameObject::Create("LevelerRay");
        rollerRay = GameObject::Create("RoadRollerRay");
        for (int i = 0; i < 3; ++i) rippRays.push_back(GameObject::Create("RippRay" + std::to_string(i)));
        for (GameObject* ray : {levelerRay, rollerRay, rippRays[0], rippRays[1]}) ray->SetActive(false);
        exit = Trigger("Exit", {kX, 1, 20}, {6, 4, 2});
        GameObject::Create("ExitArrow", exit->transform())->SetActive(false);
        exit->AddComponent<TaskCompleteChecker>();
        exit->SetActive(false);
        secondExit = Trigger("SecondExit", {kX, 1, -20}, {6, 4, 2});
        secondExit->AddComponent<TaskCompleteChecker>();
        secondExit->SetActive(false);
        zone = zoneObject->AddComponent<VehicleEnterCheck>();
        for (GameObject* ray : rippRays) zone->RippRays.emplace_back(ray);
        zone->LevelerRay = levelerRay;
        zone->RoadRollerRay = rollerRay;
        zone->Exit = exit;
        zone->SecondExit = secondExit;
    }

    static GameObject* Trigger(const std::string& name, const Vector3& at, const Vector3& size) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = true;
        return go;
    }

    /// A machine moved by hand: its body follows the transform.
    static void Hold(GameObject* machine) {
        if (auto* body = machine->GetComponent<Rigidbody>()) body->isKinematic = true;
    }
    /// Places `machine` at z along the work area's row (0 the zone, 20 the exit, -20 the second).
    static void DriveTo(GameObject* machine, float z) { machine->transform()->SetPosition({kX, 1, z}); }

    bool ArrowShown() const { return exit->transform()->GetChild(0)->gameObject()->activeSelf(); }

    GameObject* zoneObject = nullptr;
    VehicleEnterCheck* zone = nullptr;
    GameObject* levelerRay = nullptr;
    GameObject* rollerRay = nullptr;
    std::vector<GameObject*> rippRays;
    GameObject* exit = nullptr;
    GameObject* secondExit = nullptr;
};

/// The stage keys as one string: MarkerSet, ExcavationTask, LevelingTask, RippingTask, RollerTask.
inline std::string StageKeys() {
    std::string out;
    for (const char* key : {"MarkerSet", "ExcavationTask", "LevelingTask", "RippingTask", "RollerTask"})
        out += std::to_string(Prefs::GetInt(key));
    return out;
}

/// Marker points as children of `parent`, each tagged "PlaceMarker" with its base and its arrow
/// (child 1, hidden) and a solid box for the worker's ray.
inline std::vector<GameObject*> MarkerPoints(GameObject* parent, int count, float x) {
    std::vector<GameObject*> points;
    for (int i = 0; i < count; ++i) {
        GameObject* point = GameObject::Create("Point" + std::to_string(i), parent->transform());
        point->tag = "PlaceMarker";
        point->transform()->SetPosition({x, 0.5f, 30.0f + 4.0f * static_cast<float>(i)});
        point->AddComponent<BoxCollider>()->size = {1, 1, 1};
        GameObject::Create("Base", point->transform());
        GameObject::Create("Arrow", point->transform())->SetActive(false);
        points.push_back(point);
    }
    return points;
}

/// A marker planted in `point`: its third child.
inline void Plant(GameObject* point) {
    GameObject::Create("Marker", point->transform());
}

inline bool ArrowShown(GameObject* point) {
    return point->transform()->GetChild(1)->gameObject()->activeSelf();
}

inline bool IndicatorShown(GameObject* machine) {
    return machine->transform()->GetChild(0)->gameObject()->activeSelf();
}

}  // namespace gw::test
