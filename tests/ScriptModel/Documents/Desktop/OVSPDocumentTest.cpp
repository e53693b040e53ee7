/*
 * Exercises a script document from its make-up without a window to its spelling words, commands,
 * reports and the guards that hide markers. Cases that ask about the document's own state build it
 * on a null platform half, while those that watch dirty marks or need a title pair it with a fake
 * whose calls go into the fixture's log. Posts go through the shared notification centre and are
 * told apart by the sender's address, so a case has to pass the exact pointer the document
 * compares. Handoffs are installed for the whole program and not for one document, which is why
 * the fixture clears them after a test. The last case needs no document and tries the list adapter
 * on a plain vector.
 */
#include "OVSPDocument.h"

#include "DocumentTestSupport.h"
#include "HeaderFields.h"
#include "OMCBundle.h"
#include "OVCharacter.h"
#include "OVCommandImp.h"
#include "OVDerivedListAdapter.h"
#include "OVHeaderDisplayObject.h"
#include "OVNameObject.h"
#include "OVOrvaneStrings.h"
#include "OVPrintMgr.h"
#include "OVRTText.h"
#include "OVSPDocumentHandoffs.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVScriptNoteMgr.h"
#include "OVSplitViewState.h"
#include "OVStringResourceMgr.h"
#include "OVWatermarkChangedMessage.h"
#include "StHideOmittedScenes.h"
#include "StHideScriptNotes.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A script document on the fake platform half, which owns it.
struct SPDocumentPair
{
    // The fake comes first because the document takes it as its platform half, and its title is
    // set before the document exists so that the document can ask for it from the start.
    // SetDocument then closes the circle and hands over ownership.
    explicit SPDocumentPair(OVFakeDocumentLog& log, const std::string& title = "Draft.ovx")
        : mPlatform(new TestPlatformDocument(log))
    {
        mPlatform->mTitle = title;
        mDocument = new OVSPDocument(mPlatform.get());
        mPlatform->SetDocument(mDocument);
    }

    std::unique_ptr<TestPlatformDocument> mPlatform;
    // For access only: it is good for as long as mPlatform lives, and deleting it here would free
    // it twice.
    OVSPDocument* mDocument;
};

class OVSPDocumentTest : public DocumentTest
{
protected:
    static void SetUpTestSuite()
    {
        // Before the string manager is first asked, so that it reads the
        // shipped lists.
        OMCBundle::SetMainBundlePath(ORVANE_SHIPPED_RESOURCES_DIR);
        DocumentTest::SetUpTestSuite();
    }
    static void TearDownTestSuite()
    {
        // Undoes the set-up in reverse, so the base fixture is taken down while the bundle path is
        // still the one it was built with.
        DocumentTest::TearDownTestSuite();
        OMCBundle::SetMainBundlePath(std::string());
    }

    // The lambdas that tests install capture locals by reference. One left in place would write to
    // variables of a finished test when a later case runs a command or report.
    void TearDown() override { OVSPDocumentHandoffs::RemoveAll(); }

    // Taking an OVTextInterface pointer settles which base address is used before the type is
    // lost. With several bases that address can differ from the whole object's, and a post sent
    // from the wrong one would look like another script's.
    static const void* SenderOf(OVTextInterface* text) { return static_cast<const void*>(text); }

    // Counts the calls that set the mark and not the present state: marking a dirty document again
    // adds one, and clearing the mark takes none away. The log runs through the whole case, so the
    // totals in a test are cumulative.
    int DirtyMarks() const
    {
        int marks = 0;
        for (const std::string& call : mLog.mCalls)
            marks += call == "SetDirty 1" ? 1 : 0;
        return marks;
    }
};

// The least command that can be built; the page layout case asks whether a command was handed out
// and does not run it.
class TestCommand : public OVCommandImp
{
public:
    bool Execute() override { return true; }
};

TEST_F(OVSPDocumentTest, ADocumentWithoutAWindowIsACompleteNewScript)
{
    // The native formats asked for below depend on this object: with StXMLRoad(false), in the next
    // case, the list is empty.
    StXMLRoad road;
    OVSPDocument document(nullptr);
    ASSERT_NE(document.GetScript(), nullptr);
    ASSERT_NE(document.GetSPText(), nullptr);
    ASSERT_NE(document.GetTitlePage(), nullptr);
    EXPECT_EQ(document.GetTextInterface(), document.GetSPText());
    EXPECT_EQ(document.GetTextObject().get(), document.GetSPText());
    // The document is its own undo manager, so its text must not use it after the document is
    // gone.
    EXPECT_EQ(document.GetSPText()->GetUndoMgr(), &document);
    EXPECT_FALSE(document.GetScript()->GetElementList().GetElements().empty());
    // The title page counts its pages in lower-case roman numerals.
    EXPECT_EQ(document.GetTitlePage()->GetPageLabelForIndex(2, true), "iii");
    EXPECT_EQ(document.GetTitlePage()->GetPageFromLabel("ii"), 1);

    // With no window there is no layout to report, so the state comes back unsigned and zeroed.
    // Applying a default state has to pass without a window as well.
    const OVSplitViewState state = document.GetSplitViewState();
    EXPECT_EQ(state.mSignature, 0);
    EXPECT_EQ(state.mFirstType, 0);
    EXPECT_EQ(state.mActivePane, 0);
    document.ApplySplitViewState(OVSplitViewState());

    const std::vector<OVSaveAsFormat> natives = document.GetNativeFormats();
    ASSERT_EQ(natives.size(), 1u);
    EXPECT_EQ(natives.front().GetDescription(), "Orvane Document");
    EXPECT_EQ(document.GetNativeFormat().GetDescription(), "Orvane Document");
    EXPECT_EQ(document.GetFormatByName("Orvane Document").GetDescription(), "Orvane Document");
    // The lookup minds the case of letters, and a miss gives a format with an empty description
    // and not an error, so callers have to check what they get.
    EXPECT_EQ(document.GetFormatByName("orvane document").GetDescription(), "");
}

TEST_F(OVSPDocumentTest, WithoutTheXMLFormatThereIsNoNativeFormat)
{
    StXMLRoad none(false);
    OVSPDocument document(nullptr);
    EXPECT_TRUE(document.GetNativeFormats().empty());
    EXPECT_EQ(document.GetNativeFormat().GetDescription(), "");
}

TEST_F(OVSPDocumentTest, ASecureDocumentHasBothTextsReadOnly)
{
    OVSPDocument document(nullptr);
    document.SetSecure(true);
    EXPECT_TRUE(document.IsSecure());
    EXPECT_TRUE(document.GetSPText()->IsReadOnly());
    EXPECT_TRUE(document.GetTitlePage()->IsReadOnly());
    // Lifting the security must also reach both texts, or they would stay locked in a document
    // that no longer says it is secure.
    document.SetSecure(false);
    EXPECT_FALSE(document.GetSPText()->IsReadOnly());
    EXPECT_FALSE(document.GetTitlePage()->IsReadOnly());
}

TEST_F(OVSPDocumentTest, ThePaperAndTheWatermarkReachTheTitlePageWithoutDirtyingTheScript)
{
    SPDocumentPair pair(mLog);
    OVSPDocument& document = *pair.mDocument;
    document.ObserveText();
    OVNotificationCenter& centre = *OVNotificationCenter::Instance();

    // The two papers differ so that the copy can be seen: the script text's post turns the title
    // page from US Letter to A4. Bringing the title page into line is not a change to save, so the
    // count stays 0.
    document.GetSPText()->SetPaperName("A4");
    document.GetTitlePage()->SetPaperName("US Letter");
    centre.Post("Page Size has changed", SenderOf(document.GetSPText()));
    EXPECT_EQ(document.GetTitlePage()->GetPaperName(), "A4");
    EXPECT_EQ(DirtyMarks(), 0);

    // The watermark travels inside the message and the post names no sender, so here the document
    // has to act on the message alone.
    OVWatermarkChangedMessage watermark("DRAFT");
    centre.Post(OVNotification(&watermark, nullptr));
    EXPECT_EQ(document.GetTitlePage()->GetWatermark(), "DRAFT");
    EXPECT_EQ(DirtyMarks(), 0);

    // The same paper change from the title page's text is a change of this
    // script's settings to save; another script's is not.
    int otherText = 0;
    // The address of any unrelated variable will do for a foreign sender; its value plays no part.
    centre.Post("Page Size has changed", &otherText);
    EXPECT_EQ(DirtyMarks(), 0);
    centre.Post("Page Size has changed", SenderOf(document.GetTitlePage()));
    EXPECT_EQ(DirtyMarks(), 1);
    // Another script's scene or note edit leaves this one; its own marks it.
    for (const char* name : {"scene properties changed", "Script Note Data Updated"}) {
        centre.Post(name, &otherText);
    }
    EXPECT_EQ(DirtyMarks(), 1);
    // These two are sent by the script, the next two by its text. Each post adds one mark, which
    // takes the count from 1 to 3 and then to 5.
    for (const char* name : {"scene properties changed", "Script Note Data Updated"}) {
        centre.Post(name, document.GetScript()->GetSender());
    }
    EXPECT_EQ(DirtyMarks(), 3);
    for (const char* name : {"Doc Modified", "Script Changed"}) {
        centre.Post(name, SenderOf(document.GetSPText()));
    }
    EXPECT_EQ(DirtyMarks(), 5);
}

TEST_F(OVSPDocumentTest, SpellingAcceptsTheScribefillNamesInTheirCasesAndTheFixedWords)
{
    OVSPDocument document(nullptr);
    OVSPTextData& data = document.GetSPText()->GetTextData();
    // The lists are edited in place through the reference. Emptying them keeps entries a new
    // script may start with from supplying the words asked for below.
    data.mCharacters.clear();
    data.mCharacters.emplace_back("john smith");
    data.mSceneLocations.emplace_back("main street");
    data.mCharacterExts.clear();
    data.mTransitions.clear();
    data.mSceneIntros.clear();
    data.mSceneTimes.clear();
    // Entries are looked up as whole phrases. The character "john smith" is accepted in small
    // letters, capitals and title case, the place "main street" in the first two.
    const std::set<std::string> words = document.GetSpellIgnoreWords();

    for (const char* word : {"john smith", "JOHN SMITH", "John Smith", "main street", "MAIN STREET",
                             "SHIT", "Shit", "shit", "S.O.B.", "s.o.b."})
        EXPECT_EQ(words.count(word), 1u) << word;
    // A place is lower-cased, never title-cased.
    EXPECT_EQ(words.count("Main Street"), 0u);
}

TEST_F(OVSPDocumentTest, PageLayoutComesFromItsSubsystemAndOtherCommandsFromTheBase)
{
    OVSPDocument document(nullptr);
    EXPECT_FALSE(document.GetCommand(OVSPDocument::kPageLayoutCommandId).IsValid());
    OVSPDocument* madeFor = nullptr;
    // The function is given the document that asks, so one installed function can serve several
    // documents; madeFor records which one it was.
    OVSPDocumentHandoffs::InstallPageLayoutCommand([&](OVSPDocument& target) {
        madeFor = &target;
        return new TestCommand;
    });
    EXPECT_TRUE(document.GetCommand(OVSPDocument::kPageLayoutCommandId).IsValid());
    EXPECT_EQ(madeFor, &document);
    // With just the page layout handoff installed, there is no print manager to be had, and saving
    // as PDF reports failure.
    EXPECT_EQ(document.CreatePrintManager(), nullptr);
    EXPECT_FALSE(document.SaveAsPDF());
}

TEST_F(OVSPDocumentTest, TheCharacterReportOfAScriptWithoutCharactersOnlySaysSo)
{
    OVSPDocument document(nullptr);
    std::vector<int> ran;
    OVSPDocumentHandoffs::InstallReports(
        [&](int commandId, OVSPDocument&) { ran.push_back(commandId); });

    // The check for characters comes before the handoff: the user gets one message and the report
    // function is not called.
    document.RunReport(OVSPDocument::kCharacterReportCommandId);
    ASSERT_EQ(mDialogs.Factory().mMessages.size(), 1u);
    EXPECT_EQ(mDialogs.Factory().mMessages[0],
              GetResourceString(kOrvaneNothingForCharacterReportStr));
    EXPECT_TRUE(ran.empty());

    // These ids reach the handoff unchanged and in the order asked; the empty character list does
    // not hold them back.
    for (const int report : {2600, 2601, 2602, 2604, 2605, 2607})
        document.RunReport(report);
    // 2606 is dropped without a word: it does not join the ids that ran, and the message count
    // stays at 1.
    document.RunReport(2606);
    EXPECT_EQ(ran, (std::vector<int>{2600, 2601, 2602, 2604, 2605, 2607}));
    EXPECT_EQ(mDialogs.Factory().mMessages.size(), 1u);
}

TEST_F(OVSPDocumentTest, APreviewHidesTheMarkersAndShowsThemAgain)
{
    SPDocumentPair pair(mLog);
    OVSPDocument& document = *pair.mDocument;
    OVScriptNoteMgr& notes = *document.GetSPText()->GetScriptNoteMgr();
    // Both markers must start out shown, since the end of a preview gives back the state it found
    // and would otherwise leave them hidden.
    ASSERT_FALSE(notes.GetScriptNotesHidden());
    ASSERT_FALSE(notes.GetOmittedScenesHidden());

    document.BeginPrintPreview();
    EXPECT_TRUE(notes.GetScriptNotesHidden());
    EXPECT_TRUE(notes.GetOmittedScenesHidden());
    document.EndPrintPreview();
    EXPECT_FALSE(notes.GetScriptNotesHidden());
    EXPECT_FALSE(notes.GetOmittedScenesHidden());
    // Hiding markers for a look at the pages is nothing to save.
    EXPECT_FALSE(pair.mPlatform->IsDirty());
}

TEST_F(OVSPDocumentTest, AGuardFindingTheMarkersHiddenLeavesThemAlone)
{
    SPDocumentPair pair(mLog);
    OVSPDocument& document = *pair.mDocument;
    OVScriptNoteMgr& notes = *document.GetSPText()->GetScriptNoteMgr();
    notes.SetScriptNotesHidden(true);
    notes.SetOmittedScenesHidden(true);
    // Drops whatever the two setters logged, so that the count below belongs to the guards.
    mLog.mCalls.clear();
    {
        // A guard that showed the markers on leaving, whatever it had found, would undo a setting
        // the user had chosen.
        StHideScriptNotes hideNotes(&document);
        StHideOmittedScenes hideOmitted(&document);
    }
    EXPECT_TRUE(notes.GetScriptNotesHidden());
    EXPECT_TRUE(notes.GetOmittedScenesHidden());
    EXPECT_EQ(DirtyMarks(), 0);
}

TEST_F(OVSPDocumentTest, AnOmittedScenesGuardKeepsAnUnsavedChangeMarked)
{
    SPDocumentPair pair(mLog);
    OVSPDocument& document = *pair.mDocument;
    // Marked before the guard begins: a guard that simply cleared the mark on leaving would do for
    // a clean document but would lose the unsaved change here.
    document.SetDirty(true);
    {
        StHideOmittedScenes hide(&document);
        EXPECT_TRUE(document.GetSPText()->GetScriptNoteMgr()->GetOmittedScenesHidden());
    }
    EXPECT_FALSE(document.GetSPText()->GetScriptNoteMgr()->GetOmittedScenesHidden());
    EXPECT_TRUE(pair.mPlatform->IsDirty());
}

TEST_F(OVSPDocumentTest, TheFileNameFieldNamesTheDocumentOfTheScriptOrItsTitlePage)
{
    SPDocumentPair pair(mLog, "Heist.ovx");
    OVSPDocument& document = *pair.mDocument;
    OVHeaderDisplayObject titleField(kHeaderFieldFileName, document.GetTitlePage());
    OVHeaderDisplayObject scriptField(kHeaderFieldFileName, document.GetSPText());
    EXPECT_TRUE(titleField.IsOwnerDocument(&document));
    // Being the owner is answered through the title page here, so the script text's field says no
    // to its own document. GetText still finds the file name for both, so the two answers must not
    // be taken for one another.
    EXPECT_FALSE(scriptField.IsOwnerDocument(&document));
    EXPECT_FALSE(titleField.IsOwnerDocument(nullptr));
    EXPECT_EQ(titleField.GetText(0), "Heist.ovx");
    EXPECT_EQ(scriptField.GetText(0), "Heist.ovx");

    // A text no open document keeps has no file name.
    OVRTText loose(nullptr, nullptr, nullptr);
    EXPECT_EQ(OVHeaderDisplayObject(kHeaderFieldFileName, &loose).GetText(0), "");
}

TEST_F(OVSPDocumentTest, NewElementsReplaceTheScriptsElements)
{
    OVSPDocument document(nullptr);
    // A copy, so taking off its last element leaves the script alone. The count is then one below
    // the script's own, and the final comparison can hold only if SetElements has replaced the
    // list.
    OVElementList elements = document.GetScript()->GetElementList();
    elements.GetElements().pop_back();
    const std::size_t count = elements.GetElements().size();
    document.SetElements(elements);
    EXPECT_EQ(document.GetScript()->GetElementList().GetElements().size(), count);
}

TEST(OVListAdapterTest, TheCharactersAdapterMakesCharactersOfPlainNames)
{
    std::vector<OVCharacter> characters;
    // Presents a vector of characters as a list of plain names. The vector stays the caller's, and
    // changes made through the adapter show in it at once.
    OVDerivedListAdapter<OVNameObject, OVCharacter> adapter(&characters);
    EXPECT_EQ(adapter.GetCount(), 0);
    EXPECT_EQ(adapter.GetAt(0), nullptr);

    OVNameObject plain("MARY");
    plain.SetObjectID(7);
    // Both inserts go to row 0, so TOM, put in second, ends up ahead of MARY. The plain name is
    // made into a character that keeps its ID 7 and has an empty actor, while a real character
    // keeps its actor although it is passed as a name.
    adapter.Insert({0, 0}, plain);
    OVCharacter tom("TOM");
    tom.SetActor("Alex");
    adapter.Insert({0, 0}, tom);
    ASSERT_EQ(characters.size(), 2u);
    EXPECT_EQ(characters[0].GetName(), "TOM");
    EXPECT_EQ(characters[0].GetActor(), "Alex");
    EXPECT_EQ(characters[1].GetName(), "MARY");
    EXPECT_EQ(characters[1].GetObjectID(), 7);
    EXPECT_EQ(characters[1].GetActor(), "");

    // An index at or past the end gives null, but a negative one throws.
    EXPECT_EQ(adapter.GetAt(2), nullptr);
    EXPECT_THROW(adapter.GetAt(-1), std::out_of_range);
    // The first number picks the row, so TOM goes and MARY stays; the 5 does not widen what is
    // erased and comes back unchanged.
    EXPECT_EQ(adapter.Erase({0, 5}), std::make_pair(0, 5));
    ASSERT_EQ(adapter.GetCount(), 1);
    EXPECT_EQ(adapter.GetAt(0)->GetName(), "MARY");
}

} // namespace
