#pragma once

#include <memory>

class OVFourCharCode;
class OVMemObject;

// The general pasteboard seen as a scrap. The last manager constructed is
// the process-wide one until it is destroyed.
class OVScrapMgr
{
public:
    OVScrapMgr();
    virtual ~OVScrapMgr();

    OVScrapMgr(const OVScrapMgr&) = delete;
    OVScrapMgr& operator=(const OVScrapMgr&) = delete;

    // The registered manager, or null.
    static OVScrapMgr* GetScrapMgr();

    bool HasScrap(const OVFourCharCode& type) const;
    std::unique_ptr<OVMemObject> GetScrap(const OVFourCharCode& type) const;
    void PutScrap(const OVFourCharCode& type, const OVMemObject& data);
    void ClearScrap();
};
