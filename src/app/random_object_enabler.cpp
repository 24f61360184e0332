/*
 * Shows one object of a group at a time and changes it on a timer. ChangeObject starts the
 * fade-out and schedules FadeObjectIn, which fades in and lets SetObject make the swap, with
 * Checked and LastObjectIndex remembering the rotation.
 */
#include "app/random_object_enabler.h"

#include "app/canvas_fade.h"
#include "app/rotation_without_repeats.h"
#include "platform/core/game_object.h"

namespace gw {

void RandomObjectEnabler::Start() {
    Checked.assign(Objects.size(), false);
    // Hides objects left active in the scene, so that just the chosen one shows.
    for (const Ref<GameObject>& object : Objects) {
        if (object) object->SetActive(false);
    }
    if (!(DontAnimateIfSingleObject && Objects.size() == 1) && !Objects.empty())
        InvokeRepeating("ChangeObject", DelayPerObject, DelayPerObject);
    Fade = GetComponent<CanvasFade>();
    LastObjectIndex = -1;
    SetObject();
}

void RandomObjectEnabler::ChangeObject() {
    if (Fade) Fade->FadeOut();
    Invoke("FadeObjectIn", 1.5f);
}

void RandomObjectEnabler::FadeObjectIn() {
    if (Fade) Fade->FadeIn();
    SetObject();
}

void RandomObjectEnabler::SetObject() {
    // LastObjectIndex is -1 on the first call, so there is nothing to hide yet.
    if (LastObjectIndex >= 0 && LastObjectIndex < static_cast<int>(Objects.size()) &&
        Objects[LastObjectIndex])
        Objects[LastObjectIndex]->SetActive(false);
    const int next = GetRandomIndex();
    if (next < 0) return;
    LastObjectIndex = next;
    // An empty reference still takes its turn: it is marked used and nothing is visible until the
    // next change.
    if (Objects[next]) Objects[next]->SetActive(true);
    RotationWithoutRepeats::MarkUsed(Checked, FreeBit, next);
}

int RandomObjectEnabler::GetRandomIndex() {
    return RotationWithoutRepeats::GetRandomIndex(Checked, FreeBit, LastObjectIndex);
}

bool RandomObjectEnabler::AllDone() const {
    return RotationWithoutRepeats::AllDone(Checked, FreeBit);
}

}  // namespace gw
