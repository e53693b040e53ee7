#pragma once

#include "OVStreamObject.h"

#include <cstdint>

// Names the element style a paragraph belongs to: a style id and a
// paragraph style id, plus whether the paragraph still matches its style.
// Two ids name the same style when their paragraph style ids agree apart
// from the sign; the sign and the style id take no part.
class OVStyleSheetID : public OVStreamObject
{
public:
    OVStyleSheetID();
    OVStyleSheetID(std::int32_t styleID, std::int32_t paragraphStyleID, bool consistent);
    ~OVStyleSheetID() override;

    // Keys "StyleID", "ParagraphStyleID", "Consistent".
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    // Names no style yet: both ids are 0.
    bool IsNull() const { return mStyleID == 0 && mParStyleID == 0; }
    bool IsConsistent() const { return mConsistent; }
    void SetConsistent(bool consistent) { mConsistent = consistent; }
    std::int32_t GetStyleID() const { return mStyleID; }
    void SetStyleID(std::int32_t styleID) { mStyleID = styleID; }
    std::int32_t GetParStyleID() const { return mParStyleID; }
    void SetParStyleID(std::int32_t paragraphStyleID) { mParStyleID = paragraphStyleID; }

    bool operator==(const OVStyleSheetID& other) const;
    bool operator!=(const OVStyleSheetID& other) const { return !(*this == other); }

private:
    bool mConsistent;
    std::int32_t mStyleID;
    std::int32_t mParStyleID;
};
