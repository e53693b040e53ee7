#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class OVCorlanSocket;
enum class OVCorlanFailure;

// One message of the online project service, in either direction: named
// header lines in order and a body. Values are kept as UTF-8 and given and
// taken as Mac OS Roman; the body travels untouched. There is no request or
// status line: the "Action" header names the message.
class OVCorlanData
{
public:
    // A value's CR LF travels as this, so that every header stays one line.
    static constexpr const char* kCorlanRecordMarker = "\tInsHeadEndRecord. \t";
    // More header bytes than this end the read with an empty message.
    static constexpr std::size_t kMaxHeaderBytes = 1024 * 1024;
    // The most the body of an answer may hold unless its request allows
    // more: the service answers most requests with "yes", "no" or a few
    // headers.
    static constexpr std::uint64_t kSmallAnswerBytes = 64 * 1024;
    // A version list: a line for each version with its comment.
    static constexpr std::uint64_t kVersionListAnswerBytes = 8 * 1024 * 1024;
    // Read without a limit: for bytes already in hand, never the network.
    static constexpr std::uint64_t kNoLimit = ~std::uint64_t{0};

    OVCorlanData() = default;
    // "Username", "Password", "Content-Length" (the body's length) and
    // "Action", in that order, with the body.
    OVCorlanData(const std::string& userName, const std::string& password,
                 const std::string& action, const std::string& body);
    // The same with the signed-in user's name and password.
    OVCorlanData(const std::string& action, const std::string& body);

    void AddHeader(const std::string& name, const std::string& text);
    void AddHeader(const std::string& name, long long number);
    // Replaces the value of every header of the name; adds none.
    void SetHeader(const std::string& name, const std::string& text);
    void SetHeader(const std::string& name, long long number);

    // The first header of the name, in Mac OS Roman (a character it lacks,
    // or a malformed byte, reads "?"); empty when there is none.
    std::string GetHeader(const std::string& name) const;
    // The first header of the name as an unsigned decimal number; 0 when it
    // is missing, empty, not all digits or too large.
    std::uint64_t GetHeaderNumber(const std::string& name) const;
    std::string GetAction() const { return GetHeader("Action"); }
    std::uint64_t GetContentLength() const { return GetHeaderNumber("Content-Length"); }

    const std::vector<std::pair<std::string, std::string>>& GetHeaders() const { return mHeaders; }
    std::string GetBody() const { return mBody; }
    // Stores the body and its length in "Content-Length" (added last when
    // the message has no such header with a value).
    void SetBody(const std::string& body);

    // The wire form: each header's name, TAB, value and CR LF, an empty
    // line, then the body.
    std::string Serialize() const;
    // Writes the wire form when the socket is open.
    void Write(OVCorlanSocket& socket) const;
    // Fills this message from the response arriving on the socket; what
    // does not read as a message leaves it empty. The body is what arrived
    // of the announced length, never more than mostBody bytes: an answer
    // announcing more is not read any further (kTooLarge), and one that
    // ends before its header block or its length is cut short
    // (kIncomplete). kNone for a whole answer.
    OVCorlanFailure Read(OVCorlanSocket& socket, std::uint64_t mostBody = kNoLimit);

    // A request's: the most its answer's body may hold (not sent).
    void SetAnswerLimit(std::uint64_t bytes) { mAnswerLimit = bytes; }
    std::uint64_t GetAnswerLimit() const { return mAnswerLimit; }

private:
    std::vector<std::pair<std::string, std::string>> mHeaders;
    std::string mBody;
    std::uint64_t mAnswerLimit = kSmallAnswerBytes;
};
