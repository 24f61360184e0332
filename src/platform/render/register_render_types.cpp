/*
 * Describes the render records and components to the type registry, tying each name string to a
 * member pointer so that fields and methods can be reached by name. The records come first, then
 * the components, all in one function that runs through once. The strings are independent of the
 * C++ identifiers: renaming a member leaves the registered name as it was, while changing a string
 * changes what data has to say.
 */
#include "platform/render/register_render_types.h"

#include "platform/reflect/type_registry.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/render_settings.h"
#include "platform/render/skybox.h"

namespace gw {

void RegisterRenderTypes() {
    TypeRegistry& r = TypeRegistry::Get();
    // MeshRenderer stands for the whole set: once it is found, everything below is skipped. It
    // must therefore not be registered anywhere else beforehand, or the other types would stay
    // unregistered.
    if (r.Find<MeshRenderer>()) return;

    // The element type of a material's "floats": the entry {"name": "_Glossiness", "value": 0.45}
    // has exactly these two keys.
    r.Struct<MaterialFloat>("MaterialFloat")
        .Field("name", &MaterialFloat::name)
        .Field("value", &MaterialFloat::value);
    // These names match the MATERIAL keys described in model_file.h, so changing one also changes
    // the format of model files.
    r.Struct<Material>("Material")
        .Field("color", &Material::color)
        .Field("texture", &Material::texture)
        .Field("tiling", &Material::tiling)
        .Field("emissive", &Material::emissive)
        .Field("floats", &Material::floats);
    r.Struct<AnimationClip>("AnimationClip")
        .Field("name", &AnimationClip::name)
        .Field("property", &AnimationClip::property)
        .Field("from", &AnimationClip::from)
        .Field("to", &AnimationClip::to)
        .Field("duration", &AnimationClip::duration)
        .Field("loop", &AnimationClip::loop)
        .Field("playOnEnable", &AnimationClip::playOnEnable)
        .Field("trigger", &AnimationClip::trigger)
        .Field("whileTrigger", &AnimationClip::whileTrigger)
        .Field("swing", &AnimationClip::swing)
        .Field("target", &AnimationClip::target)
        .Field("onEnd", &AnimationClip::onEnd);

    r.Component<MeshRenderer>("MeshRenderer")
        .Field("primitive", &MeshRenderer::primitive)
        .Field("materials", &MeshRenderer::materials)
        .Field("model", &MeshRenderer::model)
        .Field("part", &MeshRenderer::part)
        .Field("uvOffset", &MeshRenderer::uvOffset)
        .Field("castShadows", &MeshRenderer::castShadows);
    r.Component<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("clearColor", &Camera::clearColor);
    // Field names belong to their type: "color" is also registered for Material and ParticleEffect
    // without a clash.
    r.Component<Light>("Light")
        .Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range);
    r.Component<RenderSettings>("RenderSettings")
        .Field("skybox", &RenderSettings::skybox)
        .Field("fog", &RenderSettings::fog)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogDensity", &RenderSettings::fogDensity)
        .Field("ambientLight", &RenderSettings::ambientLight);
    r.Component<Skybox>("Skybox").Field("material", &Skybox::material);
    // Covers the effect's public settings but not its running state, such as the start time and
    // the stored particles. The effect reads the settings anew on each update and sample, so a
    // change also reaches living particles: lowering lifetime from 1 to 0.5 drops those older than
    // half a second at the next Update. Play is more than setting "emitting", as it also restarts
    // the clock that "duration" is measured from.
    r.Component<ParticleEffect>("ParticleEffect")
        .Field("color", &ParticleEffect::color)
        .Field("size", &ParticleEffect::size)
        .Field("rate", &ParticleEffect::rate)
        .Field("lifetime", &ParticleEffect::lifetime)
        .Field("speed", &ParticleEffect::speed)
        .Field("spread", &ParticleEffect::spread)
        .Field("gravity", &ParticleEffect::gravity)
        .Field("loop", &ParticleEffect::loop)
        .Field("duration", &ParticleEffect::duration)
        .Field("colorOverLife", &ParticleEffect::colorOverLife)
        .Field("endColor", &ParticleEffect::endColor)
        .Field("endSize", &ParticleEffect::endSize)
        .Field("emitting", &ParticleEffect::emitting)
        .Field("worldSpace", &ParticleEffect::worldSpace)
        .Field("maxParticles", &ParticleEffect::maxParticles)
        .Method("Play", &ParticleEffect::Play)
        .Method("Stop", &ParticleEffect::Stop);
    // A new clip setting belongs with the AnimationClip record above; a new Animator method needs
    // its own line here to be found by name.
    r.Component<Animator>("Animator")
        .Field("clips", &Animator::clips)
        .Field("useUnscaledTime", &Animator::useUnscaledTime)
        .Method("Play", &Animator::Play)
        .Method("Stop", &Animator::Stop)
        .Method("SetBoolTrue", &Animator::SetBoolTrue)
        .Method("SetBoolFalse", &Animator::SetBoolFalse);
}

}  // namespace gw
