#pragma once

#include "OVStreamObject.h"

#include <cstdint>

// What every scrap begins with: its kind, so that a reader can learn which
// scrap class the bytes hold before reading them whole.
class OVQuireScrapBase : public OVStreamObject
{
public:
    static constexpr std::int32_t kPlainScrap = 1;
    static constexpr std::int32_t kScriptScrap = 2;

    OVQuireScrapBase();
    ~OVQuireScrapBase() override;

    OVQuireScrapBase(const OVQuireScrapBase&) = default;
    OVQuireScrapBase& operator=(const OVQuireScrapBase&) = default;

    // The kind alone.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    std::int32_t GetKind() const { return mKind; }

protected:
    std::int32_t mKind;
};
