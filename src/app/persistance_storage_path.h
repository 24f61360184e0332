#pragma once

#include <string>

#include "platform/core/behaviour.h"

namespace gw {

/// Records the persistent-data folder when it starts (for inspection; nothing reads it).
class PersistanceStoragePath : public Behaviour {
public:
    std::string PPath;

    void Start() override;
};

}  // namespace gw
