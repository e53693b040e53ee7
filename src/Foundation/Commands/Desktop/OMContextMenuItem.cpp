/*
 * Builds items that keep an image name and sub-items themselves and hand everything else to the
 * base class.
 */
#include "OMContextMenuItem.h"

OMContextMenuItem::OMContextMenuItem(const std::string& title, int commandId, bool enabled,
                                     bool checked, const std::string& imageName,
                                     const std::string& kind)
    : OVContextMenuItem(title, commandId, enabled, checked, kind), mImageName(imageName)
{}

// Copying the list copies shared pointers, so the sub-items themselves stay shared with the
// caller.
OMContextMenuItem::OMContextMenuItem(const std::string& title, int commandId, bool enabled,
                                     bool checked, const OVContextMenuItems& subItems,
                                     const std::string& imageName, const std::string& kind)
    : OVContextMenuItem(title, commandId, enabled, checked, kind), mImageName(imageName),
      mSubItems(subItems)
{}
