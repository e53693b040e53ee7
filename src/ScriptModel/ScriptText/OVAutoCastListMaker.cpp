/*
 * Holds one maker for the whole program, which Install replaces and Make calls, passing on null
 * when the maker is empty.
 */
#include "OVAutoCastListMaker.h"

#include "OVTextProcessor.h"

#include <utility>

namespace {

OVAutoCastListMaker::Maker& InstalledAutoCastListMaker()
{
    // Constructed at first use, so it is ready however early Install runs.
    static OVAutoCastListMaker::Maker maker;
    return maker;
}

} // namespace

void OVAutoCastListMaker::Install(Maker maker)
{
    InstalledAutoCastListMaker() = std::move(maker);
}

std::unique_ptr<OVTextProcessor> OVAutoCastListMaker::Make(OVSPText& text)
{
    const Maker& maker = InstalledAutoCastListMaker();
    return maker ? maker(text) : nullptr;
}
