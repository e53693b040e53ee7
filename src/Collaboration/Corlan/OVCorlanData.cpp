/*
 * Builds, writes and parses the service's messages, each a list of headers and a body. Values are
 * converted to UTF-8 when added and back when asked for. Serialize and Read mirror each other,
 * swapping a CR LF inside a value for a marker and back, while SetBody keeps "Content-Length" in
 * step with the body. Read empties the message first, then takes the header block and after it as
 * much body as the announced length and the caller's limit allow.
 */
#include "OVCorlanData.h"

#include "OVCorlanMgr.h"
#include "OVCorlanSocket.h"
#include "OVMacRoman.h"

#include <limits>

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr const char* kHeaderEnd = "\r\n\r\n";

// Searches on behind the inserted text, so a replacement that contains the searched text is not
// replaced again. The searched text must not be empty: it would be found at every position and the
// loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

OVCorlanData::OVCorlanData(const std::string& userName, const std::string& password,
                           const std::string& action, const std::string& body)
    : mBody(body)
{
    AddHeader("Username", userName);
    AddHeader("Password", password);
    AddHeader("Content-Length", static_cast<long long>(body.size()));
    AddHeader("Action", action);
}

OVCorlanData::OVCorlanData(const std::string& action, const std::string& body)
    : OVCorlanData(OVCorlanMgr::Get().GetUserName(), OVCorlanMgr::Get().GetPassword(), action, body)
{}

void OVCorlanData::AddHeader(const std::string& name, const std::string& text)
{
    mHeaders.emplace_back(name, OVMacRoman::ToUtf8(text));
}

void OVCorlanData::AddHeader(const std::string& name, long long number)
{
    mHeaders.emplace_back(name, std::to_string(number));
}

void OVCorlanData::SetHeader(const std::string& name, const std::string& text)
{
    for (auto& header : mHeaders)
        if (header.first == name)
            header.second = OVMacRoman::ToUtf8(text);
}

void OVCorlanData::SetHeader(const std::string& name, long long number)
{
    for (auto& header : mHeaders)
        if (header.first == name)
            header.second = std::to_string(number);
}

std::string OVCorlanData::GetHeader(const std::string& name) const
{
    for (const auto& header : mHeaders)
        if (header.first == name)
            return OVMacRoman::FromUtf8(header.second);
    return std::string();
}

std::uint64_t OVCorlanData::GetHeaderNumber(const std::string& name) const
{
    const std::string text = GetHeader(name);
    if (text.empty())
        return 0;
    std::uint64_t number = 0;
    constexpr std::uint64_t kLimit = std::numeric_limits<std::uint64_t>::max();
    for (char c : text) {
        // One character that is no digit voids the whole value: "12a" and "-5" both give 0, not 12
        // or 5.
        if (c < '0' || c > '9')
            return 0;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tested before the multiplication, because unsigned arithmetic would wrap silently. The
        // limit is 18446744073709551615: after 1844674407370955161 a digit 5 still passes, while
        // with a 6 the quotient is 1844674407370955160 and the result is 0.
        if (number > (kLimit - digit) / 10)
            return 0;
        number = number * 10 + digit;
    }
    return number;
}

void OVCorlanData::SetBody(const std::string& body)
{
    mBody = body;
    const auto length = static_cast<long long>(body.size());
    for (const auto& header : mHeaders)
        if (header.first == "Content-Length" && !header.second.empty()) {
            // SetHeader rewrites every header of the name, so one call is enough and the loop can
            // stop here.
            SetHeader("Content-Length", length);
            return;
        }
    AddHeader("Content-Length", length);
}

std::string OVCorlanData::Serialize() const
{
    std::string text;
    for (const auto& [name, value] : mHeaders) {
        std::string line = value;
        // Works on a copy, so the stored value keeps its CR LF. Left in, it would end the header
        // line early, and two in a row would read as the end of the header block.
        ReplaceAll(line, kLineEnd, kCorlanRecordMarker);
        text += name + "\t" + line + kLineEnd;
    }
    text += kLineEnd;
    return text + mBody;
}

void OVCorlanData::Write(OVCorlanSocket& socket) const
{
    if (socket.IsOpen())
        socket.Write(Serialize());
}

OVCorlanFailure OVCorlanData::Read(OVCorlanSocket& socket, std::uint64_t mostBody)
{
    mHeaders.clear();
    mBody.clear();
    const std::string received = socket.ReadUntil(kHeaderEnd);
    const std::size_t end = received.find(kHeaderEnd);
    // Without a whole header block, or with one past the limit, nothing of
    // the response counts.
    if (end == std::string::npos)
        return received.size() > kMaxHeaderBytes ? OVCorlanFailure::kTooLarge
                                                 : OVCorlanFailure::kIncomplete;
    if (end > kMaxHeaderBytes)
        return OVCorlanFailure::kTooLarge;

    const std::string block = received.substr(0, end);
    std::size_t start = 0;
    // The block was cut before its closing CR LF CR LF, so its last line has no line end and is
    // taken before the loop stops. In "A\t1\r\nB\t2" the first line ends at 3, the next starts at
    // 5 and runs to the end.
    while (true) {
        const std::size_t lineEnd = block.find(kLineEnd, start);
        const std::string piece =
            block.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
        // Split at the first TAB only, since the marker has TABs of its own that belong to the
        // value. A line without a TAB is passed over.
        const std::size_t tab = piece.find('\t');
        if (tab != std::string::npos) {
            std::string value = piece.substr(tab + 1);
            ReplaceAll(value, kCorlanRecordMarker, kLineEnd);
            // Stored directly, not through AddHeader, which would convert a value that is already
            // UTF-8 a second time.
            mHeaders.emplace_back(piece.substr(0, tab), value);
        }
        if (lineEnd == std::string::npos)
            break;
        start = lineEnd + 2;
    }

    const std::uint64_t length = GetContentLength();
    // Also the case of a missing or unreadable length; bytes that came behind the headers are then
    // not taken as a body.
    if (length == 0)
        return OVCorlanFailure::kNone;
    const std::size_t bodyStart = end + 4;
    std::string body = received.substr(bodyStart);
    // The server's length is a claim: past the request's limit nothing more
    // is read, and what came with the headers is kept only up to the limit.
    if (length > mostBody) {
        if (body.size() > mostBody)
            body.resize(static_cast<std::size_t>(mostBody));
        // Replaces the announced length by the kept one: with a limit of 65536, 100000 announced
        // and 70000 already here, the body and "Content-Length" both end at 65536.
        SetBody(body);
        return OVCorlanFailure::kTooLarge;
    }
    OVCorlanFailure result = OVCorlanFailure::kNone;
    if (length > body.size()) {
        // The read that found the headers may have brought part of the body: of 1000 bytes
        // announced with 200 here, 800 are still to be read. The count is capped because the
        // socket takes a signed number, and a larger one would turn negative.
        const std::uint64_t missing = length - body.size();
        constexpr auto kMost = static_cast<std::uint64_t>(std::numeric_limits<long long>::max());
        const std::string more =
            socket.Read(static_cast<long long>(missing > kMost ? kMost : missing));
        if (more.empty())
            result = OVCorlanFailure::kIncomplete;
        body += more;
    }
    SetBody(body);
    return result;
}
