/*
 * Keeps one program-wide maker in a function-local static, ready at first use; Make calls it for a
 * text and returns null while it is empty.
 */
#include "OVMacroHandler.h"

#include <utility>

namespace {

OVMacroHandler::Maker& InstalledMaker()
{
    static OVMacroHandler::Maker maker;
    return maker;
}

} // namespace

OVMacroHandler::~OVMacroHandler() = default;

void OVMacroHandler::InstallMaker(Maker maker)
{
    InstalledMaker() = std::move(maker);
}

std::shared_ptr<OVMacroHandler> OVMacroHandler::Make(OVSPText& text)
{
    const Maker& maker = InstalledMaker();
    return maker ? maker(text) : nullptr;
}
