#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What a second start of the program sends to the program already running
// for the same user and display, and the one answer it waits for: the files
// it was given to open, as absolute paths. The bytes are "orvane-open 1\n",
// then each path ended by a NUL, then one more NUL.

inline constexpr std::string_view kProgramHandoffHeader = "orvane-open 1\n";
// The running program's answer once it has taken the files.
inline constexpr std::string_view kProgramHandoffAccepted = "taken\n";
// A request larger than this is no request of ours.
inline constexpr std::size_t kProgramHandoffLargestRequest = 1 << 20;
inline constexpr std::size_t kProgramHandoffMostFiles = 4096;

struct ProgramHandoffRequest
{
    enum class State
    {
        kNeedMore, // a beginning of a request: read on
        kComplete, // mFiles holds the files
        kBroken    // not a request: close the connection
    };
    State mState = State::kNeedMore;
    std::vector<std::string> mFiles;
};

// The request naming the files; a path holding a NUL cannot be sent and is
// left out, as is an empty one.
std::string EncodeProgramHandoffRequest(const std::vector<std::string>& files);

// Reads the bytes received so far. A request is broken when its header is
// wrong, when it is larger or names more files than the limits above, when a
// path is relative, or when bytes follow its end.
ProgramHandoffRequest DecodeProgramHandoffRequest(std::string_view bytes);

// The socket's name in the user's runtime folder: one program per user and
// display. The display name may be a path (a Wayland socket): every
// character but letters, digits, '.', '-' and '_' is written as '_', and of a
// long name only its last 40 characters are used.
std::string ProgramHandoffSocketName(unsigned userId, std::string_view display);
