#pragma once

#include "OVElementList.h"
#include "OVQuireScrapText.h"
#include "OVSPParagraphRun.h"
#include "OVSPScrapNoteScrapItem.h"

#include <cstdint>
#include <string>
#include <vector>

class OVRangeSpec;
class OVScript;
class OVSPText;

// The scrap a script text makes: the styled scrap plus what the copied
// paragraphs mean in their script, so that a paste into this or another
// script keeps it: the source's elements, the speaker of dialogue copied
// without its cue, the data of the scenes copied whole, and the notes
// anchored in the copy. It also decides which paragraph breaks and cues a
// script needs around the pasted paragraphs.
class OVSPScrapText : public OVQuireScrapText
{
public:
    OVSPScrapText();
    ~OVSPScrapText() override;

    // The styled scrap, then the elements, the speaker's name, the notes,
    // the scene-run count and the runs. A scrap written before a field
    // existed keeps its default.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    // Drops the scrap's closing return, then makes room in a script for the
    // scrap's paragraphs (breaks, a cue for carried dialogue) and answers
    // where the scrap goes. Into a plain text: the styled scrap's answer.
    std::int32_t AdjustInsertOffset(OVQuireText& target, std::int32_t offset) override;
    // Puts the copied scenes' data back onto the pasted scene headings.
    void RestoreParagraphData(std::int32_t offset, OVAbstractParagraphDataMgr* manager) override;

    // Fills the script fields for a range of the script's text.
    void CopyScriptData(const OVRangeSpec& range, OVScript& script);

    void AddNoteItem(const OVSPScrapNoteScrapItem& item) { mNoteItems.push_back(item); }
    // Before the position; at the end when past it.
    void InsertNoteItem(std::size_t index, const OVSPScrapNoteScrapItem& item);
    std::vector<OVSPScrapNoteScrapItem> GetNoteItems() const { return mNoteItems; }

    const OVElementList& GetElementList() const { return mElementList; }
    const std::string& GetCharacterName() const { return mCharacterName; }
    const std::vector<OVSPParagraphRun>& GetSceneRuns() const { return mSceneRuns; }

private:
    // Refuses stored runs and notes that lie outside the scrap's text.
    void CheckStoredOffsets() const;
    // The type of the paragraph at the offset of the scrap's own text, by
    // the scrap's elements; 0 when none matches.
    int ScrapTypeAt(std::int32_t offset) const;
    bool FirstIs(int typeCode) const;
    bool LastIs(int typeCode) const;
    bool IsWholeParagraph() const;
    bool NeedsCharacterName(OVSPText& text, std::int32_t start, std::int32_t end) const;

    // The scrap's closing return is already gone; the flag tells whether it had one.
    std::int32_t AdjustIntoScript(OVSPText& target, std::int32_t offset, bool endedWithReturn);
    std::int32_t BaseAdjust(OVQuireText& target, std::int32_t offset);
    std::int32_t RuleCharacter(OVSPText& target, std::int32_t a);
    std::int32_t RuleParenthetical(OVSPText& target, std::int32_t a);
    std::int32_t RuleDialogue(OVSPText& target, std::int32_t a);
    std::int32_t RuleName(OVSPText& target, std::int32_t a);

    OVElementList mElementList;
    std::vector<OVSPScrapNoteScrapItem> mNoteItems;
    std::string mCharacterName;
    std::vector<OVSPParagraphRun> mSceneRuns;
};
