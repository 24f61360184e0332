#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class CanvasFade;
class GameObject;

/// Rotating objects (pictures): one of Objects is shown; every DelayPerObject seconds the group
/// fades out and, 1.5 s later, back in with another. Each object shows once per cycle, in random
/// order, and a new cycle never starts with the object that ended the last one.
class RandomObjectEnabler : public Behaviour {
public:
    std::vector<Ref<GameObject>> Objects;
    float DelayPerObject = 5.0f;  ///< seconds
    Ref<CanvasFade> Fade;         ///< the fader on this object
    std::vector<bool> Checked;    ///< one per object, built when it starts
    bool FreeBit = false;         ///< entries equal to it are free
    int LastObjectIndex = -1;     ///< the object shown; -1 before the first
    bool DontAnimateIfSingleObject = true;

    void Start() override;
    void ChangeObject();
    void FadeObjectIn();
    /// Hides the object shown and shows the next one.
    void SetObject();
    int GetRandomIndex();
    bool AllDone() const;
};

}  // namespace gw
