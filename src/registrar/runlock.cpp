/*
 * Takes the registrar's exclusive lock on a file in the registry store's folder.
 */
#include "registrar/runlock.h"

#include "platform/registry.h"
#include "platform/registrystore.h"

namespace registrar {

platform::UniqueFd LockRegistrarRun() {
    return platform::LockExclusive(platform::RegistryDir(), "registrar.lock");
}

}  // namespace registrar
