#pragma once

namespace gw {

/// Registers the lesson checkpoints (two- and four-point checks, bucket attachment, lifting volume,
/// completion and failure volumes, the trigger-to-event component) and the working lessons
/// (digging, coins, hook, drop place). Idempotent.
void RegisterLessonTypes();

}  // namespace gw
