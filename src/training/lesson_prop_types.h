#pragma once

namespace gw {

/// Registers what the working lessons put on the site round the Digging, coin and hook components:
/// dug heaps, loading arrows, the coin lesson's end, hook loads. Idempotent.
void RegisterLessonPropTypes();

}  // namespace gw
