#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class Digging;
class Text;
class Transform;

/// The step line of a loading lesson (sand into the dump truck): it names the one step under way,
/// as the player's bucket stands: the engine, the arm, opening the bucket onto its stop, swinging it over
/// the heap, lowering it in, lifting and swinging the load over the truck, lowering it into the
/// body, the pour; nothing once `loads` loads are in.
class LoadSteps : public Behaviour {
public:
    Ref<Text> hint;         ///< the step line
    Ref<Transform> heap;    ///< what the bucket digs from
    Ref<Transform> truck;   ///< what it pours into: the bucket's middle must be over its own collider
    int loads = 3;          ///< loads that complete the lesson
    Ref<Digging> digging;   ///< the bucket's; none: the one on the controller's chosen vehicle

    std::string engineHint = "Start the engine ({key:Engine}).";
    std::string armHint;
    std::string openHint;   ///< the bucket is not open on its stop (where it scoops and pours)
    std::string findHint;   ///< open and empty, not over the heap
    std::string lowerHint;  ///< open and empty over the heap
    std::string carryHint;  ///< loaded, not over the truck
    std::string dropHint;   ///< loaded over the truck
    std::string pourHint;   ///< the load is pouring

    void Update() override;
    /// R: the bucket empty, no load counted, the truck's body empty again (the heap is its own).
    void ResetLesson();

private:
    Digging* Bucket();
};

}  // namespace gw
