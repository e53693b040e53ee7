/*
 * Passes scrap calls to OVClipboard with the general pasteboard fixed and registers the newest
 * manager. Managers hold no data themselves, so all of them work on the same contents.
 */
#include "OVScrapMgr.h"

#include "OVClipboard.h"
#include "OVMemObject.h"

namespace {

OVScrapMgr* sScrapMgr = nullptr;

} // namespace

OVScrapMgr::OVScrapMgr()
{
    // Takes over from an earlier manager, which is not registered again when this one is
    // destroyed.
    sScrapMgr = this;
}

OVScrapMgr::~OVScrapMgr()
{
    // Nobody may reach a destroyed manager through the registration.
    if (sScrapMgr == this)
        sScrapMgr = nullptr;
}

OVScrapMgr* OVScrapMgr::GetScrapMgr()
{
    return sScrapMgr;
}

bool OVScrapMgr::HasScrap(const OVFourCharCode& type) const
{
    return OVClipboard::HasData(type, OVClipboard::kGeneralPasteboard);
}

std::unique_ptr<OVMemObject> OVScrapMgr::GetScrap(const OVFourCharCode& type) const
{
    return OVClipboard::GetData(type, OVClipboard::kGeneralPasteboard);
}

void OVScrapMgr::PutScrap(const OVFourCharCode& type, const OVMemObject& data)
{
    OVClipboard::PutData(type, data, OVClipboard::kGeneralPasteboard);
}

void OVScrapMgr::ClearScrap()
{
    OVClipboard::Clear(OVClipboard::kGeneralPasteboard);
}
