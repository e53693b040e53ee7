#pragma once

// Writes the text to the system log; with the stack flag a line break and
// the current call stack follow it.
void quire_log_message(const char* text, bool with_stack);
