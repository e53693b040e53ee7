#pragma once

class OVMultiPageText;

// Lays a text out on pages for a scope, as printing, the print preview and
// the PDF export need it: a text shown continuously is switched to page view
// and, at the end, back to continuous and redrawn. A text already on pages,
// or none, is left alone.
class StPageView
{
public:
    explicit StPageView(OVMultiPageText* text);
    ~StPageView();

    StPageView(const StPageView&) = delete;
    StPageView& operator=(const StPageView&) = delete;

private:
    OVMultiPageText* mText;
    bool mSwitched;
};
