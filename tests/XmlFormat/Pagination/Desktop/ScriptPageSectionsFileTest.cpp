/*
 * Saves whole scripts to files and opens them again to check the sections for MORE and CONT'D
 * settings, locked pages, revisions and deleted text. RevisedScript builds a document in which
 * each of the four holds something, Save gives the bytes for checks on the order of sections, and
 * Dump turns a document into text so that the original and the reopened one can be compared in one
 * step. Two further tests open hand-written files, one with positions beyond the text and one
 * without the sections.
 */
#include "OVDeletionMgr.h"
#include "OVDeletionRun.h"
#include "OVLockedPageMgr.h"
#include "OVMoreContinued.h"
#include "OVPageRangeSpec.h"
#include "OVPageRun.h"
#include "OVRevisionMgr.h"
#include "OVRevisionObject.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVScript.h"
#include "OVXML.h"
#include "ScriptSettingsTestSupport.h"
#include "XMLTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The MORE and CONT'D settings, locked pages, revision sets and deleted text
// of a script saved to a file and opened again.
class ScriptPageSectionsFileTest : public ScriptSettingsXMLTest
{
protected:
    // Three pages of action, locked with a page added after the first, two
    // revision sets, deleted text and MORE and CONT'D settings unlike a new
    // script's.
    std::unique_ptr<OVSPDocument> RevisedScript()
    {
        std::unique_ptr<OVSPDocument> document = NewScript();
        OVScript& script = *document->GetScript();
        OVSPText& text = *script.GetText();
        // Before the text is laid out: the markers take room on the pages.
        OVMoreContinued settings = script.GetMoreContinued();
        settings.SetDialogueBottom("(MORE TO COME)");
        settings.SetSceneTopOfNext(true);
        settings.SetDrawContinuedNums(true);
        settings.mAutoCharacterContinued = false;
        settings.GetFontSpec().SetSize(10);
        // settings is a copy, so nothing reaches the script until the text is given the whole set
        // here.
        text.SetMoreContinued(settings);

        std::vector<std::pair<int, std::string>> lines;
        for (int i = 0; i < 150; ++i)
            lines.emplace_back(OVElement::kActionType, "Line " + std::to_string(i));
        SetParagraphs(script, lines);
        // The locks below need the starts of the second and third page, so the 150 paragraphs must
        // fill at least three. ASSERT cannot be used in a function that returns a value, hence
        // EXPECT.
        EXPECT_GE(text.GetPageCount(true), 3);
        const std::int32_t second = text.GetRange(OVPageRangeSpec(1)).mStart;
        const std::int32_t third = text.GetRange(OVPageRangeSpec(2)).mStart;
        // The number pairs of the three runs are 0/0, 0/1 and 1/0, which makes the second page an
        // addition to page 1, shown as 1A. Revision 5 is the pink set created below.
        OVPageRun added(second, 0, 1, "");
        added.SetRevisionIDAtPageCreation(5);
        text.GetTextData().mLockedPageMgr.SetLockedPagesList(
            {{0, 0, 0, ""}, added, {third, 1, 0, ""}});

        OVRevisionMgr& revisions = text.GetTextData().mRevisionMgr;
        revisions.GetRevisions().clear();
        OVRevisionObject blue;
        // The IDs 2 and 5 differ from the list positions 0 and 1, so a mix-up of the two when
        // writing or reading would show.
        blue.SetID(2);
        blue.SetName("Blue Draft");
        blue.SetPageColor(kRevisionBlue);
        blue.SetColor(kColorBlue);
        blue.SetMark("+");
        OVRevisionObject pink;
        pink.SetID(5);
        pink.SetName("Pink Draft");
        pink.SetPageColor(kRevisionPink);
        pink.SetColor(kColorRed);
        pink.SetStyle(0x4);
        pink.SetFullRevision(true);
        revisions.GetRevisions() = {blue, pink};
        revisions.SetActiveRevision(1);
        revisions.SetRevisionMode(true);
        revisions.SetShowRevisionPageColor(true);
        revisions.SetShowAllRevisionMarks(true);
        revisions.SetRevisionShown(OVRevisionMgr::kShowAll);
        revisions.SetRevisionPosition(540);

        // Offset first, then revision ID. Both offsets lie inside the text, which has over 1000
        // characters; one beyond the end would be dropped on opening and the dumps would differ.
        script.GetDeletionMgr().SetDeletionRuns({OVDeletionRun(10, 2), OVDeletionRun(400, 5)});

        return document;
    }

    // Gives the first place of the name, or -1 when it is absent. A missing section has to be
    // ruled out before two places are compared, as -1 would count as the earliest.
    static long IndexOf(const std::vector<std::string>& sections, const std::string& name)
    {
        const auto found = std::find(sections.begin(), sections.end(), name);
        return found == sections.end() ? -1 : found - sections.begin();
    }

    // What the four sections hold, and the page labels the text shows.
    static std::string Dump(OVSPDocument& document)
    {
        // The labels are what the text makes of the locked pages, so a reopened script must also
        // apply the locks and not just hold them.
        return DumpMoresAndContinueds(document) + DumpLockedPages(document) +
               DumpPageLabels(document) + DumpRevisions(document) + DumpDeletedText(document);
    }
};

TEST_F(ScriptPageSectionsFileTest, TheSectionsStandBetweenTheTextStateAndTheSplitState)
{
    const std::unique_ptr<OVSPDocument> document = RevisedScript();
    const std::vector<std::string> sections = Sections(Save(*document, "Revised.ovx"));
    const std::vector<std::string> order{"TextState", "MoresAndContinueds", "LockedPages",
                                         "Revisions", "DeletedText",        "SplitState"};
    for (std::size_t i = 0; i < order.size(); ++i) {
        ASSERT_GE(IndexOf(sections, order[i]), 0) << order[i];
        if (i > 0) {
            EXPECT_LT(IndexOf(sections, order[i - 1]), IndexOf(sections, order[i])) << order[i];
        }
    }
    // Deleted text and the two sections beside it each once.
    EXPECT_EQ(std::count(sections.begin(), sections.end(), "DeletedText"), 1);
    // Stricter than the loop above: these four sections stand directly next to each other, while
    // others may come between them and TextState or SplitState.
    EXPECT_EQ(IndexOf(sections, "Revisions") + 1, IndexOf(sections, "DeletedText"));
    EXPECT_EQ(IndexOf(sections, "MoresAndContinueds") + 1, IndexOf(sections, "LockedPages"));
    EXPECT_EQ(IndexOf(sections, "LockedPages") + 1, IndexOf(sections, "Revisions"));

    // A new script: no deleted text, the default revision set.
    const std::unique_ptr<OVSPDocument> plain = NewScript();
    // An empty list of deletions writes no section at all, whereas LockedPages is written even for
    // a new script.
    plain->GetScript()->GetDeletionMgr().SetDeletionRuns({});
    const std::string bytes = Save(*plain, "Plain.ovx");
    EXPECT_EQ(IndexOf(Sections(bytes), "DeletedText"), -1);
    EXPECT_GE(IndexOf(Sections(bytes), "LockedPages"), 0);
}

TEST_F(ScriptPageSectionsFileTest, AReopenedScriptHasTheSettingsPagesAndRevisionsItWasSavedWith)
{
    const std::unique_ptr<OVSPDocument> original = RevisedScript();
    const std::string before = Dump(*original);
    // Without this, the comparison could pass on a dump in which the added page had no effect.
    ASSERT_NE(before.find("label 1A"), std::string::npos) << before;
    const std::string first = Save(*original, "Revised.ovx");

    const std::unique_ptr<OVSPDocument> reopened = Reopen("Revised.ovx");
    ASSERT_TRUE(reopened);
    EXPECT_EQ(Dump(*reopened), before);
    // The second file must be the same byte for byte although its name differs, so neither the
    // name nor a pass through reading may alter the content.
    EXPECT_EQ(Save(*reopened, "Again.ovx"), first);
}

TEST_F(ScriptPageSectionsFileTest, PagesAndDeletedTextPastTheScriptTextAreDropped)
{
    // The entries beyond the text come first in both sections, so dropping one must not end the
    // reading of the rest. The text has six characters, which leaves the page at 0 and the
    // deletion at 3.
    const std::string bytes =
        "<Orvane Version=\"2\" DocumentType=\"Script\" Template=\"No\"><Content>"
        "<Paragraph Type=\"Action\"><Text>Short.</Text></Paragraph></Content>"
        "<LockedPages>"
        "<LockedPage Position=\"1000\" LockLevel=\"0\" LevelIndex=\"1\" PageNumber=\"2\"/>"
        "<LockedPage Position=\"0\" LockLevel=\"0\" LevelIndex=\"0\" PageNumber=\"1\"/>"
        "</LockedPages>"
        "<DeletedText>"
        "<DeletedTextLocation RevisionID=\"1\" Offset=\"1000\"/>"
        "<DeletedTextLocation RevisionID=\"1\" Offset=\"3\"/>"
        "</DeletedText></Orvane>";
    const std::unique_ptr<OVSPDocument> document = OpenBytes("Short.ovx", bytes);
    ASSERT_TRUE(document);
    OVScript& script = *document->GetScript();
    ASSERT_LT(script.GetText()->GetTextLength(), 1000);
    const std::vector<OVPageRun>& pages =
        script.GetText()->GetTextData().mLockedPageMgr.GetLockedPagesList();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].GetPosition(), 0);
    const std::vector<OVDeletionRun>& deleted = script.GetDeletionMgr().GetDeletionRuns();
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].GetOffset(), 3);
}

TEST_F(ScriptPageSectionsFileTest, AFileWithoutTheSectionsGivesTheReadingDefaults)
{
    const std::unique_ptr<OVSPDocument> document =
        OpenBytes("Bare.ovx", "<Orvane Version=\"2\" DocumentType=\"Script\" Template=\"No\">"
                              "<Content><Paragraph Type=\"Action\"><Text>Bare.</Text>"
                              "</Paragraph></Content></Orvane>");
    ASSERT_TRUE(document);
    OVScript& script = *document->GetScript();
    // Only a sample of the defaults, here through the opening of a whole file;
    // OVXMLMoresAndContinuedsNodeTest goes through the settings one by one.
    const OVMoreContinued& more = script.GetMoreContinued();
    EXPECT_EQ(more.GetDialogueBottom(), "(MORE)");
    EXPECT_EQ(more.GetSceneTop(), "CONTINUED:");
    EXPECT_FALSE(more.GetSceneTopOfNext());
    EXPECT_EQ(more.GetFontSpec().GetFont(), "Courier Orvane");
    EXPECT_FALSE(script.GetText()->GetTextData().mLockedPageMgr.HasLockedPages());
}

} // namespace
