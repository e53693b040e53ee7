/*
 * Builds a context menu item that runs a command by id, putting "Images/" before the image name,
 * so callers pass the bare file name.
 */
#include "OMSceneMenuImageItem.h"

#include "OMContextMenuItem.h"

std::shared_ptr<OVContextMenuItem> CreateSceneMenuImageItem(const std::string& title, int commandId,
                                                            bool checked,
                                                            const std::string& imageName)
{
    return std::make_shared<OMContextMenuItem>(title, commandId, true, checked,
                                               "Images/" + imageName, "command");
}
