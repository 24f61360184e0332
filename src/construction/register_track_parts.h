#pragma once

namespace gw {

class TypeRegistry;

/// The walking character's sensing, the rails, gravel and ground spots, and rock breaking of the
/// train-track levels. Called by RegisterConstructionTypes.
void RegisterTrackParts(TypeRegistry& r);

}  // namespace gw
