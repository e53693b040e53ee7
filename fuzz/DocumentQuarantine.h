#pragma once

// For the targets that build a whole document per input. A seed script frees
// about 0.6 MB per input, but AddressSanitizer's default quarantine (256 MB)
// keeps every freed block out of use for hundreds of inputs, so each input
// allocates on fresh pages and the page faults cost more than the reader.
// A 32 MB quarantine still holds the frees of dozens of inputs: a use after
// free within one input, or from the input before, is caught as before.
// The settings target needs it too: the store's readers keep Qt's parsed
// files and scratch copies between inputs, so libFuzzer's leak check runs
// after many inputs, and it walks every block the quarantine holds.
// A quarantine_size_mb in ASAN_OPTIONS still wins. Under libFuzzer only: the
// replay driver of the test build sets its own defaults.
#ifdef ORVANE_LIBFUZZER
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=32";
}
#endif
