/*
 * Runs the page layout sheet through one runner shared by all commands of this class; while none
 * is set, Execute returns false and opens nothing.
 */
#include "OVPageLayoutCommand.h"

#include <utility>

namespace {

// A static inside the function is built on first use, whenever that comes.
OVPageLayoutCommand::SheetRunner& Runner()
{
    static OVPageLayoutCommand::SheetRunner sRunner;
    return sRunner;
}

} // namespace

void OVPageLayoutCommand::SetSheetRunner(SheetRunner runner)
{
    Runner() = std::move(runner);
}

bool OVPageLayoutCommand::HasSheetRunner()
{
    return static_cast<bool>(Runner());
}

OVPageLayoutCommand::OVPageLayoutCommand(OVQuireDocument* document) : OVDocumentCommand(document) {}

OVPageLayoutCommand::~OVPageLayoutCommand() = default;

bool OVPageLayoutCommand::Execute()
{
    if (!mDocument || !Runner())
        return false;
    Runner()(*mDocument);
    return true;
}
