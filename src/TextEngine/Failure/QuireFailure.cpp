/*
 * Keeps a chain of failure frames in the memory globals, innermost first, and turns an engine
 * error into a C++ exception. A raise stores the code and ref, unlinks the innermost frame and
 * throws, and quire_run_in_frame catches the exception and answers its code. With an empty chain,
 * a raise or pop calls a handler instead of throwing.
 */
#include "QuireFailure.h"

#include <cstdlib>

namespace {

void TakeNoFramePath(quire_memory_globals* globals)
{
    // Only one handler runs, and if it returns, so does the raise or pop that led here.
    if (globals->no_frame_proc) {
        globals->no_frame_proc(globals);
        return;
    }
    if (globals->fatal_proc)
        globals->fatal_proc(kQuireNoFrame, 0);
    else
        quire_default_fatal(kQuireNoFrame, 0);
}

} // namespace

quire_memory_globals* quire_push_failure_frame(quire_memory_globals* globals,
                                               quire_failure_frame* frame)
{
    frame->next = globals->failure_chain;
    globals->failure_chain = frame;
    globals->last_error = 0;
    globals->failure_detail = 0;
    return globals;
}

void quire_pop_failure_frame(quire_memory_globals* globals)
{
    if (!globals->failure_chain) {
        TakeNoFramePath(globals);
        return;
    }
    globals->failure_chain = globals->failure_chain->next;
}

void quire_raise_failure(quire_memory_globals* globals, std::int32_t code, quire_memory_ref ref)
{
    if (!globals->failure_chain) {
        TakeNoFramePath(globals);
        return;
    }
    globals->last_error = code;
    globals->failed_ref = ref;
    // Unlinked before the throw, so a raise made while this one is handled goes to the next outer
    // frame.
    globals->failure_chain = globals->failure_chain->next;
    throw quire_failure{code};
}

void quire_reraise_unless(quire_memory_globals* globals, std::int32_t expected, std::int32_t code)
{
    if (code != 0 && code != expected)
        quire_raise_failure(globals, code, nullptr);
}

void quire_note_failure(quire_memory_globals* globals, std::int32_t code, quire_memory_ref ref,
                        std::uint32_t detail)
{
    globals->last_error = code;
    if (!globals->failed_ref)
        globals->failed_ref = ref;
    if (!globals->failure_detail)
        globals->failure_detail = detail;
}

std::int32_t quire_file_error(std::int32_t result)
{
    // Related results share one code: -61 gives -54 and -40 gives -39. Unlisted ones, positive
    // values included, become kQuireIOError.
    switch (result) {
    case 0:
        return 0;
    case -61:
    case -54:
        return -54;
    case -45:
    case -44:
    case -38:
        return result;
    case -40:
    case -39:
        return -39;
    case -34:
    case -33:
        return -34;
    default:
        return kQuireIOError;
    }
}

void quire_drop_failure_frame(quire_memory_globals* globals, quire_failure_frame* frame)
{
    // After a raise the frame is usually unlinked already; the walk then finds nothing and leaves
    // the outer frames in place.
    for (auto* link = globals->failure_chain; link; link = link->next) {
        if (link == frame) {
            globals->failure_chain = frame->next;
            return;
        }
    }
}

void quire_default_fatal(std::int32_t, std::int32_t)
{
    std::abort();
}
