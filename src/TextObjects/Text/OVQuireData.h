#pragma once

#include "OVColor.h"
#include "OVSpellCheckDocData.h"
#include "OVStreamObject.h"

#include <cstdint>

// The settings that travel with a text in its extra data: colours, how the
// wrap rectangle follows the view, leading, the spelling ignore data and
// scale-to-fit.
class OVQuireData : public OVStreamObject
{
public:
    OVQuireData();
    ~OVQuireData() override;

    OVQuireData(const OVQuireData&) = default;
    OVQuireData& operator=(const OVQuireData&) = default;

    // Fields missing at the end of older data keep their current values;
    // the spelling data read replaces the old.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    OVColor mTextColor;
    OVColor mInvisiblesColor;
    bool mWrapTextInVisRect;
    bool mCenterWrapInVisRect;
    std::int32_t mDocumentLeading;
    OVSpellCheckDocData mSpellCheckData;
    bool mScaleToFit;
};
