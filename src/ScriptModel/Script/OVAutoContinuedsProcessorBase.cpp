/*
 * Keeps one maker for the whole process and builds processors through it; replacing the maker
 * affects later calls only.
 */
#include "OVAutoContinuedsProcessorBase.h"

#include <utility>

namespace {

OVAutoContinuedsProcessorBase::Maker& InstalledAutoContinuedsMaker()
{
    // Built at first use, so an installer running during static initialization still finds it
    // constructed.
    static OVAutoContinuedsProcessorBase::Maker maker;
    return maker;
}

} // namespace

void OVAutoContinuedsProcessorBase::InstallMaker(Maker maker)
{
    InstalledAutoContinuedsMaker() = std::move(maker);
}

std::unique_ptr<OVAutoContinuedsProcessorBase> OVAutoContinuedsProcessorBase::Make(OVScript& script)
{
    const Maker& maker = InstalledAutoContinuedsMaker();
    return maker ? maker(script) : nullptr;
}
