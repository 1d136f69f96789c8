#pragma once

#include <string>

#include "routetable.h"

namespace sitesim {

// Answers one request with route, carrying out its fault. The caller closes fd afterwards
// unless the answer already reset the connection (then the function returns false).
bool SendRoute(int fd, const Route& route, bool withBody);

// A plain answer with a short body (unknown routes, the control API).
void SendPlain(int fd, int status, const std::string& body);

// Bytes of the filler body of a Big fault: 64-byte text lines.
std::string FillerLines(size_t bytes);

}  // namespace sitesim
