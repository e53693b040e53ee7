#pragma once

#include <cstdint>
#include <string>

class OVScriptEvent;

// A request as a client sends it: length, class, id and parameters.
std::string EncodeScriptEventRequest(const OVScriptEvent& event);
// The answer to a request: length, the result and the reply's parameters.
std::string EncodeScriptEventReply(std::int32_t result, const OVScriptEvent& reply);
// A reply's bytes after its length; false when they do not parse.
bool DecodeScriptEventReply(const std::string& payload, std::int32_t& result, OVScriptEvent& reply);
