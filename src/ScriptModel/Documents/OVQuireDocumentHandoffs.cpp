/*
 * Keeps a process-wide table of command makers and one page drawer, which the document code calls
 * without knowing who installed them. Makers are found by id and scope together, so one id can
 * have a different maker for each scope.
 */
#include "OVQuireDocumentHandoffs.h"

#include <map>
#include <utility>

namespace {

using Key = std::pair<int, OVQuireDocumentHandoffs::Scope>;

// Built on first use, so a maker can be installed even while other static objects are being set
// up.
std::map<Key, OVQuireDocumentHandoffs::CommandMaker>& CommandMakers()
{
    static std::map<Key, OVQuireDocumentHandoffs::CommandMaker> sMakers;
    return sMakers;
}

OVQuireDocumentHandoffs::PageDrawer& InstalledPageDrawer()
{
    static OVQuireDocumentHandoffs::PageDrawer sDrawer;
    return sDrawer;
}

} // namespace

void OVQuireDocumentHandoffs::InstallCommand(int commandId, Scope scope, CommandMaker maker)
{
    if (maker)
        CommandMakers()[{commandId, scope}] = std::move(maker);
    else
        CommandMakers().erase({commandId, scope});
}

OVCommandImp* OVQuireDocumentHandoffs::CreateCommand(int commandId, Scope scope,
                                                     OVQuireDocument& document)
{
    const auto found = CommandMakers().find({commandId, scope});
    if (found == CommandMakers().end())
        return nullptr;
    return found->second(document);
}

void OVQuireDocumentHandoffs::InstallPageDrawer(PageDrawer drawer)
{
    InstalledPageDrawer() = std::move(drawer);
}

bool OVQuireDocumentHandoffs::DrawPage(OVQuireText& text, OVPrintContext& context, int startOffset)
{
    const PageDrawer& drawer = InstalledPageDrawer();
    // The drawer is tested first because calling an empty std::function throws.
    return drawer && drawer(text, context, startOffset);
}

void OVQuireDocumentHandoffs::RemoveAll()
{
    CommandMakers().clear();
    InstalledPageDrawer() = nullptr;
}
