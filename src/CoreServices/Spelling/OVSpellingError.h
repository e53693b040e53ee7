#pragma once

#include "OVGenericRange.h"

// A spelling problem found in a text: its kind and the characters it covers.
struct OVSpellingError
{
    // The word is not known.
    static constexpr int kMisspelled = 0;
    // The word repeats the word before it.
    static constexpr int kRepeatedWord = 1;
    // A sentence starts with a lower-case word.
    static constexpr int kUncapitalized = 2;
    // Nothing found; the range is {0x7FFFFFFF, 0}.
    static constexpr int kNoError = 3;

    int mKind = kNoError;
    OVGenericRange<int> mRange{0x7FFFFFFF, 0};
};
