#pragma once

#include "OVFinder.h"
#include "OVParDataObject.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class OVSPText;
class OVTextDisplay;

// The paragraphs of a script text that carry one kind of paragraph string
// (scene number, header label, bookmark, the fourth string), in text order,
// and showing one of them. The list is a snapshot: it holds offsets only
// until the text changes, so callers collect right before they use it. The
// Go To page keeps it beside the other finders.
class OVParDataFinder : public OVFinder
{
public:
    OVParDataFinder() = default;
    ~OVParDataFinder() override;

    OVParDataFinder(const OVParDataFinder&) = default;
    OVParDataFinder& operator=(const OVParDataFinder&) = default;

    // Refills the list from the display's text. Empty without a display,
    // without a text, or when the text is not a script's.
    void CollectAll(std::int32_t kind, OVTextDisplay* display);

    std::size_t GetItemCount() const { return mItems.size(); }
    // The item at the index, which must be below the count.
    OVParDataObject* GetItem(std::size_t index);
    const std::vector<OVParDataObject>& GetItems() const { return mItems; }
    // Drops the item at the index, which must be below the count; the later
    // ones move up.
    void RemoveItem(std::size_t index);
    std::int32_t GetKind() const { return mKind; }

    // Selects the first item whose name is the name ignoring case (same
    // length); nothing when none is.
    void Find(const std::string& name, OVTextDisplay* display) override;
    // From the selection start: kNext the first item after it, wrapping to
    // the first; kPrevious the last item before it, the first item when
    // none is (no wrap backwards). The name is not used.
    void FindNext(int direction, OVTextDisplay* display, const std::string& name) override;

    // Activates the display and selects the item's paragraph without its
    // closing return, scrolled into view.
    static void SelectItem(const OVParDataObject& item, OVTextDisplay* display);

    // Writes the list back: every string of the kind collected last is
    // cleared, then each item's name is stored on its paragraph (a later item
    // at the same paragraph wins).
    void ApplyToText(OVSPText* text) const;

protected:
    std::vector<OVParDataObject> mItems;
    std::int32_t mKind = 0;
};
