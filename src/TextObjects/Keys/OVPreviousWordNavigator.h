#pragma once

#include "OVTextNavigatorImp.h"

class OVTextPane;

// The caret to the start of the word before it; punctuation right before
// the caret is a stop of its own.
class OVPreviousWordNavigator : public OVTextNavigatorImp
{
public:
    explicit OVPreviousWordNavigator(OVTextPane* pane) : OVTextNavigatorImp(pane) {}
    ~OVPreviousWordNavigator() override;

    bool HandleKey() override;

protected:
    int PreviousWordTarget() const;
};
