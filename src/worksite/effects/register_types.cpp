/*
 * Describes the effect components to the type registry: each gets a name, its Behaviour base and
 * its fields, and some get callable methods. Four helpers split the work by theme, and the public
 * function at the end runs them once, after the engine's and the app's types are in. The strings
 * are separate from the C++ names, so renaming a member does not change the name it is looked up
 * by.
 */
#include "worksite/effects/register_types.h"

#include <typeinfo>

#include "app/canvas_fade.h"
#include "app/register_types.h"
#include "platform/engine_types.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/ui/canvas_group.h"
#include "worksite/effects/beacon.h"
#include "worksite/effects/exhaust_smoke.h"
#include "worksite/effects/explosion.h"
#include "worksite/effects/fade_in_out_advanced.h"
#include "worksite/effects/falling_material.h"
#include "worksite/effects/machine_dust.h"
#include "worksite/effects/object_shake.h"
#include "worksite/effects/rotate_loop.h"
#include "worksite/effects/rotation_toand_fro.h"
#include "worksite/effects/scale_up_down.h"
#include "worksite/effects/screen_shot_script.h"
#include "worksite/effects/skybox_rotation.h"

namespace gw {

namespace {

void RegisterMotion(TypeRegistry& r) {
    // RegisterWorksiteEffectTypes looks for this type to tell whether the set is already
    // registered, so removing it here means choosing another type for that check. Running state is
    // registered beside the settings: a positive temp_shake_intensity set from outside makes
    // Update shake around originPosition without a call to Shake.
    r.Component<ObjectShake>("ObjectShake")
        .Base<Behaviour>()
        .Field("originPosition", &ObjectShake::originPosition)
        .Field("originRotation", &ObjectShake::originRotation)
        .Field("shake_decay", &ObjectShake::shake_decay)
        .Field("shake_intensity", &ObjectShake::shake_intensity)
        .Field("temp_shake_intensity", &ObjectShake::temp_shake_intensity)
        .Field("life", &ObjectShake::life)
        .Method("Shake", &ObjectShake::Shake);
    r.Component<RotateLoop>("RotateLoop")
        .Base<Behaviour>()
        .Field("Speed", &RotateLoop::Speed)
        .Field("RotateX", &RotateLoop::RotateX)
        .Field("RotateY", &RotateLoop::RotateY)
        .Field("RotateZ", &RotateLoop::RotateZ);
    r.Component<RotationToandFro>("RotationToandFro")
        .Base<Behaviour>()
        .Field("tweenArgs", &RotationToandFro::tweenArgs)
        .Field("Rotation", &RotationToandFro::Rotation)
        .Field("AnimationTime", &RotationToandFro::AnimationTime);
    r.Component<ScaleUpDown>("ScaleUpDown")
        .Base<Behaviour>()
        .Field("scalingTime", &ScaleUpDown::scalingTime)
        .Field("length", &ScaleUpDown::length)
        .Field("scalingSpeed", &ScaleUpDown::scalingSpeed)
        .Field("targetScale", &ScaleUpDown::targetScale);
    r.Component<SkyboxRotation>("SkyboxRotation")
        .Base<Behaviour>()
        .Field("RotationSpeed", &SkyboxRotation::RotationSpeed)
        .Field("StartingRotation", &SkyboxRotation::StartingRotation);
}

void RegisterFades(TypeRegistry& r) {
    // FadeInOut and FadeOutIn are the same strings the component passes to Invoke, so keep the two
    // places in step. Start overwrites Canvas_Group and Fade with the components on its own
    // object, so values set before then are lost. currentCount is not reset: starting at 2 with a
    // Count of 3 leaves one cycle to run.
    r.Component<FadeInOutAdvanced>("FadeInOutAdvanced")
        .Base<Behaviour>()
        .Field("Canvas_Group", &FadeInOutAdvanced::Canvas_Group)
        .Field("StartDelay", &FadeInOutAdvanced::StartDelay)
        .Field("VisibleDuration", &FadeInOutAdvanced::VisibleDuration)
        .Field("FadeDuration", &FadeInOutAdvanced::FadeDuration)
        .Field("Fade", &FadeInOutAdvanced::Fade)
        .Field("SelfDestructAfter", &FadeInOutAdvanced::SelfDestructAfter)
        .Field("Count", &FadeInOutAdvanced::Count)
        .Field("currentCount", &FadeInOutAdvanced::currentCount)
        .Method("FadeInOut", &FadeInOutAdvanced::FadeInOut)
        .Method("FadeOutIn", &FadeInOutAdvanced::FadeOutIn);
}

void RegisterCapture(TypeRegistry& r) {
    r.Component<ScreenShotScript>("ScreenShotScript")
        .Base<Behaviour>()
        .Field("ImagePrefix", &ScreenShotScript::ImagePrefix)
        .Field("imageName", &ScreenShotScript::imageName)
        .Field("resolutionX", &ScreenShotScript::resolutionX)
        .Field("CurrentTime", &ScreenShotScript::CurrentTime)
        .Field("TakingScreenShots", &ScreenShotScript::TakingScreenShots)
        .Field("VideoRecordingFPS", &ScreenShotScript::VideoRecordingFPS)
        .Field("StartRecording", &ScreenShotScript::StartRecording)
        .Field("inScreenShot", &ScreenShotScript::inScreenShot)
        .Field("paused", &ScreenShotScript::paused)
        .Field("AllowMovement", &ScreenShotScript::AllowMovement)
        .Field("axes", &ScreenShotScript::axes)
        .Field("sensitivityX", &ScreenShotScript::sensitivityX)
        .Field("sensitivityY", &ScreenShotScript::sensitivityY)
        .Field("minimumX", &ScreenShotScript::minimumX)
        .Field("maximumX", &ScreenShotScript::maximumX)
        .Field("minimumY", &ScreenShotScript::minimumY)
        .Field("maximumY", &ScreenShotScript::maximumY)
        .Field("rotationY", &ScreenShotScript::rotationY)
        .Field("MoveSpeed", &ScreenShotScript::MoveSpeed)
        .Field("ZoomAmount", &ScreenShotScript::ZoomAmount)
        .Field("MaxZoom", &ScreenShotScript::MaxZoom)
        .Field("ZoomSpeed", &ScreenShotScript::ZoomSpeed)
        .Field("LockCurser", &ScreenShotScript::LockCurser)
        .Method("TakeScreenShot", &ScreenShotScript::TakeScreenShot);
}

void RegisterMachineEffects(TypeRegistry& r) {
    // minSpeed has two uses, the speed above which dust is emitted and the low end of the rate
    // ramp, so changing it shifts both.
    r.Component<MachineDust>("MachineDust")
        .Base<Behaviour>()
        .Field("car", &MachineDust::car)
        .Field("dust", &MachineDust::dust)
        .Field("minSpeed", &MachineDust::minSpeed)
        .Field("fullSpeed", &MachineDust::fullSpeed)
        .Field("minRate", &MachineDust::minRate)
        .Field("maxRate", &MachineDust::maxRate)
        .Field("groundDistance", &MachineDust::groundDistance);
    // The two rates are the ends of a linear blend over the throttle; equal values give a steady
    // plume while the engine runs.
    r.Component<ExhaustSmoke>("ExhaustSmoke")
        .Base<Behaviour>()
        .Field("car", &ExhaustSmoke::car)
        .Field("smoke", &ExhaustSmoke::smoke)
        .Field("idleRate", &ExhaustSmoke::idleRate)
        .Field("fullRate", &ExhaustSmoke::fullRate);
    // openSide is a direction in the part's own axes. If the part's upward axis at rest is a
    // different one, the default reads 90 degrees or more there, past the 35 degree limit, and
    // material pours from a level part.
    r.Component<FallingMaterial>("FallingMaterial")
        .Base<Behaviour>()
        .Field("tippingPart", &FallingMaterial::tippingPart)
        .Field("openSide", &FallingMaterial::openSide)
        .Field("tipAngle", &FallingMaterial::tipAngle)
        .Field("load", &FallingMaterial::load)
        .Field("material", &FallingMaterial::material);
    // The time of the last blast is private and not registered, so a newly created explosion
    // counts as not yet gone off and its flash level is 0 until Explode runs. Effects left empty
    // are skipped.
    r.Component<Explosion>("Explosion")
        .Base<Behaviour>()
        .Field("flash", &Explosion::flash)
        .Field("fireball", &Explosion::fireball)
        .Field("debris", &Explosion::debris)
        .Field("smoke", &Explosion::smoke)
        .Field("flashIntensity", &Explosion::flashIntensity)
        .Field("flashTime", &Explosion::flashTime)
        .Field("explodeOnEnable", &Explosion::explodeOnEnable)
        .Method("Explode", &Explosion::Explode);
    // With whileEngineRuns off, car has no effect on the flash. The angle and the flash level are
    // worked out from the clock, so there is no running state to register.
    r.Component<Beacon>("Beacon")
        .Base<Behaviour>()
        .Field("lamp", &Beacon::lamp)
        .Field("lens", &Beacon::lens)
        .Field("car", &Beacon::car)
        .Field("color", &Beacon::color)
        .Field("period", &Beacon::period)
        .Field("radius", &Beacon::radius)
        .Field("intensity", &Beacon::intensity)
        .Field("whileEngineRuns", &Beacon::whileEngineRuns);
}

}  // namespace

void RegisterWorksiteEffectTypes() {
    // This and the app's registration come before the check below, so they run on repeated calls
    // too.
    RegisterEngineTypes();
    // FadeInOutAdvanced drives the app's CanvasFade.
    RegisterAppTypes();
    TypeRegistry& r = TypeRegistry::Get();
    // A repeated call stops here. RegisterMotion adds ObjectShake along with the rest of the set,
    // so finding it stands for all four groups; registering it alone elsewhere would make this
    // skip the others.
    if (r.Find<ObjectShake>()) return;
    RegisterMotion(r);
    RegisterFades(r);
    RegisterCapture(r);
    RegisterMachineEffects(r);
}

}  // namespace gw
