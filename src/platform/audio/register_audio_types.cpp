/*
 * Describes the two audio components to the type registry, so that their fields and methods can be
 * reached by name.
 */
#include "platform/audio/register_audio_types.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/reflect/type_registry.h"

namespace gw {

void RegisterAudioTypes() {
    TypeRegistry& r = TypeRegistry::Get();
    // AudioSource stands for both types: once it is found, nothing is registered again.
    if (r.Find<AudioSource>()) return;
    r.Component<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Field("outputGroup", &AudioSource::outputGroup)
        // Writing it plays or stops, so scripts and tools can read and drive it.
        .Property<bool>(
            "isPlaying", [](const AudioSource& s) { return s.isPlaying(); },
            [](AudioSource& s, bool play) {
                // Writing true to a source that is already playing does not restart it. A paused
                // source reads as not playing, so writing true starts its clip from the beginning
                // instead of resuming it.
                if (play && !s.isPlaying()) s.Play();
                if (!play) s.Stop();
            })
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause)
        .Method("PlayOneShot", &AudioSource::PlayOneShotByName);
    // No fields are listed, as volume and pause are static and belong to no single listener.
    r.Component<AudioListener>("AudioListener");
}

}  // namespace gw
