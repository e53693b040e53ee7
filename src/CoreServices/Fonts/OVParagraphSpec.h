#pragma once

#include "OVStreamObject.h"
#include "OVStyleSheetID.h"

#include <cstdint>

// Alignment codes of a paragraph.
constexpr std::int32_t kAlignLeft = 0;
constexpr std::int32_t kAlignCenter = 1;
constexpr std::int32_t kAlignRight = 2;
constexpr std::int32_t kAlignFull = 3;
constexpr std::int32_t kAlignForceLeft = 4;
constexpr std::int32_t kAlignForceRight = 5;

// Line spacing, 16.16 fixed point.
constexpr std::int32_t kSingleSpacing = 0;
constexpr std::int32_t kOneAndAHalfSpacing = 0x18000;
constexpr std::int32_t kDoubleSpacing = 0x20000;
constexpr std::int32_t kTripleSpacing = 0x30000;

// Leading steps.
constexpr std::int32_t kLeadingVeryTight = -2;
constexpr std::int32_t kLeadingTight = -1;
constexpr std::int32_t kLeadingRegular = 0;
constexpr std::int32_t kLeadingLoose = 1;

// How a paragraph is laid out: its element style, indents in points, blank
// lines above it, line spacing, leading, whether it starts a new page, and
// its alignment. The right indent is the position of the text's right edge
// measured from the same origin as the left indent, not a distance from the
// right margin.
class OVParagraphSpec : public OVStreamObject
{
public:
    // The farthest a stored indent, space or leading reaches when read: the
    // text engine adds them up in 32 bits.
    static constexpr std::int32_t kLargestStoredDistance = 0x00FFFFFF;

    // Left-aligned, single-spaced, no indents, right edge at 612 (8.5 in).
    OVParagraphSpec();
    OVParagraphSpec(const OVStyleSheetID& styleSheetID, std::int32_t firstIndent,
                    std::int32_t leftIndent, std::int32_t rightIndent, std::int32_t spaceBefore,
                    std::int32_t spacing, std::int32_t leading, bool newPage,
                    std::int32_t alignment);
    OVParagraphSpec(const OVParagraphSpec&) = default;
    OVParagraphSpec& operator=(const OVParagraphSpec&) = default;
    ~OVParagraphSpec() override;

    // Keys "StyleSheetID" (a nested object), "FirstIndent", "LeftIndent",
    // "SpaceAfter", "SpaceBefore", "Spacing", "NewPage", "Alignment",
    // "Leading", in that order. The right indent has always been stored
    // under "SpaceAfter"; saved documents depend on the key. A key the
    // stream lacks leaves its field as it was.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    // The setters store the value as given.
    virtual void SetStyleSheetID(const OVStyleSheetID& styleSheetID);
    virtual void SetFirstIndent(std::int32_t indent);
    virtual void SetLeftIndent(std::int32_t indent);
    virtual void SetRightIndent(std::int32_t indent);
    virtual void SetSpaceBefore(std::int32_t lines);
    virtual void SetSpacing(std::int32_t spacing);
    virtual void SetLeading(std::int32_t leading);
    virtual void SetNewPage(bool newPage);
    virtual void SetAlignment(std::int32_t alignment);

    OVStyleSheetID GetStyleSheetID() const { return mStyleSheetID; }
    std::int32_t GetFirstIndent() const { return mFirstIndent; }
    std::int32_t GetLeftIndent() const { return mLeftIndent; }
    std::int32_t GetRightIndent() const { return mRightIndent; }
    std::int32_t GetSpaceBefore() const { return mSpaceBefore; }
    std::int32_t GetSpacing() const { return mSpacing; }
    std::int32_t GetLeading() const { return mLeading; }
    bool GetNewPage() const { return mNewPage; }
    std::int32_t GetAlignment() const { return mAlignment; }

protected:
    OVStyleSheetID mStyleSheetID;
    std::int32_t mFirstIndent;
    std::int32_t mLeftIndent;
    std::int32_t mRightIndent;
    std::int32_t mSpaceBefore;
    std::int32_t mSpacing;
    std::int32_t mLeading;
    bool mNewPage;
    std::int32_t mAlignment;
};
