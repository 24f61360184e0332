/*
 * Stores the wheels and their controls for the vehicle implementation, which is built around the
 * chassis. Setters only record values in the wheel's entry, and the getters read back what is
 * stored there, so no call here moves anything by itself. Wheels are addressed by the index
 * AddWheel returns.
 */
#include "platform/physics/wheel_vehicle.h"

#include "platform/physics/detail/vehicle_impl.h"

namespace gw {

WheelVehicle::WheelVehicle(Rigidbody& chassis)
    : m_impl(std::make_unique<physics_detail::VehicleImpl>(chassis)) {}

WheelVehicle::~WheelVehicle() = default;

int WheelVehicle::AddWheel(const WheelSettings& settings) {
    physics_detail::VehicleImpl::Wheel w;
    w.settings = settings;
    m_impl->wheels.push_back(w);
    // Marks the wheel set as changed for the implementation; setting forces, brakes or steering
    // does not raise this flag.
    m_impl->wheelsChanged = true;
    // The index is the position in the vector: 0 for the first wheel, and it stays valid as more
    // are added.
    return static_cast<int>(m_impl->wheels.size()) - 1;
}

int WheelVehicle::wheelCount() const {
    return static_cast<int>(m_impl->wheels.size());
}

void WheelVehicle::SetEngineForce(int wheel, float newtons) {
    // An index out of range is ignored, as in the other setters.
    if (wheel >= 0 && wheel < wheelCount())
        m_impl->wheels[static_cast<std::size_t>(wheel)].engineForce = newtons;
}

void WheelVehicle::SetBrake(int wheel, float newtons) {
    if (wheel >= 0 && wheel < wheelCount()) m_impl->wheels[static_cast<std::size_t>(wheel)].brake = newtons;
}

void WheelVehicle::SetSteering(int wheel, float degrees) {
    if (wheel >= 0 && wheel < wheelCount())
        m_impl->wheels[static_cast<std::size_t>(wheel)].steering = degrees;
}

float WheelVehicle::steering(int wheel) const {
    if (wheel < 0 || wheel >= wheelCount()) return 0.0f;
    return m_impl->wheels[static_cast<std::size_t>(wheel)].steering;
}

WheelState WheelVehicle::wheel(int index) const {
    // A bad index gives a default state, which is not grounded.
    if (index < 0 || index >= wheelCount()) return {};
    return m_impl->wheels[static_cast<std::size_t>(index)].state;
}

bool WheelVehicle::IsActive() const {
    return m_impl->active;
}

}  // namespace gw
