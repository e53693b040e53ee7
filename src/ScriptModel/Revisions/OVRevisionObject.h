#pragma once

#include "OVColor.h"
#include "OVFontMetrics.h"
#include "OVGenericDimension.h"
#include "OVNameObject.h"

#include <cstdint>
#include <string>

// One revision set: the id that revised text runs carry, the mark drawn in
// the margin beside them, their colour and style, and the colour of pages
// that carry the set. The measured mark is cached for drawing.
class OVRevisionObject : public OVNameObject
{
public:
    OVRevisionObject();
    OVRevisionObject(const OVRevisionObject&) = default;
    OVRevisionObject& operator=(const OVRevisionObject&) = default;
    ~OVRevisionObject() override;

    // Name, text colour ("Red", "Green", "Blue"), id, style, mark; keys
    // "Name", "ID", "Style", "Mark" for the others. The page colour and the
    // full-revision flag are not stored: a set read keeps its own.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    const std::string& GetMark() const { return mMark; }
    // Marks the cached size and metrics stale.
    void SetMark(const std::string& mark);

    OVColor GetPageColor() const { return mPageColor; }
    // Only white or one of the revision page colours is taken.
    void SetPageColor(const OVColor& color);

    OVColor GetColor() const { return mColor; }
    void SetColor(const OVColor& color) { mColor = color; }

    std::int32_t GetID() const { return mID; }
    void SetID(std::int32_t id) { mID = id; }
    std::int32_t GetStyle() const { return mStyle; }
    void SetStyle(std::int32_t style) { mStyle = style; }
    bool GetFullRevision() const { return mFullRevision; }
    void SetFullRevision(bool full) { mFullRevision = full; }

    OVGenericDimension<int> GetMarkSize() const { return mMarkSize; }
    void SetMarkSize(int width, int height);
    OVFontMetrics GetMarkMetrics() const { return mMarkMetrics; }
    void SetMarkMetrics(const OVFontMetrics& metrics);
    void InvalidateMarkCache();
    bool IsMarkCacheStale() const { return mSizeStale || mMetricsStale; }

private:
    std::string mMark;
    OVColor mPageColor;
    OVColor mColor;
    std::int32_t mID;
    std::int32_t mStyle;
    bool mFullRevision;
    OVGenericDimension<int> mMarkSize;
    OVFontMetrics mMarkMetrics;
    bool mSizeStale;
    bool mMetricsStale;
};
