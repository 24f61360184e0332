/*
 * Copies the application's persistent-data path into PPath as text.
 */
#include "app/persistance_storage_path.h"

#include "platform/core/application.h"

namespace gw {

void PersistanceStoragePath::Start() {
    PPath = Application::persistentDataPath().string();
}

}  // namespace gw
