#pragma once

#include "OVKeyNavigatorImp.h"

class OVTextInterface;

// Carries key navigation out on a text: selection moves go to the text's
// own selection move.
class OVTextIntfScrollNavigatorImp : public OVKeyNavigatorImp
{
public:
    // The text is not owned; null answers every move with false.
    explicit OVTextIntfScrollNavigatorImp(OVTextInterface* text);

    // Units the text defines no move for (kModifiedVerticalUnit,
    // kPageKeyUnit, anything outside 0 to 6) leave the selection as it is
    // and answer false.
    bool MoveSelection(int unit, bool forward, bool extend) override;
    // Scrolling needs the text's scroller, which texts do not offer yet;
    // until they do, nothing scrolls.
    void Scroll(int horizontalVerb, int verticalVerb) override;

private:
    OVTextInterface* mText;
};
