/*
 * Creates the platform's menu once, in the constructor, and sends each pop-up call to it.
 * BuildItems turns plain titles into items whose ids come from GetItemId, so a chosen item can be
 * traced back to its title.
 */
#include "OVContextMenu.h"

#include "OVAssert.h"
#include "OVContextMenuFactory.h"

namespace {

// A factory must be installed before an OVContextMenu is made; both the factory and the menu it
// creates are asserted.
std::unique_ptr<OVContextMenuImp> CreateImp()
{
    OVContextMenuFactory* factory = OVContextMenuFactory::Instance();
    OV_ASSERT(factory);
    std::unique_ptr<OVContextMenuImp> imp = factory->Create();
    OV_ASSERT(imp);
    return imp;
}

} // namespace

OVContextMenu::OVContextMenu() : mImp(CreateImp()) {}

OVContextMenu::~OVContextMenu() = default;

int OVContextMenu::PopUpPlain(int titleId, const OVGenericPoint<int>& location, bool flag)
{
    return mImp->PopUp(titleId, location, flag);
}

int OVContextMenu::PopUpPlain(const OVGenericPoint<int>& location, bool flag)
{
    return mImp->PopUpUntitled(0, location, flag);
}

OVContextMenuItem OVContextMenu::PopUp(int titleId, const OVGenericPoint<int>& location,
                                       const OVContextMenuItems& items, bool flag)
{
    if (titleId != 0)
        return mImp->PopUpItems(titleId, location, items, flag);
    return mImp->PopUpItems(location, items, flag);
}

OVContextMenuItem OVContextMenu::PopUp(const OVGenericPoint<int>& location,
                                       const OVContextMenuItems& items, bool flag)
{
    return mImp->PopUpItems(location, items, flag);
}

OVContextMenuItems OVContextMenu::BuildItems(const std::vector<std::string>& titles,
                                             const std::vector<bool>& checked)
{
    // With three titles and one check entry the sizes differ, so useChecks is false and checked[i]
    // is not read past its end.
    const bool useChecks = checked.size() == titles.size();
    OVContextMenuItems items;
    items.reserve(titles.size());
    for (std::size_t i = 0; i < titles.size(); ++i) {
        // Index 0 gets id -2 and index 2 gets -4, clear of the 0 that means no choice.
        items.push_back(std::make_shared<OVContextMenuItem>(
            titles[i], GetItemId(static_cast<int>(i)), true, useChecks && checked[i], ""));
    }
    return items;
}

OVContextMenuItems OVContextMenu::BuildItems(const std::vector<std::string>& titles)
{
    return BuildItems(titles, {});
}
