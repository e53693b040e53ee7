#pragma once

#include "OVNextWordNavigator.h"

class OVTextPane;

// The caret to the end of the next word.
class OVNextWordEndNavigator : public OVNextWordNavigator
{
public:
    explicit OVNextWordEndNavigator(OVTextPane* pane) : OVNextWordNavigator(pane) {}
    ~OVNextWordEndNavigator() override;

    bool HandleKey() override;
    // Also steps over the return of a paragraph end it stops at.
    int FindNextWordStart(int offset) override;
};
