#pragma once

#include <string>

namespace sitesim {

struct Request {
    std::string line;    // the request line exactly as received, without its line end
    std::string head;    // the header lines after it, exactly as received, up to the blank line
    std::string method;
    std::string host;    // from the proxy-form target, else the Host header; port removed
    std::string target;  // origin form: path and query, bytes as sent
    std::string range;   // the Range header's value, "" when there is none
    std::string body;
};

// Reads one request from a connected socket. False when the peer sent nothing usable.
bool ReadRequest(int fd, Request& request);

// Splits a request target: proxy form ("http://host:port/path?q") gives host and origin
// target; origin form leaves host empty and the target as it is.
void SplitTarget(const std::string& rawTarget, std::string& host, std::string& target);

// Decodes %XX and '+' of a query value.
std::string DecodeQueryValue(const std::string& value);

// The value of name in the query part of target ("" when it is not there).
std::string QueryValue(const std::string& target, const std::string& name);

}  // namespace sitesim
