#pragma once

#include <string>

// What the one-line input dialog answers: whether the user confirmed, and the
// text of its field when it closed.
struct OVInputDialogResult
{
    static constexpr int kConfirmed = 0;
    static constexpr int kCancelled = 1;

    int mStatus = kCancelled;
    std::string mText;

    int GetStatus() const { return mStatus; }
    // The text read as atoi reads it: 0 when it holds no number.
    int GetIntValue() const;
};
