#pragma once

#include "OVContextMenuImp.h"

#include <memory>
#include <string>
#include <vector>

// A context menu made by the platform's context-menu factory, which must be
// installed.
class OVContextMenu
{
public:
    OVContextMenu();
    ~OVContextMenu();

    OVContextMenu(const OVContextMenu&) = delete;
    OVContextMenu& operator=(const OVContextMenu&) = delete;

    // The platform's answer: the chosen command id, or 0.
    int PopUpPlain(int titleId, const OVGenericPoint<int>& location, bool flag);
    int PopUpPlain(const OVGenericPoint<int>& location, bool flag);

    // Shows the items and returns the chosen one (id 0 when none was). A
    // title id of 0 means an untitled menu.
    OVContextMenuItem PopUp(int titleId, const OVGenericPoint<int>& location,
                            const OVContextMenuItems& items, bool flag);
    OVContextMenuItem PopUp(const OVGenericPoint<int>& location, const OVContextMenuItems& items,
                            bool flag);

    // One enabled plain item per title, with the ids -2, -3, -4 ... so that
    // the answer tells which title was chosen. An item is checked when its
    // entry of the check list is set; a check list that does not match the
    // titles one for one leaves every item unchecked.
    static OVContextMenuItems BuildItems(const std::vector<std::string>& titles,
                                         const std::vector<bool>& checked);
    static OVContextMenuItems BuildItems(const std::vector<std::string>& titles);

    // The id BuildItems gives the title at index.
    static int GetItemId(int index) { return -2 - index; }

private:
    std::unique_ptr<OVContextMenuImp> mImp;
};
