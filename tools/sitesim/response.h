#pragma once

#include <string>

#include "routetable.h"

namespace sitesim {

// Answers one request with route, carrying out its fault. A plain 200 route answers a Range
// header ("bytes=A-B", "bytes=A-", "bytes=-N") with 206 and that part, or 416 when the
// range lies outside the body. The caller closes fd afterwards unless the answer already
// reset the connection (then the function returns false).
bool SendRoute(int fd, const Route& route, bool withBody, const std::string& range = "");

// The byte range [first, last] of a body of size bytes that a Range header asks for;
// false when the header is not one single byte range or lies outside the body.
bool ParseByteRange(const std::string& range, size_t size, size_t& first, size_t& last);

// A plain answer with a short body (unknown routes, the control API).
void SendPlain(int fd, int status, const std::string& body);

// Bytes of the filler body of a Big fault: 64-byte text lines.
std::string FillerLines(size_t bytes);

}  // namespace sitesim
