/*
 * Converts events to and from their framed byte form. Both encoders build the payload first,
 * because the length in front counts only the bytes after it. Replies are decoded by the request
 * reader's DecodePayload, so the parameter layout written here must stay the one it reads.
 */
#include "ScriptEventFrames.h"

#include "OVScriptEvent.h"
#include "OVScriptEventFrameReader.h"

#include <utility>

namespace {

void AppendScriptFrameWord(std::string& bytes, std::uint32_t value)
{
    // The high byte goes first whatever the machine's own byte order: 258 becomes 00 00 01 02.
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void AppendScriptFrameParameters(std::string& bytes, const OVScriptEvent& event)
{
    for (const OVScriptEventParameter& parameter : event.GetParameters()) {
        AppendScriptFrameWord(bytes, parameter.mKeyword);
        AppendScriptFrameWord(bytes, parameter.mType);
        AppendScriptFrameWord(bytes, static_cast<std::uint32_t>(parameter.mBytes.size()));
        bytes += parameter.mBytes;
    }
}

std::string ScriptFrameWithLength(const std::string& payload)
{
    std::string frame;
    AppendScriptFrameWord(frame, static_cast<std::uint32_t>(payload.size()));
    return frame + payload;
}

} // namespace

std::string EncodeScriptEventRequest(const OVScriptEvent& event)
{
    std::string payload;
    if (event.HasClass())
        AppendScriptFrameWord(payload, event.GetClass());
    // An id without a class is left out, since the reader would take those four bytes for the
    // class.
    if (event.HasClass() && event.HasId())
        AppendScriptFrameWord(payload, event.GetId());
    AppendScriptFrameParameters(payload, event);
    return ScriptFrameWithLength(payload);
}

std::string EncodeScriptEventReply(std::int32_t result, const OVScriptEvent& reply)
{
    std::string payload;
    // A negative result travels as its two's complement bits, so -1708 is sent as FF FF F9 54 and
    // DecodeScriptEventReply casts it back.
    AppendScriptFrameWord(payload, static_cast<std::uint32_t>(result));
    AppendScriptFrameParameters(payload, reply);
    return ScriptFrameWithLength(payload);
}

bool DecodeScriptEventReply(const std::string& payload, std::int32_t& result, OVScriptEvent& reply)
{
    if (payload.size() < 4)
        return false;
    // The result stands where a request's class would: the same reader
    // takes the parameters after a blank id.
    std::string asRequest = payload.substr(0, 4) + std::string(4, '\0') + payload.substr(4);
    OVScriptEvent decoded;
    // A payload of just the result becomes 8 bytes here and decodes as a reply without parameters.
    // On failure neither result nor reply has been touched.
    if (!OVScriptEventFrameReader::DecodePayload(asRequest.data(), asRequest.size(), decoded))
        return false;
    result = static_cast<std::int32_t>(decoded.GetClass());
    // Only the parameters are copied to a fresh event, so the result and the blank id do not show
    // up as the reply's class and id.
    OVScriptEvent parameters;
    for (const OVScriptEventParameter& parameter : decoded.GetParameters())
        parameters.AddParameter(parameter);
    reply = std::move(parameters);
    return true;
}
