#pragma once

#include "OVTextNavigatorImp.h"

class OVTextPane;

// The base of the forward word moves: where the next word starts, and where
// the next word ends.
class OVNextWordNavigator : public OVTextNavigatorImp
{
public:
    explicit OVNextWordNavigator(OVTextPane* pane) : OVTextNavigatorImp(pane) {}
    ~OVNextWordNavigator() override;

    // Past the paragraph end into the next paragraph, else past the word
    // (or the punctuation) at p, then past blanks up to the paragraph end.
    virtual int FindNextWordStart(int offset);

protected:
    // The end of the word at the moving end, or of the next one when the
    // moving end is not inside a word.
    int NextWordEndTarget();
};
