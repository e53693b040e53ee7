/*
 * Tests a script's text together with the bundle of script data it carries: its defaults, who owns
 * the note manager and the command delegate, and what comes back after streaming. TestScript
 * supplies a real script with direct references to its text, element list, continued strings and
 * deletions. The streaming tests fill a source script, write it into an OVMemObject, read that
 * memory into a second script and compare the two. The output stream goes out of scope before the
 * memory is looked at. One test shortens the written record by hand before reading it, another
 * marks the text as Windows text before writing it.
 */
#include "OVSPText.h"

#include "OVAssert.h"
#include "OVDeletionMgr.h"
#include "OVDocumentRangeSpec.h"
#include "OVElementList.h"
#include "OVIDataStream.h"
#include "OVMemObject.h"
#include "OVMoreContinued.h"
#include "OVODataStream.h"
#include "OVRangeSpec.h"
#include "OVSPTextCommandDelegate.h"
#include "OVSPTextObjectIDs.h"
#include "OVScript.h"
#include "OVScriptNoteMgr.h"
#include "OVStreamObjectVector.h"
#include "OVStyleSheetID.h"
#include "QuireDocuments.h"
#include "QuireTextTestSupport.h"
#include "ScriptTestSupport.h"
#include "StFakeDialogFactory.h"
#include "StFakePrinting.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Put into version2 of the text's document by the character conversion test. A text written with
// this value is converted from Windows characters to Mac OS Roman when it is read; without it the
// bytes stay as they are.
constexpr std::uint32_t kWindowsVersion = 0x10000101;

// A real script that counts its scene rebuilds and notes whether the scene
// information block was read. Its text starts with the bundle's own
// defaults: no scene colours.
class TestScript : public OVScript
{
public:
    // The references are bound through accessors of OVScript, which works here because the base
    // part is constructed before these members.
    TestScript()
        : mText(*GetText()), mElements(GetElementList()), mMoreContinued(GetMoreContinued()),
          mDeletions(GetDeletionMgr())
    {
        mText.GetTextData().mSceneColors.clear();
    }

    // Counts the call and then does the real rebuild, so that counting leaves the script's
    // behaviour unchanged.
    void RebuildScenes() override
    {
        ++mRebuilds;
        OVScript::RebuildScenes();
    }
    // Stands in for the base reader without calling it, so it has to take the whole block itself:
    // a list of strings, one string, another list, in that order. The flag becomes true only if
    // the middle string is "PAGE", which also shows that the stream stood at the right place when
    // the block began.
    void ReadSceneInfo(OVIStream& stream) override
    {
        std::vector<std::string> lengths;
        std::vector<std::string> pages;
        std::string page;
        OVStreamObjectVector<std::string>(&lengths).Read(stream);
        stream.ReadStdString(page);
        OVStreamObjectVector<std::string>(&pages).Read(stream);
        mSceneInfoRead = page == "PAGE";
    }

    // Adds the element and defines its style sheet in the text.
    OVElement& AddElement(const std::string& name)
    {
        // The style sheet is defined before the element is copied into the list, so that anything
        // the call leaves in the two specs is also in the stored copy.
        OVElement element;
        element.SetName(name);
        element.GetFontSpec().SetFont("Courier Orvane");
        element.GetFontSpec().SetSize(12);
        mText.DefineStyleSheet(element.GetFontSpec(), element.GetParagraphSpec(), false);
        mElements.GetElements().push_back(element);
        // This refers into a vector, so the next AddElement may leave it dangling. Callers use it
        // at once or copy what they need, such as a style sheet ID, before adding another element.
        return mElements.GetElements().back();
    }

    OVSPText& mText;
    OVElementList& mElements;
    OVMoreContinued& mMoreContinued;
    OVDeletionMgr& mDeletions;
    int mRebuilds = 0;
    bool mSceneInfoRead = false;
};

// Lists the four-letter tags of the records in written memory, in the order in which they are
// linked. The word at offset 4 holds the offset of the first record; each record starts with the
// offset of the next one, followed by its tag, and -1 ends the chain.
std::vector<std::string> ChainTags(OVMemObject& memory)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(memory.GetData());
    const auto word = [&bytes](std::int32_t at) {
        // Each byte is widened to 32 unsigned bits before it is shifted, so a high byte of 0x80 or
        // more does not overflow a signed int. The bytes FF FF FF FF become 0xFFFFFFFF and, after
        // the cast, the -1 that ends the chain.
        return static_cast<std::int32_t>((std::uint32_t{bytes[at]} << 24) |
                                         (std::uint32_t{bytes[at + 1]} << 16) |
                                         (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3]);
    };
    std::vector<std::string> tags;
    // The limit of 100 tags makes a damaged chain that links back to itself end in a failed
    // comparison instead of an endless loop.
    for (std::int32_t link = word(4); link != -1 && tags.size() < 100; link = word(link)) {
        const std::int32_t tag = word(link + 4);
        // Unpacks the tag from its high byte down: 0x654C454D gives 65 4C 45 4D, "eLEM". The array
        // has no closing zero, so the length 4 must be passed along with it.
        const char text[4] = {char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag)};
        tags.emplace_back(text, 4);
    }
    return tags;
}

// A script test, so that the shipped string lists are what the string
// manager reads first whichever suite runs first.
class OVSPTextTest : public ScriptTest
{
protected:
    // The stream lives only inside this function, so its destructor has run by the time the caller
    // looks at the memory.
    static void Write(OVSPText& text, OVMemObject& memory)
    {
        OVODataStream stream(memory);
        stream.WriteObject(text);
    }
    static void Read(OVSPText& text, OVMemObject& memory)
    {
        OVIDataStream stream(memory);
        stream.ReadObject(text);
    }
};

TEST_F(OVSPTextTest, ANewTextStartsWithNothingPendingAndTheBundleDefaults)
{
    TestScript script;
    const OVSPText& text = script.mText;
    EXPECT_EQ(text.GetCommandDelegate(), nullptr);
    // For the offsets and the height, -1 means that nothing is set; 0 could not serve for an
    // offset, being a valid position in the text.
    EXPECT_EQ(text.GetTopRedrawOffset(), -1);
    EXPECT_EQ(text.GetBottomRedrawOffset(), -1);
    EXPECT_EQ(text.GetPageBreakOffset(), -1);
    EXPECT_EQ(text.GetMoreContinuedHeight(), -1);
    // The start lies above the end, so the range covers nothing. IsMacroPending has to read
    // exactly this state as "no macro waiting".
    EXPECT_EQ(text.GetPendingMacroRange(), OVGenericRange<int>(INT_MAX, 0));
    EXPECT_FALSE(text.IsMacroPending());
    EXPECT_TRUE(text.GetPaginationEnabled());
    EXPECT_EQ(text.GetRevisionStyle(), -1);
    EXPECT_EQ(text.GetScale(), 1000);

    const OVSPTextData& data = text.GetTextData();
    EXPECT_TRUE(data.mBreakPagesAtSentenceEnd);
    EXPECT_EQ(data.mSceneIntroSeparator, ". ");
    EXPECT_EQ(data.mTimeSeparator, " - ");
    EXPECT_TRUE(data.mLegacyAutoCastListFlag);
    EXPECT_EQ(data.mLegacyAutoCastListElement, "Cast List");
    EXPECT_TRUE(data.mLegacyAutoCastListAddParens);
    ASSERT_NE(text.GetScriptNoteMgr(), nullptr);
    // The managers inside the bundle point back at the text that holds them. A bundle tied to
    // another text, or to none, would fail here.
    EXPECT_EQ(text.GetScriptNoteMgr()->GetText(), &text);
    EXPECT_TRUE(data.OwnsScriptNoteMgr());
    EXPECT_EQ(data.mSceneNumberMgr.GetSPText(), &text);
    EXPECT_EQ(data.mLockedPageMgr.GetSPText(), &text);
    EXPECT_EQ(script.mText.GetParagraphDataMgr(), &script.mText.GetTextData().mParagraphDataMgr);
    EXPECT_EQ(script.mText.GetTextData().mParagraphDataMgr.GetText(), &script.mText);
}

TEST_F(OVSPTextTest, ScriptTextsAreNeverCopiedThroughTheWrapper)
{
    TestScript script;
    TestScript other;
    EXPECT_THROW(script.mText.CopyFrom(other.mText), OVAssert);
}

// Counts the layout requests that reach the virtual InvalidateRange and passes them on, so a test
// can tell a setter that changed something from one that did nothing.
class CountingSPText : public OVSPText
{
public:
    using OVSPText::OVSPText;
    void InvalidateRange(const OVRangeSpec& range) override
    {
        ++mInvalidations;
        OVSPText::InvalidateRange(range);
    }
    int mInvalidations = 0;
};

TEST_F(OVSPTextTest, OnlyAChangeOfTheSentenceEndBreakLaysTheDocumentOut)
{
    CountingSPText text(nullptr);
    // True is already the default, so this call changes nothing and must not cause a layout. The
    // next call, to false, is the first real change, and repeating false must leave the count at
    // 1.
    text.SetBreakPagesAtSentenceEnd(true);
    EXPECT_EQ(text.mInvalidations, 0);
    text.SetBreakPagesAtSentenceEnd(false);
    EXPECT_EQ(text.mInvalidations, 1);
    EXPECT_FALSE(text.GetBreakPagesAtSentenceEnd());
    text.SetBreakPagesAtSentenceEnd(false);
    EXPECT_EQ(text.mInvalidations, 1);
}

// Counts the farewell calls from a dying text. It lives on the test's stack, so the text must not
// delete it.
class RecordingDelegate : public OVSPTextCommandDelegate
{
public:
    void TextDestroyed() override { ++mDestroyed; }
    int mDestroyed = 0;

protected:
    bool HandleToken() override { return true; }
};

TEST_F(OVSPTextTest, DestroyingTheTextTellsItsDelegateAndLeavesItAlive)
{
    // Declared outside both blocks so that it outlives each text and its counter can still be read
    // afterwards.
    RecordingDelegate delegate;
    {
        OVSPText text(nullptr);
        text.SetCommandDelegate(&delegate);
    }
    EXPECT_EQ(delegate.mDestroyed, 1);
    {
        OVSPText text(nullptr);
        text.SetCommandDelegate(&delegate);
        // Taking the delegate away before the text ends must also end the notification, so the
        // count stays at 1 from the first block.
        text.SetCommandDelegate(nullptr);
    }
    EXPECT_EQ(delegate.mDestroyed, 1);
}

TEST_F(OVSPTextTest, AScriptNoteManagerInstalledFromOutsideOutlivesTheBundle)
{
    // The test keeps ownership through the unique_ptr and hands the text a plain pointer. If the
    // text deleted the manager as well, it would be destroyed twice.
    auto outside = std::make_unique<OVScriptNoteMgr>(nullptr);
    {
        OVSPText text(nullptr);
        // The text's own manager goes now (the leak checker sees it), the
        // outside one stays with its owner.
        text.SetScriptNoteMgr(outside.get());
        EXPECT_EQ(text.GetScriptNoteMgr(), outside.get());
        EXPECT_FALSE(text.GetTextData().OwnsScriptNoteMgr());
        // A null pointer of the exact type, for the comparison with GetScript: this text was
        // created without a script.
        OVSPTextScript* none = nullptr;
        EXPECT_EQ(text.GetScript(), none);
    }
    // Using the manager after the text has gone shows that it survived the end of the block.
    outside->SetNewNoteType("Still here");
    EXPECT_EQ(outside->GetNewNoteType(), "Still here");
}

TEST_F(OVSPTextTest, TheTenObjectTagsArePackedBigEndian)
{
    const std::pair<std::int32_t, const char*> cases[] = {
        {kElementListObjectID, "eLEM"}, {kMacroListObjectID, "mCRO"},
        {kRevisionMgrObjectID, "rVIS"}, {kScriptNoteMgrObjectID, "sNTE"},
        {kCharactersObjectID, "fLCH"},  {kCharacterExtsObjectID, "fLCE"},
        {kSceneIntrosObjectID, "fLSI"}, {kSceneTimesObjectID, "fLST"},
        {kTransitionsObjectID, "fLTR"}, {kActorsObjectID, "aCTR"},
    };
    // One tag spelled out as a number: 'e' is 0x65, 'L' 0x4C, 'E' 0x45 and 'M' 0x4D, with the
    // first letter in the highest byte. The loop then rebuilds each number from its letters.
    EXPECT_EQ(kElementListObjectID, 0x654C454D);
    for (const auto& [id, text] : cases) {
        SCOPED_TRACE(text);
        const auto* t = reinterpret_cast<const unsigned char*>(text);
        EXPECT_EQ(static_cast<std::uint32_t>(id),
                  (std::uint32_t{t[0]} << 24) | (t[1] << 16) | (t[2] << 8) | t[3]);
    }
}

// Fills every streamed member of the bundle with something other than its
// default.
void FillBundle(OVSPTextData& data)
{
    // Turned on in mixed case; the round-trip test later asks for it in capitals.
    data.mElementsUseList.TurnOn("Montage");
    OVMacroObject macro;
    macro.SetName("m1");
    macro.SetText("macro text");
    data.mMacroList.push_back(macro);
    data.mDualDialogues.emplace_back();
    // Flipped rather than set, so it differs from the default whichever way that is. The reading
    // side is therefore compared with the source, not with a fixed value.
    data.mSceneNumberMgr.mDrawLeftSceneNum = !data.mSceneNumberMgr.mDrawLeftSceneNum;
    data.mSceneNumberMgr.mLeftSceneNumIndent = 77;
    data.mLockedPageMgr.SetLockedPagesList({OVPageRun()});
    data.mScriptNoteMgr->SetScriptNotesHidden(true);
    data.mActors.emplace_back("Alex");
    data.mRevisionMgr.CreateDefaultRevision();
    data.mRevisionMgr.SetRevisionPosition(500);
    OVCharacter narrator("NARRATOR");
    data.mVoicePrefs.SetNarrator(narrator);
    // The list is empty at this point because TestScript clears it, so this becomes its single
    // entry.
    data.mSceneColors.emplace_back(OVColor(1, 2, 3), "Dusk");
    data.mCharacterExts.emplace_back("(V.O.)");
    data.mSceneIntros.emplace_back("INT");
    data.mSceneLocations.emplace_back("KITCHEN");
    data.mSceneTimes.emplace_back("NIGHT");
    data.mTransitions.emplace_back("CUT TO:");
    data.mSceneIntroSeparator = "|";
    data.mTimeSeparator = "/";
    data.mObsolete2 = true;
    data.mBreakPagesAtSentenceEnd = false;
    data.mObsolete1 = true;
    data.mSceneNavPrefs.mCardsAcross = 9;
    data.mLegacyAutoCastListAddParens = false;
}

// The verification probe: a script with a user element "Montage" and the
// character "JOHN" read by "Alex" written to a data stream and read into a
// new script.
TEST_F(OVSPTextTest, AScriptTextComesBackWholeFromADataStream)
{
    TestScript source;
    source.AddElement("Action");
    // Taken after "Action" was added, and no further element is added to this script, so the
    // reference stays valid for setting the shortcut.
    OVElement& montage = source.AddElement("Montage");
    montage.SetShortcut("7");
    OVCharacter john("JOHN");
    john.SetActor("Alex");
    source.mText.GetTextData().mCharacters.push_back(john);
    FillBundle(source.mText.GetTextData());
    source.mMoreContinued.SetString(OVMoreContinued::kDialogueTop, "(CONT)");
    source.mDeletions.SetDeletionRuns({OVDeletionRun()});
    SetText(source.mText, "A MONTAGE\r");

    OVMemObject memory(0, 1024);
    Write(source.mText, memory);
    // This is the total since the script was created, counting the filling, SetText and the write
    // together. A second rebuild at any of these steps would fail the check.
    EXPECT_EQ(source.mRebuilds, 1);
    // Compares the order as well as the presence of the records: the element list comes first and
    // the actors last.
    EXPECT_EQ(ChainTags(memory),
              (std::vector<std::string>{"eLEM", "fLCH", "fLCE", "fLTR", "fLSI", "fLST", "mCRO",
                                        "rVIS", "sNTE", "aCTR"}));

    TestScript target;
    // Gives the target a list of its own that differs from the source's, so that merging the lists
    // instead of replacing them would show as three elements.
    target.AddElement("General");
    // Reading collapses the dual-dialogue position it carries; "A MONTAGE"
    // makes no block, which the user is told.
    StFakeDialogFactory dialogs;
    Read(target.mText, memory);
    EXPECT_EQ(dialogs.Factory().mMessageBoxes.size(), 1u);
    EXPECT_TRUE(target.mSceneInfoRead);
    EXPECT_EQ(Text(target.mText), "A MONTAGE\r");

    // The element list read replaces the script's.
    const std::vector<OVElement>& elements = target.mElements.GetElements();
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0].GetName(), "Action");
    EXPECT_EQ(elements[1].GetName(), "Montage");
    // The test gave "Montage" nothing but a name, a font and a shortcut, and it comes back as a
    // user-defined type.
    EXPECT_EQ(elements[1].GetTypeCode(), OVElement::kUserDefinedType);
    EXPECT_EQ(elements[1].GetShortcut(), "7");
    // The source had no "General", so after reading the target must have lost its own, while
    // "Action" must be found again among the elements read.
    EXPECT_EQ(target.mElements.GetGeneral(), nullptr);
    ASSERT_NE(target.mElements.GetAction(), nullptr);

    const OVSPTextData& a = source.mText.GetTextData();
    const OVSPTextData& b = target.mText.GetTextData();
    ASSERT_EQ(b.mCharacters.size(), 1u);
    EXPECT_EQ(b.mCharacters[0].GetName(), "JOHN");
    EXPECT_EQ(b.mCharacters[0].GetActor(), "Alex");
    // Switched on as "Montage" and found as "MONTAGE": the lookup does not depend on the case
    // used.
    EXPECT_TRUE(b.mElementsUseList.IsOn("MONTAGE"));
    ASSERT_EQ(b.mMacroList.size(), 1u);
    EXPECT_EQ(b.mMacroList[0].GetText(), "macro text");
    // Kept for the next collapse.
    EXPECT_EQ(b.mDualDialogues.size(), 1u);
    EXPECT_EQ(b.mSceneNumberMgr.mDrawLeftSceneNum, a.mSceneNumberMgr.mDrawLeftSceneNum);
    EXPECT_EQ(b.mSceneNumberMgr.mLeftSceneNumIndent, 77);
    EXPECT_EQ(b.mLockedPageMgr.GetLockedPageCount(), 1);
    EXPECT_TRUE(b.mScriptNoteMgr->GetScriptNotesHidden());
    ASSERT_EQ(b.mActors.size(), 1u);
    EXPECT_EQ(b.mActors[0].GetName(), "Alex");
    EXPECT_EQ(b.mRevisionMgr.GetRevisions().size(), a.mRevisionMgr.GetRevisions().size());
    EXPECT_EQ(b.mRevisionMgr.GetRevisionPosition(), 500);
    EXPECT_EQ(b.mVoicePrefs.GetNarrator().GetName(), "NARRATOR");
    EXPECT_EQ(b.mSceneColors, a.mSceneColors);
    // Reduces a list to its names, so that one comparison covers both the number of entries and
    // their text.
    const auto names = [](const std::vector<OVNameObject>& list) {
        std::vector<std::string> result;
        for (const OVNameObject& item : list)
            result.push_back(item.GetName());
        return result;
    };
    EXPECT_EQ(names(b.mCharacterExts), std::vector<std::string>{"(V.O.)"});
    EXPECT_EQ(names(b.mSceneIntros), std::vector<std::string>{"INT"});
    EXPECT_EQ(names(b.mSceneLocations), std::vector<std::string>{"KITCHEN"});
    EXPECT_EQ(names(b.mSceneTimes), std::vector<std::string>{"NIGHT"});
    EXPECT_EQ(names(b.mTransitions), std::vector<std::string>{"CUT TO:"});
    EXPECT_EQ(b.mSceneIntroSeparator, "|");
    EXPECT_EQ(b.mTimeSeparator, "/");
    EXPECT_TRUE(b.mObsolete2);
    EXPECT_FALSE(b.mBreakPagesAtSentenceEnd);
    EXPECT_TRUE(b.mObsolete1);
    EXPECT_EQ(b.mSceneNavPrefs.mCardsAcross, 9);
    EXPECT_FALSE(b.mLegacyAutoCastListAddParens);
    EXPECT_EQ(target.mMoreContinued.GetString(OVMoreContinued::kDialogueTop), "(CONT)");
    EXPECT_EQ(target.mDeletions.GetDeletionRuns().size(), 1u);
}

// Item by item: a bundle whose stream ends after the scene-number manager
// keeps the defaults of the six fields that follow.
// Older scripts read with a switch for a generated cast list: the list's
// paragraphs are moved to the elements that stand for it now.
TEST_F(OVSPTextTest, ALegacyCastListIsConvertedAfterReading)
{
    // A row gives the two stored settings and the elements expected for the first and second
    // paragraph. With the flag off, the "Cast List" paragraph becomes "General". With the flag on
    // and "Cast List" itself named, nothing moves. With "Shot" named, the old "Cast List"
    // paragraph goes to "General" and the "Shot" one to "Cast List"; moving them in the opposite
    // order would leave both in "General", which the last row would catch.
    struct Case
    {
        bool mFlag;
        const char* mElement;
        const char* mFirst;
        const char* mSecond;
    };
    const std::vector<Case> cases{
        {false, "Cast List", "General", "Shot"},
        {true, "Cast List", "Cast List", "Shot"},
        {true, "Shot", "General", "Cast List"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mElement + std::string(c.mFlag ? " on" : " off"));
        TestScript source;
        source.AddElement("General");
        // The ID is copied out here because adding "Shot" may move the elements in memory.
        const OVStyleSheetID castList =
            source.AddElement("Cast List").GetParagraphSpec().GetStyleSheetID();
        const OVStyleSheetID shot = source.AddElement("Shot").GetParagraphSpec().GetStyleSheetID();
        SetText(source.mText, "JOHN\rANGLE ON JOHN\r");
        // "JOHN" and its return take offsets 0 to 5, "ANGLE ON JOHN" and its return 5 to 19, so
        // each style sheet covers exactly one paragraph.
        source.mText.ApplyStyleSheet(castList, OVRangeSpec(0, 5));
        source.mText.ApplyStyleSheet(shot, OVRangeSpec(5, 19));
        source.mText.GetTextData().mLegacyAutoCastListFlag = c.mFlag;
        source.mText.GetTextData().mLegacyAutoCastListElement = c.mElement;
        OVMemObject memory(0, 1024);
        Write(source.mText, memory);

        TestScript target;
        Read(target.mText, memory);
        const auto nameAt = [&target](std::int32_t offset) {
            const OVElement* element = target.GetElementAt(offset);
            // An offset without an element gives an empty name, so the comparison fails with a
            // message instead of the test crashing on a null pointer.
            return element ? element->GetName() : std::string();
        };
        EXPECT_EQ(nameAt(0), c.mFirst);
        EXPECT_EQ(nameAt(5), c.mSecond);
        EXPECT_EQ(Text(target.mText), "JOHN\rANGLE ON JOHN\r");
    }
}

TEST_F(OVSPTextTest, DataThatEndsAfterTheSceneNumbersKeepsTheLaterDefaults)
{
    TestScript source;
    OVSPTextData& written = source.mText.GetTextData();
    // The six fields that will be cut off all get values other than their defaults. If the reader
    // went past the shortened length, these values would turn up in the target.
    written.mLegacyAutoCastListFlag = false;
    written.mLegacyAutoCastListElement = "Roles";
    written.mLegacyAutoCastListAddParens = false;
    written.mSceneIntroSeparator = "::";
    written.mTimeSeparator = "~";
    written.mSceneColors.emplace_back(OVColor(1, 2, 3), "Dusk");
    // Lies before the cut, so it must still arrive.
    written.mSceneNumberMgr.mRightSceneNumIndent = 41;

    OVMemObject memory(0, 1024);
    {
        OVODataStream stream(memory);
        stream.WriteObject(written);
    }
    // Signature, head link, then the bundle's record: link, tag, length.
    constexpr std::int32_t kLengthAt = 16;
    auto* bytes = reinterpret_cast<unsigned char*>(memory.GetData());
    std::int32_t length = (bytes[kLengthAt] << 24) | (bytes[kLengthAt + 1] << 16) |
                          (bytes[kLengthAt + 2] << 8) | bytes[kLengthAt + 3];
    ASSERT_EQ(length, memory.GetLength() - (kLengthAt + 4));
    // Items 26 to 31, measured by writing them alone after a stream's
    // eight-byte head.
    OVMemObject tailMemory(0, 256);
    {
        OVODataStream stream(tailMemory);
        stream.WriteBool(written.mLegacyAutoCastListFlag);
        stream.WriteStdString(written.mLegacyAutoCastListElement);
        stream.WriteBool(written.mLegacyAutoCastListAddParens);
        stream.WriteStdString(written.mSceneIntroSeparator);
        stream.WriteStdString(written.mTimeSeparator);
        OVStreamObjectVector<OVNamedColor> colours(&written.mSceneColors);
        stream.WriteObject(colours);
    }
    // The head of the second stream is not part of the six fields, so its eight bytes are taken
    // off.
    const std::int32_t tail = tailMemory.GetLength() - 8;
    // The bytes of the six fields stay in memory; only the stated length shrinks. The reader
    // therefore has to go by the length of the record, not by the end of the memory.
    length -= tail;
    // Writes the length back with its high byte first, using shifts of 24, 16, 8 and 0. A length
    // of 300, for example, becomes 00 00 01 2C.
    for (int i = 0; i < 4; ++i)
        bytes[kLengthAt + i] = static_cast<unsigned char>(length >> (24 - 8 * i));

    TestScript target;
    OVSPTextData& read = target.mText.GetTextData();
    {
        OVIDataStream stream(memory);
        stream.ReadObject(read);
    }
    // Shows that the cut did not reach back into the scene-number manager.
    EXPECT_EQ(read.mSceneNumberMgr.mRightSceneNumIndent, 41);
    EXPECT_TRUE(read.mLegacyAutoCastListFlag);
    EXPECT_EQ(read.mLegacyAutoCastListElement, "Cast List");
    EXPECT_TRUE(read.mLegacyAutoCastListAddParens);
    EXPECT_EQ(read.mSceneIntroSeparator, ". ");
    EXPECT_EQ(read.mTimeSeparator, " - ");
    // Empty is the default here because TestScript clears the colours when it is created.
    EXPECT_TRUE(read.mSceneColors.empty());
}

// The bundle's strings follow the engine's decision about the text read just
// before them, not the header texts read after it.
TEST_F(OVSPTextTest, TheBundlesStringsAreConvertedExactlyWhenTheTextWas)
{
    for (const bool windows : {true, false}) {
        SCOPED_TRACE(windows ? "Windows text" : "Mac OS Roman text");
        TestScript source;
        // The byte E9 is an accented e in Windows-1252, and the same letter is 8E in Mac OS Roman.
        // Likewise C9 should become 83, and C1 should become E7.
        source.AddElement("Caf\xE9");
        source.mText.GetTextData().mCharacters.emplace_back("REN\xC9");
        source.mText.GetTextData().mSceneLocations.emplace_back("CAF\xC9");
        source.mMoreContinued.SetString(OVMoreContinued::kDialogueBottom, "(M\xC1S)");
        SetText(source.mText, "Caf\xE9\r");
        if (windows) {
            // The document is locked only inside this block, so the lock is gone before the script
            // is written.
            StLockedDocument d(source.mText.GetQuireRef());
            d->version2 = kWindowsVersion;
        }
        OVMemObject memory(0, 1024);
        Write(source.mText, memory);

        TestScript target;
        Read(target.mText, memory);
        const OVSPTextData& data = target.mText.GetTextData();
        ASSERT_EQ(data.mCharacters.size(), 1u);
        ASSERT_EQ(target.mElements.GetElements().size(), 1u);
        if (windows) {
            EXPECT_EQ(Text(target.mText), "Caf\x8E\r");
            EXPECT_EQ(target.mElements.GetElements()[0].GetName(), "Caf\x8E");
            EXPECT_EQ(data.mCharacters[0].GetName(), "REN\x83");
            EXPECT_EQ(data.mSceneLocations[0].GetName(), "CAF\x83");
            EXPECT_EQ(target.mMoreContinued.GetString(OVMoreContinued::kDialogueBottom),
                      "(M\xE7S)");
        } else {
            // These bytes are also valid Mac OS Roman, though for other characters, so they must
            // come back unchanged. Converting them regardless of the version would damage names
            // that were right already.
            EXPECT_EQ(target.mElements.GetElements()[0].GetName(), "Caf\xE9");
            EXPECT_EQ(data.mCharacters[0].GetName(), "REN\xC9");
            EXPECT_EQ(data.mSceneLocations[0].GetName(), "CAF\xC9");
        }
    }
}

} // namespace
