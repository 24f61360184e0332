#pragma once

namespace gw {

/// Registers the render component types (MeshRenderer, Camera, Light, RenderSettings, Skybox,
/// ParticleEffect, Animator) and their records (Material, MaterialFloat, AnimationClip). Needs
/// RegisterPlatformTypes first. Idempotent.
void RegisterRenderTypes();

}  // namespace gw
