#pragma once

namespace gw {

class Rigidbody;

/// Contacts between two particular bodies. A load hanging from a machine's hook would otherwise
/// push (and be pushed by) the machine that carries it; skipping that one pair keeps the load
/// solid against everything else: the ground, trucks, props.
namespace BodyPairs {

/// Skips (`ignore`) or restores the contacts between `a` and `b`. Both bodies must be in the
/// simulation (Physics::SyncTransforms puts new ones in); returns false when one is not. Call it
/// before the two first touch: a contact already under way is not dropped.
bool Ignore(const Rigidbody& a, const Rigidbody& b, bool ignore = true);
/// True while the contacts between `a` and `b` are skipped.
bool Ignored(const Rigidbody& a, const Rigidbody& b);

}  // namespace BodyPairs
}  // namespace gw
