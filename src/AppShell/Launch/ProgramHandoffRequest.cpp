/*
 * Turns a list of paths into request bytes and back, and names the socket they travel over.
 * Decoding keeps no state between calls: it starts again at the header with the whole buffer
 * received so far, so a caller appends bytes and asks again while the answer is kNeedMore. Files
 * are handed out only with a complete request.
 */
#include "ProgramHandoffRequest.h"

std::string EncodeProgramHandoffRequest(const std::vector<std::string>& files)
{
    std::string request(kProgramHandoffHeader);
    for (const std::string& file : files) {
        // An empty path would write a lone NUL, which the decoder reads as the end of the request;
        // a NUL inside would split one path into two.
        if (file.empty() || file.find('\0') != std::string::npos)
            continue;
        request += file;
        request += '\0';
    }
    request += '\0';
    return request;
}

ProgramHandoffRequest DecodeProgramHandoffRequest(std::string_view bytes)
{
    ProgramHandoffRequest request;
    if (bytes.size() > kProgramHandoffLargestRequest) {
        request.mState = ProgramHandoffRequest::State::kBroken;
        return request;
    }
    const std::size_t headerSize = kProgramHandoffHeader.size();
    // Cutting the header to the length received lets a partial one pass: "orvane" matches its
    // first 6 characters and waits for more, while "orvanX" is broken at once.
    if (bytes.substr(0, headerSize) != kProgramHandoffHeader.substr(0, bytes.size())) {
        request.mState = ProgramHandoffRequest::State::kBroken;
        return request;
    }
    if (bytes.size() < headerSize)
        return request;
    std::size_t at = headerSize;
    for (;;) {
        const std::size_t end = bytes.find('\0', at);
        if (end == std::string_view::npos) {
            // A path under way must already read as an absolute one.
            if (at < bytes.size() && bytes[at] != '/')
                request.mState = ProgramHandoffRequest::State::kBroken;
            request.mFiles.clear();
            return request;
        }
        // An empty path marks the end: the second of two NULs, or the one right after the header
        // when no files are named.
        if (end == at) {
            if (end + 1 != bytes.size()) {
                request.mState = ProgramHandoffRequest::State::kBroken;
                request.mFiles.clear();
                return request;
            }
            request.mState = ProgramHandoffRequest::State::kComplete;
            return request;
        }
        if (bytes[at] != '/' || request.mFiles.size() >= kProgramHandoffMostFiles) {
            request.mState = ProgramHandoffRequest::State::kBroken;
            request.mFiles.clear();
            return request;
        }
        request.mFiles.emplace_back(bytes.substr(at, end - at));
        at = end + 1;
    }
}

std::string ProgramHandoffSocketName(unsigned userId, std::string_view display)
{
    // User 1000 on display ":0" gets "org.orvane.Orvane.program-1000-_0".
    std::string name = "org.orvane.Orvane.program-" + std::to_string(userId) + "-";
    if (display.empty())
        name += "none";
    // A socket's path is short: the tail of a long name is enough to tell
    // displays apart.
    if (display.size() > 40)
        display = display.substr(display.size() - 40);
    for (const char character : display) {
        const bool kept = (character >= 'a' && character <= 'z') ||
                          (character >= 'A' && character <= 'Z') ||
                          (character >= '0' && character <= '9') || character == '.' ||
                          character == '-' || character == '_';
        name += kept ? character : '_';
    }
    return name;
}
