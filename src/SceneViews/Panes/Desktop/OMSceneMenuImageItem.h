#pragma once

#include <memory>
#include <string>

class OVContextMenuItem;

// A scene-menu item with the named image of the resources' "Images" folder
// beside its title.
std::shared_ptr<OVContextMenuItem> CreateSceneMenuImageItem(const std::string& title, int commandId,
                                                            bool checked,
                                                            const std::string& imageName);
