#pragma once

#include "platform/unixsocket.h"

namespace registrar {

// Held for a whole registration, so that registrars started at the same moment (one per
// murvex start) run one after the other: interleaved, one could delete the scheme's key
// while another is half-way through writing it. Released when the descriptor closes or
// the process ends. An invalid descriptor (no lock to be had) lets the run go on.
platform::UniqueFd LockRegistrarRun();

}  // namespace registrar
