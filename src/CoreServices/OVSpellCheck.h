#pragma once

#include "OVSpellingError.h"

class OVRangeSpec;

// The spell manager of one text, shared by the text's spelling users.
// Checks run in a context: 0 is the background checker, 1 the interactive
// one; the engine keeps the previous word of each context apart.
class OVSpellCheck
{
public:
    static constexpr int kBackgroundContext = 0;
    static constexpr int kInteractiveContext = 1;

    OVSpellCheck() = default;
    virtual ~OVSpellCheck();

    OVSpellCheck(const OVSpellCheck&) = delete;
    OVSpellCheck& operator=(const OVSpellCheck&) = delete;

    // Forgets the previous word of the context; callers do it before they
    // check a range.
    virtual void ResetContext(int context) = 0;
    // The first spelling problem in the range, or kind kNoError.
    virtual OVSpellingError FindNextError(const OVRangeSpec& range, int context) = 0;
};
