#pragma once

#include "OVContextMenuImp.h"
#include "OVContextMenuItem.h"

#include <string>

// A context-menu item that may show an image of the bundle beside its title
// and open a submenu of its own items.
class OMContextMenuItem : public OVContextMenuItem
{
public:
    // No sub-items. An empty image name shows no image.
    OMContextMenuItem(const std::string& title, int commandId, bool enabled, bool checked,
                      const std::string& imageName, const std::string& kind);
    OMContextMenuItem(const std::string& title, int commandId, bool enabled, bool checked,
                      const OVContextMenuItems& subItems, const std::string& imageName,
                      const std::string& kind);

    // The name of an image resource of the bundle ("png" when it has no
    // extension).
    const std::string& GetImageName() const { return mImageName; }
    const OVContextMenuItems& GetSubItems() const { return mSubItems; }
    void SetSubItems(const OVContextMenuItems& subItems) { mSubItems = subItems; }

private:
    std::string mImageName;
    OVContextMenuItems mSubItems;
};
