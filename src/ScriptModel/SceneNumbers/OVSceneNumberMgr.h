#pragma once

#include "OVFontSpec.h"
#include "OVParDataInfo.h"
#include "OVStreamObject.h"

#include <cstdint>
#include <string>
#include <vector>

class OVElement;
class OVQuireText;
class OVSPParagraphDataMgr;
class OVTextPosition;

// How a script's scene numbers are drawn in the margins, and the numbers
// themselves, kept as strings in the paragraph runs beside the label, the
// bookmark and the summary of each paragraph.
class OVSceneNumberMgr : public OVStreamObject
{
public:
    // The paragraph strings a kind addresses.
    static constexpr std::int32_t kSceneNumber = 0;
    static constexpr std::int32_t kLabel = 1;
    static constexpr std::int32_t kBookmark = 2;
    static constexpr std::int32_t kSummary = 3;

    // The default font at 12 points, numbers in both margins at 54 and 531
    // points from the page's left edge.
    OVSceneNumberMgr();
    OVSceneNumberMgr(const OVSceneNumberMgr&) = default;
    OVSceneNumberMgr& operator=(const OVSceneNumberMgr&) = default;
    ~OVSceneNumberMgr() override;

    // The font as a nested object ("FontSpec"), "DrawLeftSceneNum",
    // "DrawRightSceneNum", "LeftSceneNumIndent", "RightSceneNumIndent". A font
    // read is mapped to one this machine has.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    // The script text and its paragraph runs; neither is owned.
    void Bind(OVQuireText* text, OVSPParagraphDataMgr* paragraphData);
    OVQuireText* GetSPText() const { return mSPText; }
    OVSPParagraphDataMgr* GetParDataMgr() const { return mParDataMgr; }

    // The kind's string of the paragraph run at the position; empty without
    // a run, an unknown kind or an unbound manager.
    std::string GetNumberString(std::int32_t kind, const OVTextPosition& position) const;
    // Stores the string on the run of the paragraph at the position, making
    // a run only for a non-empty string. Does nothing while unbound.
    void SetNumberString(std::int32_t kind, const std::string& number,
                         const OVTextPosition& position);

    // The nearest paragraph whose kind's string is not empty, stepping from
    // the position forward or backward through the runs; with an element,
    // only paragraphs of that element count.
    OVParDataInfo FindNumberedParagraph(std::int32_t kind, const OVTextPosition& position,
                                        bool forward, const OVElement* element) const;
    // Every paragraph whose kind's string is not empty, in text order.
    std::vector<OVParDataInfo> CollectNumberedParagraphs(std::int32_t kind) const;
    // The start of the first paragraph whose kind's string equals the
    // number, or -1. Everything from the last "." on is ignored on both
    // sides (a leading "." stays), so 12 finds 12.1. A number that reads as
    // nothing (empty or blank) finds nothing, nor does a paragraph whose
    // string is empty.
    std::int32_t FindParagraphByNumber(std::int32_t kind, const std::string& number) const;
    // The start of the nearest Scene Heading paragraph at or before the
    // position, or -1; -1 also when the bound text is not a script's.
    std::int32_t FindSceneHeading(const OVTextPosition& position) const;
    // The number of the scene heading at or before the position; empty
    // before the first one.
    std::string GetSceneNumber(const OVTextPosition& position) const;
    // Stores the number on the scene heading at or before the position;
    // nothing before the first heading.
    void SetSceneNumber(const std::string& number, const OVTextPosition& position);
    // The start of the next Scene Heading paragraph after the one holding
    // the position, into offset (-1 for none); answers true when there is
    // none or it lies at the end of the text.
    bool FindNextSceneHeading(std::int32_t& offset, const OVTextPosition& position) const;

    // Some paragraph has a non-empty string of the kind.
    bool HasNumbers(std::int32_t kind) const;
    // Empties the kind's string of every paragraph, or of the element's
    // paragraphs only.
    void ClearNumbers(std::int32_t kind, const OVElement* element);
    // Clears the scene numbers (of the element's paragraphs, or of all) and
    // posts "Scene Numbers Changed" with the script text as sender.
    void ClearSceneNumbers(const OVElement* element);

    // The number after the previous numbered paragraph of the element: 12
    // gives 13, A12 gives A13, 12A gives 12A1, none gives 1. Empty at the
    // text's start.
    std::string GetNextNumber(const OVTextPosition& position, const OVElement& element) const;
    // A number for an unnumbered paragraph between numbered ones, between
    // its neighbours' numbers: 12A between 12 and 13, 12B between 12A and
    // 13, 12AA between 12A and 12B, 12aA between 12 and 12A. At or after
    // the last numbered paragraph (lastNumbered), the next number.
    std::string GetInsertedNumber(std::int32_t lastNumbered, const OVTextPosition& position,
                                  const OVElement& element) const;
    // Numbers the element's paragraphs from the position on (from the
    // scene heading of the selection when the position is the selection's
    // start), the first one with the start number. Keeping the existing
    // numbers, only unnumbered paragraphs get one, between their
    // neighbours'. Posts "Scene Numbers Changed".
    void Renumber(const OVElement& element, bool keepExisting, const std::string& startNumber,
                  const OVTextPosition& position);

    const OVFontSpec& GetNumberFontSpec() const { return mNumberFontSpec; }
    // Stores a copy; a family the font table does not list becomes the
    // screenplay font, so that the numbers are never drawn in a font this
    // machine lacks.
    void SetNumberFontSpec(const OVFontSpec& font);

    OVFontSpec mNumberFontSpec;
    bool mDrawLeftSceneNum;
    bool mDrawRightSceneNum;
    std::int32_t mLeftSceneNumIndent;
    std::int32_t mRightSceneNumIndent;

private:
    OVQuireText* mSPText;
    OVSPParagraphDataMgr* mParDataMgr;
};
