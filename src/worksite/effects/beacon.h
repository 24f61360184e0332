#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace gw {

class CarController;
class Light;
class MeshRenderer;
class Transform;

/// A rotating warning beacon on a machine's roof: a point light circles the beacon's axis once per
/// `period` and brightens as it sweeps past the front, and the lens glows with it. With
/// `whileEngineRuns` it turns only while the machine's engine runs; otherwise it is dark.
class Beacon : public Behaviour {
public:
    Ref<Light> lamp;         ///< on a child object, moved round the axis (made a point light)
    Ref<MeshRenderer> lens;  ///< its first material's glow follows the flash
    Ref<CarController> car;  ///< none: the nearest one above this object
    Color color{1.0f, 0.6f, 0.05f, 1.0f};
    float period = 0.8f;     ///< seconds per turn
    float radius = 0.2f;     ///< m from the axis to the circling light
    float intensity = 2.5f;  ///< the light's intensity at the peak of a flash
    bool whileEngineRuns = true;

    /// 0..1: how bright the flash is now (0 while dark).
    float FlashLevel() const;

    void Start() override;
    void Update() override;

private:
    bool Turning() const;
};

}  // namespace gw
