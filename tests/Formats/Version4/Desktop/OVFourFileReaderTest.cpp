// Version-4 scripts read through the script document's binary read: which
// streams are taken, the program's keys registered only during a read,
// records applied as they come, damaged files opened as far as they read.

#include "OVFourFileReader.h"
#include "FourFileTestSupport.h"
#include "OVAssert.h"
#include "OVEmbeddedHeaderObject.h"
#include "OVHeaderMgr.h"
#include "OVMoreContinued.h"
#include "OVNotAOrvaneFileException.h"
#include "OVRTText.h"
#include "OVRevisionMgr.h"
#include "OVSPTextData.h"
#include "OVSceneNumberMgr.h"
#include "OVScribefillMgr.h"
#include "OVScriptNoteEmbeddedRef.h"
#include "OVTextPosition.h"
#include "QuireEmbedCallback.h"
#include "QuireKeyedHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

bool AnyProgramKeyRegistered()
{
    for (std::int16_t key : OVFourFileReader::GetProgramKeys()) {
        quire_keyed_handler handler{};
        handler.key = key;
        if (quire_get_handler(GetQuireGlobals(), &handler) != kQuireNoHandler)
            return true;
    }
    return false;
}

std::vector<std::string> ElementNames(OVSPText& text)
{
    std::vector<std::string> names;
    for (const OVElement& element : text.GetElementList()->GetElements())
        names.push_back(element.GetName());
    return names;
}

std::vector<int> ParagraphTypes(OVSPText& text, int count)
{
    std::vector<int> types;
    std::int32_t start = 0;
    for (int i = 0; i < count; ++i) {
        types.push_back(text.GetElementTypeAt(OVTextPosition(start)));
        start = text.GetParagraphRange(start).mEnd;
    }
    return types;
}

std::string WholeText(const OVQuireText& text)
{
    return text.GetText(OVDocumentRangeSpec(), false, false);
}

} // namespace

class OVFourFileReaderTest : public FourFileTest
{
};

// The header's length must be 20 and the engine's signature record must
// follow it; the caller's stream is rewound whatever the verdict.
TEST_F(OVFourFileReaderTest, RecognisesTheHeaderAndTheEngineSignature)
{
    FourFileBuilder builder;
    const std::string good = builder.Bytes();
    std::string otherSignature = good;
    otherSignature[20 + 3] = 'E';
    std::string badMark = good;
    badMark[20 + 20 + 2] = '8';
    const struct
    {
        std::string mName;
        std::string mBytes;
        bool mTaken;
    } cases[] = {
        {"whole", good, true},
        {"three bytes", good.substr(0, 3), false},
        {"length 19", FourFileBuilder::Word(19) + good.substr(4), false},
        {"length 21", FourFileBuilder::Word(21) + good.substr(4), false},
        {"another signature", otherSignature, false},
        {"another mark", badMark, false},
        {"header alone", good.substr(0, 20), false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mName);
        OVMemObject memory(0, 256);
        memory.Write(test.mBytes.data(), static_cast<std::int32_t>(test.mBytes.size()));
        OVIStream stream(memory);
        stream.SetPosition(2);
        EXPECT_EQ(OVFourFileReader().CanRead(stream), test.mTaken);
        EXPECT_EQ(stream.GetPosition(), 0);
    }
    EXPECT_THROW(Opened(FourFileBuilder::Word(21) + good.substr(4)), OVNotAOrvaneFileException);
}

// Registered in this order for the read, and removed after it.
TEST_F(OVFourFileReaderTest, ProgramKeysAreRegisteredOnlyWhileAFileIsRead)
{
    EXPECT_EQ(OVFourFileReader::GetProgramKeys(),
              (std::vector<std::int16_t>{1798, 1797, 1807, 1813, 1808, 10000, 1805, 1804, 1806,
                                         1810, 1809, 1802, 1803, 1800, 1801, 1799, 1811, 1812}));
    EXPECT_FALSE(AnyProgramKeyRegistered());

    FourFileBuilder builder;
    StandardFile file;
    BuildStandardFile(builder, file);
    const std::string bytes = builder.Bytes();
    bool registeredDuring = false;
    mOnBeep = [&] { registeredDuring = AnyProgramKeyRegistered(); };
    Opened(bytes.substr(0, bytes.size() - 30));
    EXPECT_EQ(mBeeps, 1);
    EXPECT_TRUE(registeredDuring);
    EXPECT_FALSE(AnyProgramKeyRegistered());
    EXPECT_EQ(OVFourFileReader::GetCurrentDocument(), nullptr);

    Opened(bytes);
    EXPECT_FALSE(AnyProgramKeyRegistered());
}

// The elements, page layout, MORE and CONT'D and header of the file reach
// the script; the paragraphs are in the file's elements.
TEST_F(OVFourFileReaderTest, AFileOpensWithItsFormatting)
{
    FourFileBuilder builder;
    StandardFile file;
    BuildStandardFile(builder, file);
    const std::unique_ptr<OVSPDocument> script = Opened(builder.Bytes());
    OVSPText& text = *script->GetSPText();

    EXPECT_EQ(mBeeps, 0);
    EXPECT_TRUE(mDialogs.Factory().mMessages.empty());
    EXPECT_EQ(text.GetText(OVDocumentRangeSpec(), false, false),
              "INT. HALL - NIGHT\rRain on the glass.\r(softly)\r");
    EXPECT_EQ(ElementNames(text),
              (std::vector<std::string>{"Scene Heading", "Action", "Parenthetical"}));
    EXPECT_EQ(ParagraphTypes(text, 3),
              (std::vector<int>{OVElement::kSceneHeadingType, OVElement::kActionType,
                                OVElement::kParentheticalType}));
    const std::vector<OVElement>& elements = text.GetElementList()->GetElements();
    EXPECT_EQ(elements[0].GetReturnKey(), "Parenthetical");
    EXPECT_EQ(elements[0].GetParagraphSpec().GetSpacing(), 0x20000);
    EXPECT_TRUE(elements[0].GetParagraphSpec().GetNewPage());
    EXPECT_EQ(elements[1].GetShortcut(), "A");
    EXPECT_EQ(elements[2].GetPaginateAs(), "Action");
    EXPECT_EQ(elements[2].GetParagraphSpec().GetLeftIndent(), 115);
    EXPECT_EQ(elements[2].GetParagraphSpec().GetAlignment(), 1);
    // The element's style reached its paragraph.
    EXPECT_EQ(text.GetParagraphSpec(OVRangeSpec(text.GetTextLength() - 3)).GetLeftIndent(), 115);

    const OVSceneNumberMgr& numbers = text.GetTextData().mSceneNumberMgr;
    EXPECT_TRUE(numbers.mDrawLeftSceneNum);
    EXPECT_FALSE(numbers.mDrawRightSceneNum);
    EXPECT_EQ(numbers.mLeftSceneNumIndent, 20);
    EXPECT_EQ(numbers.mRightSceneNumIndent, -5);
    EXPECT_EQ(numbers.GetNumberFontSpec().GetSize(), 10);
    EXPECT_EQ(text.GetTextData().mRevisionMgr.GetRevisionPosition(), 500);
    EXPECT_EQ(text.GetPageData().mTopMargin, 54);
    EXPECT_EQ(text.GetPageData().mBottomMargin, 40);
    EXPECT_EQ(text.GetPageData().mHeaderMargin, 30);
    EXPECT_EQ(text.GetPageData().mFooterMargin, 20);
    EXPECT_EQ(text.GetQuireData().mDocumentLeading, 2);
    const OVHeaderMgr& headers = text.GetHeaderMgr();
    EXPECT_TRUE(headers.DrawsHeader());
    EXPECT_TRUE(headers.DrawsHeaderOnFirstPage());
    EXPECT_EQ(headers.GetFirstPageNumber(), 0);

    const OVMoreContinued& more = *text.GetMoreContinued();
    EXPECT_EQ(more.mStrings[0], "(MORE)");
    EXPECT_EQ(more.mStrings[3], "CONTINUED:");
    EXPECT_TRUE(more.GetFlag(0));
    EXPECT_FALSE(more.GetFlag(1));
    EXPECT_TRUE(more.GetDrawContinuedNums());

    const OVQuireText& header = headers.GetHeader();
    EXPECT_EQ(header.GetTextLength(), 8);
    const OVEmbeddedRef field = header.GetEmbeddedRefAt(OVTextPosition(5));
    EXPECT_EQ(field.GetType(), OVEmbeddedRef::kHeaderField);
    EXPECT_EQ(field.GetValue1(), 1);
    const OVParagraphDesc indents = header.GetParagraphSpec(OVRangeSpec(0));
    EXPECT_EQ(indents.GetLeftIndent(), 36);
    EXPECT_EQ(indents.GetRightIndent(), 432);
}

// A file cut inside a record keeps the records before it, sounds the alert
// once, warns that it is damaged and still finishes: the elements read are
// the script's and style its paragraphs.
TEST_F(OVFourFileReaderTest, AFileCutInsideARecordOpensWithWhatWasRead)
{
    FourFileBuilder builder;
    StandardFile file;
    BuildStandardFile(builder, file);
    const std::string whole = builder.Bytes();
    // Cut inside the page layout's record, which follows the elements'.
    const std::string::size_type layout = whole.find("070C0000");
    ASSERT_NE(layout, std::string::npos);
    const std::unique_ptr<OVSPDocument> script = Opened(whole.substr(0, layout + 20 + 10));
    OVSPText& text = *script->GetSPText();
    EXPECT_EQ(mBeeps, 1);
    ASSERT_EQ(mDialogs.Factory().mMessages.size(), 1u);
    EXPECT_NE(mDialogs.Factory().mMessages[0].find("damaged"), std::string::npos);
    EXPECT_EQ(ElementNames(text),
              (std::vector<std::string>{"Scene Heading", "Action", "Parenthetical"}));
    EXPECT_EQ(ParagraphTypes(text, 3),
              (std::vector<int>{OVElement::kSceneHeadingType, OVElement::kActionType,
                                OVElement::kParentheticalType}));
    // Nothing of the layout cut short.
    EXPECT_NE(text.GetPageData().mTopMargin, 54);
}

// Without program records the file is the engine's text with the new
// script's elements; records of key 1810 and of keys the reader does not
// know change nothing.
TEST_F(OVFourFileReaderTest, RecordsWithNothingToTakeChangeNothing)
{
    const std::vector<std::string> fresh = ElementNames(*NewScript()->GetSPText());
    for (const bool extra : {false, true}) {
        SCOPED_TRACE(extra);
        FourFileBuilder builder;
        builder.SetParagraphs({{OVElement::kActionType, "Quiet."}});
        if (extra) {
            builder.AddRecord(1810, "\x01"
                                    "77"
                                    "\x03");
            builder.AddRecord(1900, std::string(12, '\x7F'));
        }
        const std::unique_ptr<OVSPDocument> script = Opened(builder.Bytes());
        OVSPText& text = *script->GetSPText();
        EXPECT_EQ(text.GetText(OVDocumentRangeSpec(), false, false), "Quiet.\r");
        EXPECT_EQ(ElementNames(text), fresh);
        EXPECT_EQ(ParagraphTypes(text, 1), (std::vector<int>{OVElement::kActionType}));
        EXPECT_EQ(mBeeps, 0);
    }
}

// A list count far beyond the records present (a damaged file) gives the
// script only the elements the file holds, at once.
TEST_F(OVFourFileReaderTest, AnElementCountBeyondTheRecordsGivesTheRecordsHeld)
{
    FourFileBuilder builder;
    builder.SetParagraphs({{OVElement::kActionType, "Quiet."}});
    const std::unique_ptr<O4Element> action =
        ElementRecord(builder, OVElement::kActionType, "Action", "Action");
    const std::string packed = PackedList({action.get()});
    // The count, 1, becomes 30000 (hex 7530).
    ASSERT_EQ(packed.substr(0, 2), std::string("\x01"
                                               "1"));
    builder.AddRecord(1798, std::string("\x01"
                                        "7530") +
                                packed.substr(2));
    const std::unique_ptr<OVSPDocument> script = Opened(builder.Bytes());
    OVSPText& text = *script->GetSPText();
    EXPECT_EQ(ElementNames(text), (std::vector<std::string>{"Action"}));
    EXPECT_EQ(ParagraphTypes(text, 1), (std::vector<int>{OVElement::kActionType}));
}

// Program records inside the header's own keyed data are not the script's.
TEST_F(OVFourFileReaderTest, RecordsInsideTheHeaderTextAreIgnored)
{
    FourFileBuilder builder;
    builder.SetParagraphs({{OVElement::kActionType, "Quiet."}});
    O4PageLayout inner;
    inner.mTopMargin = 99;
    inner.mBottomMargin = 99;
    OVQuireText header(nullptr, nullptr);
    header.ReplaceText("Draft", OVRangeSpec(0, 0), false, false);
    const std::string headerData = FourFileKeyedBytes(header, {{1804, PackedSingle(inner)}});
    quire_memory_ref record = FourFileNewBlock();
    quire_unpack_walker walker{};
    quire_init_unpack(&walker, record, 0);
    quire_pack_bytes(&walker, headerData.data(), static_cast<std::int32_t>(headerData.size()));
    builder.AddRecord(1808, FourFileBytesOf(quire_end_pack(&walker)));

    const std::int32_t top = NewScript()->GetSPText()->GetPageData().mTopMargin;
    const std::unique_ptr<OVSPDocument> script = Opened(builder.Bytes());
    OVSPText& text = *script->GetSPText();
    EXPECT_EQ(text.GetHeaderMgr().GetHeader().GetText(OVDocumentRangeSpec(), false, false),
              "Draft");
    EXPECT_EQ(text.GetPageData().mTopMargin, top);
    EXPECT_EQ(mBeeps, 0);
}

// The engine's handlers serve one read at a time: a read begun while another
// runs is an internal error, and the first one still leaves nothing behind.
TEST_F(OVFourFileReaderTest, ASecondReadWhileOneRunsIsAnInternalError)
{
    FourFileBuilder builder;
    StandardFile file;
    BuildStandardFile(builder, file);
    const std::string bytes = builder.Bytes();
    const std::string cut = bytes.substr(0, bytes.size() - 30);
    bool inner = false;
    mOnBeep = [&] {
        if (inner)
            return;
        inner = true;
        Opened(bytes);
    };
    EXPECT_THROW(Opened(cut), OVAssert);
    EXPECT_FALSE(AnyProgramKeyRegistered());
    EXPECT_EQ(OVFourFileReader::GetCurrentDocument(), nullptr);
}

// What opened saves as today's file and reads back the same.
TEST_F(OVFourFileReaderTest, AnOpenedFileSavesAndReopensTheSame)
{
    FourFileBuilder builder;
    StandardFile file;
    BuildStandardFile(builder, file);
    const std::unique_ptr<OVSPDocument> script = Opened(builder.Bytes());
    Save(*script, "Old.ovx");
    const std::unique_ptr<OVSPDocument> reopened = Reopen("Old.ovx");
    ASSERT_NE(reopened, nullptr);
    OVSPText& text = *reopened->GetSPText();
    const OVElement* parenthetical =
        text.GetElementList()->FindByType(OVElement::kParentheticalType);
    ASSERT_NE(parenthetical, nullptr);
    EXPECT_EQ(parenthetical->GetParagraphSpec().GetLeftIndent(), 115);
    EXPECT_EQ(parenthetical->GetPaginateAs(), "Action");
    EXPECT_EQ(text.GetText(OVDocumentRangeSpec(), false, false),
              script->GetSPText()->GetText(OVDocumentRangeSpec(), false, false));
    EXPECT_EQ(ParagraphTypes(text, 3),
              (std::vector<int>{OVElement::kSceneHeadingType, OVElement::kActionType,
                                OVElement::kParentheticalType}));
    EXPECT_EQ(text.GetPageData().mTopMargin, 54);
    EXPECT_EQ(text.GetMoreContinued()->mStrings[1], "(CONT'D)");
    const OVEmbeddedRef field = text.GetHeaderMgr().GetHeader().GetEmbeddedRefAt(OVTextPosition(5));
    EXPECT_EQ(field.GetType(), OVEmbeddedRef::kHeaderField);
    EXPECT_EQ(field.GetValue1(), kHeaderFieldPage);
}

namespace {

// What the every-key file must show once opened, and once more after a
// save and a reopening.
void CheckEveryKeyScript(OVSPDocument& document, const EveryKeyFourFile& file)
{
    OVSPText& text = *document.GetSPText();
    OVSPTextData& data = text.GetTextData();
    std::vector<std::string> characters;
    for (const OVCharacter& character : data.mCharacters)
        characters.push_back(character.GetName());
    EXPECT_EQ(characters, (std::vector<std::string>{"ANN", "BEN"}));
    std::vector<std::string> transitions;
    for (const OVNameObject& transition : data.mTransitions)
        transitions.push_back(transition.GetName());
    EXPECT_EQ(transitions, (std::vector<std::string>{"CUT TO:", "FADE OUT."}));

    ASSERT_EQ(data.mMacroList.size(), 2u);
    EXPECT_EQ(data.mMacroList[0].GetElement(), "Scene Heading");
    EXPECT_EQ(data.mMacroList[0].GetShortcut(), "0101");
    EXPECT_EQ(data.mMacroList[1].GetElement(), "Parenthetical");
    EXPECT_EQ(data.mMacroList[1].GetAliasText(), "as");

    const std::vector<OVRevisionObject>& sets = data.mRevisionMgr.GetRevisions();
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].GetName(), "Blue");
    EXPECT_EQ(sets[0].GetID(), 1);
    EXPECT_EQ(sets[0].GetStyle(), 4);
    EXPECT_EQ(sets[1].GetName(), "Pink");
    EXPECT_EQ(sets[1].GetColor(), OVColor(0xFFFF, 0x8000, 0x8000));

    const std::string titlePage =
        document.GetTitlePage()->GetText(OVDocumentRangeSpec(), false, false);
    EXPECT_NE(titlePage.find("THE NIGHT"), std::string::npos);
    EXPECT_NE(titlePage.find("by\rAnn Writer"), std::string::npos);
    EXPECT_NE(titlePage.find("Ann Writer\r1 Lane"), std::string::npos);

    const std::vector<OVPageRun>& pages = data.mLockedPageMgr.GetLockedPagesList();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].GetLevelIndex(), 0);
    EXPECT_EQ(pages[1].GetLevelIndex(), 1);
    EXPECT_EQ(pages[1].GetPosition(), file.mSecondScene);
    for (const OVPageRun& page : pages)
        EXPECT_FALSE(page.GetPageLabel().empty());

    const OVSPParagraphRun* opening = data.mParagraphDataMgr.FindRunAt(0);
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(opening->GetLabel(), "Hall");
    EXPECT_EQ(opening->GetBookmark(), "Opening");

    // The speeches are one dual-dialogue block again, at the first cue.
    const OVEmbeddedRef block = text.GetEmbeddedRefAt(OVTextPosition(file.mFirstCue));
    ASSERT_EQ(block.GetType(), OVEmbeddedRef::kDualDialogue);
    OVEmbeddedDualDialogue dual(block.GetHandle(), &text);
    EXPECT_NE(WholeText(*dual.GetLeftText()).find("Who is there?"), std::string::npos);
    EXPECT_NE(WholeText(*dual.GetRightText()).find("Only me."), std::string::npos);

    // The notes are the manager's, typed by the kinds read; no anchor is
    // left in the script.
    OVScriptNoteMgr& notes = *text.GetScriptNoteMgr();
    std::vector<std::pair<std::string, std::string>> bodies;
    for (const auto& [id, note] : notes.GetNoteMap())
        bodies.emplace_back(note->GetType(), WholeText(*note->GetText()));
    std::sort(bodies.begin(), bodies.end());
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0].first, "");
    EXPECT_EQ(bodies[0].second, "Nobody's.");
    EXPECT_EQ(bodies[1].first, "Idea");
    EXPECT_EQ(bodies[1].second.substr(0, 6), "Check ");
    std::int32_t anchor = 0;
    EXPECT_EQ(text.FindEmbeddedRefOfType(false, anchor, OVEmbeddedRef::kScriptNoteAnchor).GetType(),
              0);

    EXPECT_TRUE(text.UsesSmartQuotes());
    EXPECT_TRUE(data.mBreakPagesAtSentenceEnd);
    EXPECT_EQ(text.GetScale(), 1000);
    EXPECT_EQ(text.GetTextColor(), OVColor(0x2000, 0x2000, 0x8000));
}

} // namespace

// A file with every program key opens whole, and saved as today's file and
// reopened it is the same.
TEST_F(OVFourFileReaderTest, AFileWithEveryKeyOpensWholeAndSavesTheSame)
{
    OVScribefillMgr::Install();
    FourFileBuilder builder;
    EveryKeyFourFile file;
    BuildEveryKeyFourFile(builder, file);
    const std::unique_ptr<OVSPDocument> script = Opened(builder.Bytes());
    EXPECT_EQ(mBeeps, 0);
    EXPECT_TRUE(mDialogs.Factory().mMessages.empty());
    {
        SCOPED_TRACE("opened");
        CheckEveryKeyScript(*script, file);
    }
    OVSPText& text = *script->GetSPText();
    // The element an alias is active in is never mapped.
    EXPECT_EQ(text.GetTextData().mMacroList[0].GetActivateIn(), "\xFFSlug line\xFF");
    const std::vector<OVNoteMarker>& markers = text.GetScriptNoteMgr()->GetNoteMarkers();
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0].GetMarker(), 'A');
    EXPECT_EQ(markers[1].GetMarker(), '*');
    EXPECT_EQ(markers[1].GetID(), 5);
    // The note inside the other's text is an anchor there, of its marker.
    for (const auto& [id, note] : text.GetScriptNoteMgr()->GetNoteMap()) {
        if (note->GetType() != "Idea")
            continue;
        std::int32_t offset = 0;
        const OVEmbeddedRef inner =
            note->GetText()->FindEmbeddedRefOfType(false, offset, OVEmbeddedRef::kScriptNoteAnchor);
        ASSERT_EQ(inner.GetType(), OVEmbeddedRef::kScriptNoteAnchor);
        EXPECT_EQ(OVScriptNoteEmbeddedRef(inner.GetHandle(), nullptr).GetNoteMarkerId(), 5);
    }
    std::vector<std::string> locations;
    for (const OVNameObject& location : text.GetTextData().mSceneLocations)
        locations.push_back(location.GetName());
    std::sort(locations.begin(), locations.end());
    EXPECT_EQ(locations, (std::vector<std::string>{"HALL", "YARD"}));
    // Revision mode was on in the file; the notes did not become revisions.
    EXPECT_TRUE(text.GetTextData().mRevisionMgr.GetRevisionMode());
    EXPECT_TRUE(text.GetTextData().mRevisionMgr.GetShowAllRevisionMarks());
    EXPECT_FALSE(text.GetUndoMgr() && text.GetUndoMgr()->CanUndo());

    Save(*script, "Every.ovx");
    const std::unique_ptr<OVSPDocument> reopened = Reopen("Every.ovx");
    ASSERT_NE(reopened, nullptr);
    {
        SCOPED_TRACE("reopened");
        CheckEveryKeyScript(*reopened, file);
    }
    EXPECT_EQ(FourFileListing(*reopened), FourFileListing(*script));
    OVScribefillMgr::Remove();
}

// Damaged records open without a crash and without writing past a field:
// note runs of the wrong length, a note item of no data, a locked page of
// zeros, a revision ID of 0x8000, macros of empty fields, places outside
// the text.
TEST_F(OVFourFileReaderTest, DamagedRecordsOfEveryKindStillOpen)
{
    const std::string end(1, '\x03');
    // A byte run, a short and a long number, a Pascal string's run.
    const auto run = [](const std::string& bytes) {
        char length[16];
        std::snprintf(length, sizeof length, "%X", static_cast<unsigned>(bytes.size()));
        return std::string(1, '\0') + length + "," + bytes;
    };
    const auto shortNumber = [](const std::string& hex) { return "\x01" + hex; };
    const auto longNumber = [](const std::string& hex) { return "\x02" + hex; };
    const auto text = [&run](const std::string& characters) {
        return run(std::string(1, static_cast<char>(characters.size())) + characters);
    };
    const struct
    {
        std::string mName;
        std::int16_t mKey;
        std::string mRecord;
    } cases[] = {
        {"locked page of zeros", 1807,
         shortNumber("1") + run(longNumber("0") + shortNumber("0") + shortNumber("0") + end) + end},
        {"revision id 0x8000", 1802,
         shortNumber("1") +
             run(text("R") + shortNumber("0") + shortNumber("0") + shortNumber("0") +
                 shortNumber("0") + shortNumber("0") + shortNumber("8000") + longNumber("5") +
                 end) +
             end},
        {"macros of empty fields", 1800,
         shortNumber("3") + run(end) + run(text("") + text("") + end) + run(std::string()) + end},
        {"paragraph runs past the text", 1797,
         shortNumber("1") + run(longNumber("7FFF") + longNumber("FFFFFFFF") + end) + end},
        {"paragraph run backwards", 1797,
         shortNumber("1") + run(longNumber("10") + longNumber("2") + text("1") + end) + end},
        {"deletions past the text", 1813,
         shortNumber("2") + run(longNumber("7FFFFF") + shortNumber("1") + end) +
             run(longNumber("FFFFFFF0") + end) + end},
        {"locked pages past the text", 1807,
         shortNumber("2") + run(longNumber("7FFFFF") + end) + run(longNumber("FFFFFFFB") + end) +
             end},
        {"dual dialogue off the speeches", 10000,
         shortNumber("3") + run(longNumber("3") + end) + run(longNumber("7FFFFF") + end) +
             run(longNumber("FFFFFFFB") + end) + end},
        {"characters count 40000", 1799, shortNumber("9C40") + end},
        {"document preferences empty", 1806, end},
        {"colours cut short", 1809, shortNumber("1") + end},
        {"title page of empty blocks", 1803, shortNumber("3") + end},
        {"note markers of nothing", 1801, shortNumber("2") + run(end) + end},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mName);
        FourFileBuilder builder;
        builder.SetParagraphs({{OVElement::kSceneHeadingType, "INT. ROOM - DAY"},
                               {OVElement::kActionType, "Quiet."}});
        builder.AddRecord(test.mKey, test.mRecord);
        const std::unique_ptr<OVSPDocument> script = Opened(builder.Bytes());
        EXPECT_EQ(script->GetSPText()->GetText(OVDocumentRangeSpec(), false, false),
                  "INT. ROOM - DAY\rQuiet.\r");
        script->GetPageCount();
    }
}

// A paragraph table shorter than the runs that name its formats is made good
// only once the engine has read the whole text: the locked pages, which lay
// the text out to label their pages, are taken then and not as their record
// comes, so no line is built over formats the table lacks.
TEST_F(OVFourFileReaderTest, LockedPagesAreLabelledOnceTheWholeTextIsRead)
{
    FourFileBuilder builder;
    builder.SetParagraphs({{OVElement::kSceneHeadingType, "INT. ROOM - DAY"},
                           {OVElement::kCharacterType, "ANN"},
                           {OVElement::kDialogueType, "Hello."},
                           {OVElement::kTransitionType, "CUT TO:"}});
    // One locked page at the start: a count, then one run of a long and two
    // shorts, all 0.
    const std::string page = std::string("\x02"
                                         "0\x01"
                                         "0\x01"
                                         "0\x03");
    builder.AddRecord(1807, std::string("\x01"
                                        "1") +
                                std::string(1, '\0') + "7," + page + "\x03");
    std::string bytes = builder.Bytes();
    // The paragraph table's record (key 7) is said to hold one format.
    bool cut = false;
    for (std::size_t at = 20; at + 20 <= bytes.size();) {
        const int key = std::stoi(bytes.substr(at, 4), nullptr, 16);
        const std::size_t length = std::stoul(bytes.substr(at + 4, 8), nullptr, 16);
        if (key == 7) {
            bytes.replace(at + 12, 8, "00000001");
            cut = true;
            break;
        }
        at += 20 + length;
    }
    ASSERT_TRUE(cut);

    const std::unique_ptr<OVSPDocument> script = Opened(bytes);
    OVSPText& text = *script->GetSPText();
    EXPECT_EQ(WholeText(text), "INT. ROOM - DAY\rANN\rHello.\rCUT TO:\r");
    const std::vector<OVPageRun>& pages = text.GetTextData().mLockedPageMgr.GetLockedPagesList();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].GetPosition(), 0);
    EXPECT_EQ(pages[0].GetPageLabel(), "1");
    script->GetPageCount();
}

// Note items damaged: no data at all, a text shorter or longer than
// announced, a note between pictures; the script opens and the notes that
// read are the manager's.
TEST_F(OVFourFileReaderTest, DamagedNoteItemsStillOpen)
{
    FourFileBuilder builder;
    builder.SetParagraphs({{OVElement::kActionType, "abcdef"}});
    OVSPText& text = *builder.Script().GetSPText();
    const std::unique_ptr<O4ScriptNoteEmbeddedRef> good = FourFileNote("Kept.", 3);
    O4EmbeddedRef picture;
    picture.mKind = 2;
    InsertFourFileItem(text, 5, picture);
    InsertFourFileItem(text, 4, *good);
    InsertFourFileItem(text, 2, picture);
    // The kind and a length with no run after it.
    const std::string cut = std::string("\x01"
                                        "1\x02"
                                        "40",
                                        5) +
                            "\x03";
    quire_memory_ref item =
        quire_new_embed_ref(GetQuireGlobals(), OVEmbeddedRef::kQuireEmbedType, cut.data(),
                            static_cast<std::int32_t>(cut.size()), 0, 0x150000, 0, false);
    quire_insert_embed(text.GetQuireRef(), item, 1, 0, QuireEmbedCallback, 0, 0);
    quire_memory_ref bare = quire_new_embed_ref(GetQuireGlobals(), OVEmbeddedRef::kQuireEmbedType,
                                                nullptr, 0, 0, 0x150000, 0, false);
    quire_insert_embed(text.GetQuireRef(), bare, 0, 0, QuireEmbedCallback, 0, 0);

    const std::unique_ptr<OVSPDocument> script = Opened(builder.Bytes());
    std::vector<std::string> bodies;
    for (const auto& [id, note] : script->GetSPText()->GetScriptNoteMgr()->GetNoteMap())
        bodies.push_back(WholeText(*note->GetText()));
    std::sort(bodies.begin(), bodies.end());
    EXPECT_EQ(bodies, (std::vector<std::string>{"", "Kept."}));
    EXPECT_EQ(mBeeps, 0);
    script->GetPageCount();
    Save(*script, "Notes.ovx");
    EXPECT_NE(Reopen("Notes.ovx"), nullptr);
}
