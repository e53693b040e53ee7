/*
 * Sends a text to the system log and, on request, puts the current stack frames after it, one to a
 * line.
 */
#include "QuireDiagnostics.h"

#include <execinfo.h>
#include <syslog.h>

#include <cstdlib>
#include <string>

namespace {

constexpr int kStackDepth = 32;

std::string CallStack()
{
    void* frames[kStackDepth];
    const int depth = backtrace(frames, kStackDepth);
    char** symbols = backtrace_symbols(frames, depth);
    std::string stack;
    for (int i = 0; symbols && i < depth; ++i) {
        stack += symbols[i];
        stack += '\n';
    }
    // One block holds the array and its strings, so this single free releases everything; free
    // accepts null.
    std::free(symbols);
    return stack;
}

} // namespace

void quire_log_message(const char* text, bool with_stack)
{
    std::string message = text ? text : "";
    if (with_stack) {
        message += '\n';
        message += CallStack();
    }
    syslog(LOG_NOTICE, "%s", message.c_str());
}
