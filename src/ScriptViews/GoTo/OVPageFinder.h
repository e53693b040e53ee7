#pragma once

#include "OVFinder.h"

#include <cstdint>

class OVSPText;

// Goes to a page by its label, locked-page labels such as 3A included, or
// to the page before or after the current one: the page of the text's focus
// offset.
class OVPageFinder : public OVFinder
{
public:
    OVPageFinder() = default;
    ~OVPageFinder() override;

    // Nothing for the current page's label. Another page's label puts the
    // caret at the page's first offset, scrolled into view; a label that
    // names no page, or reads as nothing, shows the page-not-found message.
    void Find(const std::string& target, OVTextDisplay* display) override;
    // Find with the label of the page after (kNext) or before the current
    // one; past either end, the page-not-found message. The name is not
    // used.
    void FindNext(int direction, OVTextDisplay* display, const std::string& name) override;

private:
    static std::int32_t CurrentPageOf(OVSPText& text);
    static void ShowPageNotFound();
};
