#pragma once

#include "OVQuireScrapBase.h"
#include "OVSmartCopyPasteState.h"

#include <cstdint>

class OVAbstractParagraphDataMgr;
class OVQuireText;
class OVQuireWrapper;

// A copied piece of styled text: a private text object holding the range
// with its styles and embedded objects, and where the range sat in its
// source. This is what travels under "PAG5", in drags, and from copy to
// paste inside the program.
class OVQuireScrapText : public OVQuireScrapBase
{
public:
    OVQuireScrapText();
    // Deletes the held text.
    ~OVQuireScrapText() override;

    OVQuireScrapText(const OVQuireScrapText&) = delete;
    OVQuireScrapText& operator=(const OVQuireScrapText&) = delete;

    // Into a new, empty text: the kind, the text, the state.
    void Read(OVIStream& stream) override;
    // The kind, the text and the state, the last two as framed objects.
    // Throws OVAssert when no text is held.
    void Write(OVOStream& stream) override;

    // Makes the target ready for a paste of whole paragraphs at the offset
    // and answers where the scrap goes: a return unless the scrap ends with
    // one or the offset is at the start of a paragraph that has one, and a
    // second one when the offset is inside a paragraph.
    virtual std::int32_t AdjustInsertOffset(OVQuireText& target, std::int32_t offset);
    // Scrap kinds that carry paragraph data give it back after a paste;
    // plain text carries none.
    virtual void RestoreParagraphData(std::int32_t offset, OVAbstractParagraphDataMgr* manager);

    OVQuireWrapper* GetText() const { return mText; }
    // Takes the text; a text already held is not deleted (the scrap is
    // filled once, when it is new).
    void SetText(OVQuireWrapper* text) { mText = text; }
    OVSmartCopyPasteState GetSmartCopyPasteState() const { return mState; }
    void SetSmartCopyPasteState(const OVSmartCopyPasteState& state) { mState = state; }

    bool StartsAtParagraphStart() const { return mState.mStartsAtParagraphStart; }
    bool EndsAtParagraphEnd() const { return mState.mEndsAtParagraphEnd; }
    bool StartsWithReturn() const { return mState.mStartsWithReturn; }
    bool EndsWithReturn() const { return mState.mEndsWithReturn; }
    bool IsWholeSentences() const { return mState.mWholeSentences; }

private:
    OVSmartCopyPasteState mState;
    OVQuireWrapper* mText;
};
