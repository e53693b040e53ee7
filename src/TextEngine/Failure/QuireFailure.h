#pragma once

#include "QuireFailureFrame.h"
#include "QuireMemoryGlobals.h"

#include <cstdint>
#include <optional>

// Engine result codes.
constexpr std::int32_t kQuireOutOfMemory = -108;
constexpr std::int32_t kQuireIOError = -36;
constexpr std::int32_t kQuireRoomShort = 257; // making room freed less than wanted
constexpr std::int32_t kQuireNoScratch = 258; // spill or reload with no scratch file
constexpr std::int32_t kQuireNoFrame = 522;   // a raise or pop with no frame
constexpr std::int32_t kQuireTooLongForLength = 523;

// Links the frame in front of the chain and clears the last error and detail.
// The work that follows must run where a quire_failure is caught for the frame:
// use quire_run_in_frame.
quire_memory_globals* quire_push_failure_frame(quire_memory_globals* globals,
                                               quire_failure_frame* frame);
// Unlinks the innermost frame; with none, takes the no-frame path.
void quire_pop_failure_frame(quire_memory_globals* globals);
// Records the code and ref, unlinks the innermost frame and resumes it. With
// no frame it takes the no-frame path and returns when that path returns.
void quire_raise_failure(quire_memory_globals* globals, std::int32_t code, quire_memory_ref ref);
// Raises code when it is neither 0 nor the expected one.
void quire_reraise_unless(quire_memory_globals* globals, std::int32_t expected, std::int32_t code);
// Records a failure without unwinding; an earlier ref and detail are kept.
void quire_note_failure(quire_memory_globals* globals, std::int32_t code, quire_memory_ref ref,
                        std::uint32_t detail);
// Maps a file operation's result (0 when it completed) to an engine code.
std::int32_t quire_file_error(std::int32_t result);
// Takes the frame, and any frame inside it, off the chain when still there.
void quire_drop_failure_frame(quire_memory_globals* globals, quire_failure_frame* frame);
// The default fatal procedure: ends the process with an abort signal.
void quire_default_fatal(std::int32_t code, std::int32_t detail);

// Runs work inside a failure frame. Answers nothing when the work completes
// (the frame popped), or the code the frame was resumed with.
template <typename Work>
std::optional<std::int32_t> quire_run_in_frame(quire_memory_globals* globals, Work&& work)
{
    quire_failure_frame frame{};
    quire_push_failure_frame(globals, &frame);
    try {
        work();
    } catch (const quire_failure& failure) {
        quire_drop_failure_frame(globals, &frame);
        return failure.code;
    } catch (...) {
        // Not a raise: leave no dangling frame on the chain.
        quire_drop_failure_frame(globals, &frame);
        throw;
    }
    quire_pop_failure_frame(globals);
    return std::nullopt;
}
