#include "platform/physics/body_pairs.h"

#include "platform/physics/detail/world_impl.h"
#include "platform/physics/rigidbody.h"

namespace gw::BodyPairs {

using physics_detail::WorldImpl;

bool Ignore(const Rigidbody& a, const Rigidbody& b, bool ignore) {
    btRigidBody* ba = WorldImpl::BodyOf(a);
    btRigidBody* bb = WorldImpl::BodyOf(b);
    if (!ba || !bb || ba == bb) return false;
    // Bullet asks both sides before it pairs two objects; marking one side is enough, and Bullet
    // does not look for doubles, so a pair is listed once.
    const bool skipped = !ba->checkCollideWithOverride(bb);
    if (ignore && !skipped) ba->setIgnoreCollisionCheck(bb, true);
    if (!ignore) {
        if (skipped) ba->setIgnoreCollisionCheck(bb, false);
        if (!bb->checkCollideWithOverride(ba)) bb->setIgnoreCollisionCheck(ba, false);
    }
    ba->activate(true);
    return true;
}

bool Ignored(const Rigidbody& a, const Rigidbody& b) {
    btRigidBody* ba = WorldImpl::BodyOf(a);
    btRigidBody* bb = WorldImpl::BodyOf(b);
    return ba && bb && (!ba->checkCollideWithOverride(bb) || !bb->checkCollideWithOverride(ba));
}

}  // namespace gw::BodyPairs
