#pragma once

#include "OVStreamObject.h"

#include <string>

// One substitution of the font-mapping table: a family that may be missing
// on this machine and the family to use in its place.
class OVFontMapObject : public OVStreamObject
{
public:
    OVFontMapObject();
    OVFontMapObject(const std::string& missingFont, const std::string& replacementFont);
    OVFontMapObject(const OVFontMapObject&) = default;
    OVFontMapObject& operator=(const OVFontMapObject&) = default;
    ~OVFontMapObject() override;

    // The two names, missing family first, without keys.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    const std::string& GetMissingFont() const { return mMissingFont; }
    const std::string& GetReplacementFont() const { return mReplacementFont; }

    bool operator==(const OVFontMapObject& other) const;

private:
    std::string mMissingFont;
    std::string mReplacementFont;
};
