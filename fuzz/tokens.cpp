// The script text's edit tokens as a participant receives them: the sender's
// selection range, then the token in its frame, which is its name followed by
// the arguments in the forms its kind writes. Every kind is decoded (objects
// this side does not take, such as a pasted text, are skipped by their
// frame); the decoded arguments are then put back into a token of that kind
// and written again.

#include "FuzzSupport.h"
#include "OVColor.h"
#include "OVElement.h"
#include "OVFontDesc.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVOStream.h"
#include "OVParagraphDesc.h"
#include "OVQuireText.h"
#include "OVSPTextDelegateToken.h"
#include "OVString.h"
#include "OVStyleSheetID.h"

#include <functional>
#include <string>

namespace {

// Read picks a branch by the token's name, decodes the arguments into the members and leaves in
// mRebuild a function that builds a token of that kind from them; Write runs that function. Read
// therefore has to come first. A name without a branch has nothing read after it and leaves
// mRebuild unset.
class ReceivedToken : public OVStreamObject
{
public:
    // Every branch accounts for four argument slots, in stream order: the values its kind uses,
    // with null objects for the rest. DeleteText reads one range and three nulls, ApplyElement an
    // element, a range, a flag and one null. A new branch has to add up to four in the same way,
    // or what it reads no longer matches the slots.
    void Read(OVIStream& stream) override
    {
        stream.ReadStdString(mName);
        // Reads one object into a throwaway, so the stream moves on to the next argument while
        // nothing of the object is kept.
        const auto null = [&] {
            OVNullStreamObject none;
            stream.ReadObject(none);
        };
        const auto nulls = [&](int count) {
            for (int i = 0; i < count; ++i)
                null();
        };
        if (mName == "SetText") {
            stream.ReadStdString(mText).ReadRange(mRange).ReadBool(mFlag);
            nulls(1);
            // The function captures this, not the values, so it sees the members as they stand
            // when Write runs. A copied ReceivedToken would carry a function that still points at
            // the first one.
            mRebuild = [this](OVOStream& out) {
                OVSetTextToken(nullptr, mName, true, mText, mRange, mFlag).Write(out);
            };
        } else if (mName == "SetStyleSheetID") {
            stream.ReadObject(mStyleSheet).ReadRange(mRange);
            nulls(2);
            mRebuild = [this](OVOStream& out) {
                OVStyleSheetIDToken(nullptr, mName, true, mStyleSheet, mRange).Write(out);
            };
        } else if (mName == "ParagraphDesc") {
            stream.ReadObject(mParagraph).ReadRange(mRange);
            nulls(2);
            mRebuild = [this](OVOStream& out) {
                OVParagraphDescToken(nullptr, mName, true, mParagraph, mRange).Write(out);
            };
        } else if (mName == "FontDesc" || mName == "TheFontDesc") {
            // Both names share this branch; mName goes back into the rebuilt token, which keeps
            // them apart.
            stream.ReadObject(mFont).ReadRange(mRange).ReadBool(mFlag);
            nulls(1);
            mRebuild = [this](OVOStream& out) {
                OVFontDescToken(nullptr, mName, true, mFont, mRange, mFlag).Write(out);
            };
        } else if (mName == "ForegroundColor" || mName == "BackgroundColor" ||
                   mName == "InvisiblesColor") {
            ReadColor(stream, mColor);
            nulls(3);
            mRebuild = [this](OVOStream& out) {
                OVColorToken(nullptr, mName, true, mColor).Write(out);
            };
        } else if (mName == "SmartQuotes" || mName == "ShowInvisibles") {
            stream.ReadBool(mFlag);
            nulls(3);
            mRebuild = [this](OVOStream& out) {
                OVSwitchToken(nullptr, mName, true, mFlag).Write(out);
            };
        } else if (mName == "TypeText") {
            stream.ReadString(mString);
            nulls(3);
            mRebuild = [this](OVOStream& out) {
                OVTypeTextToken(nullptr, mName, true, mString).Write(out);
            };
        } else if (mName == "DeleteText") {
            stream.ReadRange(mRange);
            nulls(3);
            mRebuild = [this](OVOStream& out) {
                OVDeleteTextToken(nullptr, mName, true, mRange).Write(out);
            };
        } else if (mName == "PasteText") {
            // The object comes before the range, so it has to be passed over first; the rebuilt
            // token gets nullptr in its place.
            null();
            stream.ReadRange(mRange);
            nulls(2);
            mRebuild = [this](OVOStream& out) {
                OVPasteTextToken(nullptr, mName, true, nullptr, mRange).Write(out);
            };
        } else if (mName == "ExpandDualDialogue") {
            // No rebuild function is set for this kind, so it is decoded only.
            null();
            stream.ReadLong(mOffset);
            nulls(2);
        } else if (mName == "InsertDualDialogue") {
            stream.ReadLong(mOffset);
            nulls(3);
            mRebuild = [this](OVOStream& out) {
                OVInsertDualDialogueToken(nullptr, mName, true, mOffset).Write(out);
            };
        } else if (mName == "ApplyElement") {
            stream.ReadObject(mElement).ReadRange(mRange).ReadBool(mFlag);
            nulls(1);
            mRebuild = [this](OVOStream& out) {
                OVApplyElementToken(nullptr, mName, true, mElement, mRange, mFlag).Write(out);
            };
        } else if (mName == "ScribefillEnabled") {
            // This kind has no arguments of its own, so all four slots are nulls.
            nulls(4);
            mRebuild = [this](OVOStream& out) {
                OVScribefillEnabledToken(nullptr, mName, true).Write(out);
            };
        } else if (mName == "ScrapPaste") {
            null();
            stream.ReadRange(mRange);
            nulls(2);
        } else if (mName == "ScrapMemoryPaste") {
            // Unlike ScrapPaste, the block is kept here, so this kind can be rebuilt with its
            // content.
            ReadMemObject(stream, mMemory);
            stream.ReadRange(mRange);
            nulls(2);
            mRebuild = [this](OVOStream& out) {
                OVScrapMemoryPasteToken(nullptr, mName, true, mMemory, mRange).Write(out);
            };
        } else if (mName == "CharTyped") {
            // Three flags and a string fill the four slots, so no nulls follow. This is the one
            // kind rebuilt with false as its third argument.
            stream.ReadBool(mCommand).ReadBool(mOption).ReadBool(mShift).ReadString(mString);
            mRebuild = [this](OVOStream& out) {
                OVCharTypedToken(nullptr, mName, false, mCommand, mOption, mShift, mString)
                    .Write(out);
            };
        }
    }

    void Write(OVOStream& stream) override
    {
        // Calling an empty std::function throws, and it is empty for unknown names and for the
        // kinds that are only decoded.
        if (mRebuild)
            mRebuild(stream);
    }

private:
    std::string mName;
    std::string mText;
    OVString mString;
    // Branches share these members; one Read runs a single branch, so the values don't mix.
    OVGenericRange<int> mRange;
    bool mFlag = false;
    bool mCommand = false;
    bool mOption = false;
    bool mShift = false;
    std::int32_t mOffset = 0;
    OVStyleSheetID mStyleSheet;
    OVParagraphDesc mParagraph;
    OVFontDesc mFont;
    OVColor mColor;
    OVElement mElement;
    OVMemObject mMemory{0, 256};
    std::function<void(OVOStream&)> mRebuild;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto memory = MemoryWith(data, size);
    RunReader([&] {
        OVIStream stream(*memory);
        OVGenericRange<int> selection;
        stream.ReadRange(selection);
        // The token lives until the writing is done, as its rebuild function refers back to it.
        ReceivedToken token;
        stream.ReadObject(token);
        OVMemObject written(0, 256);
        OVOStream writer(written);
        // The selection goes out ahead of the token, the order in which both were read.
        writer.WriteRange(selection);
        writer.WriteObject(token);
    });
    return 0;
}
