#pragma once

#include "OVTextNavigatorImp.h"

// A page key's move: the view scrolls one page and the caret (or the moving
// end) keeps its place on the screen; when the view cannot scroll that way
// any more it goes to the start or the end of the text.
class OVPageUpDownNavigator : public OVTextNavigatorImp
{
public:
    explicit OVPageUpDownNavigator(OVTextPane* pane) : OVTextNavigatorImp(pane) {}
    ~OVPageUpDownNavigator() override;

    // The page move; true.
    bool HandleKey() override;

protected:
    virtual void ScrollOnePage() = 0;
    // Puts the caret or the moving end at the offset.
    virtual void MoveTo(int offset) = 0;

    // Whether the view stands at its top (its bottom).
    bool IsScrolledToTop() const;
    bool IsScrolledToBottom() const;
    // Places the caret without scrolling to it: the page move scrolled
    // already.
    void PlaceCaret(int offset);
};
