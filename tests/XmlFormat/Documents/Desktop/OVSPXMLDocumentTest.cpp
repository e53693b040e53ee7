/*
 * Checks how a script document travels to XML and back. The tests build a script in memory, save
 * it into the test's folder, sometimes edit the saved bytes to imitate a damaged or older file,
 * and open the result in a document of its own. They then compare text, elements, selection, page
 * ranges, title page or the bytes of a second save. Some also watch notifications and the count of
 * placed lines during the open. For these the receiving document is made first and the recorder or
 * starting count comes after it, so that building the document is not counted.
 */
#include "OVSPXMLDocument.h"
#include "OVDocumentRangeSpec.h"
#include "OVFontDesc.h"
#include "OVPageRangeSpec.h"
#include "OVParagraphDesc.h"
#include "OVRTText.h"
#include "OVScriptNotifications.h"
#include "OVTextInterface.h"
#include "OVTextNotifications.h"
#include "OVXMLDocumentFactory.h"
#include "QuireDocuments.h"
#include "QuireTextTestSupport.h"
#include "ScriptXMLTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

// Every call of SampleScript builds a separate document, so a test can open a file over one sample
// and still compare it with another.
class OVSPXMLDocumentTest : public ScriptXMLTest
{
protected:
    // A script of three scenes in most of the standard elements, one word
    // bold, one paragraph indented apart from its element and one numbered,
    // bookmarked and labelled.
    std::unique_ptr<OVSPDocument> SampleScript()
    {
        std::unique_ptr<OVSPDocument> document = NewScript();
        OVScript& script = *document->GetScript();
        // The offsets used below depend on these exact strings. With one character for each
        // paragraph break the paragraphs start at 0, 19, 40, 45, 55, 75, 83 and 103, so "never",
        // six characters into the dialogue at 55, is 61 to 66. Changing a word here means moving
        // every later offset.
        SetParagraphs(script, {{OVElement::kSceneHeadingType, "INT. KITCHEN - DAY"},
                               {OVElement::kActionType, "Mary stirs the soup."},
                               {OVElement::kCharacterType, "MARY"},
                               {OVElement::kParentheticalType, "(quietly)"},
                               {OVElement::kDialogueType, "It is never enough."},
                               {OVElement::kTransitionType, "CUT TO:"},
                               {OVElement::kSceneHeadingType, "EXT. GARDEN - NIGHT"},
                               {OVElement::kActionType, "Rain."}});
        OVSPText& text = *script.GetText();
        // "never" bold, the second action indented an inch further.
        text.ApplyFontDesc(OVFontDesc::MakeStyle(0x1), OVRangeSpec(61, 66), 0);
        // 103 is the first character of "Rain."; the range is empty and serves only to point at
        // that paragraph.
        text.SetParagraphSpec(OVParagraphDesc::MakeLeftIndent(72), OVRangeSpec(103, 103));
        // 83 is the start of "EXT. GARDEN - NIGHT". The run is put straight into the paragraph
        // data and then stretched over the whole heading, so that number, bookmark and label
        // belong to the full paragraph.
        OVSPParagraphRun* heading = text.GetTextData().mParagraphDataMgr.InsertRunAt(83);
        heading->SetRange(text.GetParagraphRange(83));
        heading->SetNumber("12A");
        heading->SetBookmark("Garden");
        heading->SetLabel("Night");
        // Comes last, so that the scenes are built from the finished text and paragraph data.
        script.RebuildScenes();
        return document;
    }
};

// Two comparisons back each other up: the dumps compare the documents in memory, and the second
// save shows that what was read is also written again in the same form, byte for byte.
TEST_F(OVSPXMLDocumentTest, ASavedScriptReopensAsItWasAndSavesTheSameBytes)
{
    const std::unique_ptr<OVSPDocument> original = SampleScript();
    const std::string first = Save(*original, "First.ovx");

    const std::unique_ptr<OVSPDocument> reopened = Reopen("First.ovx");
    ASSERT_TRUE(reopened);
    EXPECT_EQ(Dump(*reopened), Dump(*original));
    EXPECT_EQ(Save(*reopened, "Second.ovx"), first);
}

TEST_F(OVSPXMLDocumentTest, AScriptIsWrittenAsAScriptDocumentWithTheTextPartFirst)
{
    const std::unique_ptr<OVSPDocument> document = SampleScript();
    const std::string bytes = Save(*document, "Script.ovx");
    const std::unique_ptr<OVXML> xml = Parsed(bytes);
    ASSERT_TRUE(xml);
    EXPECT_EQ(xml->GetNodeName(), "Orvane");
    EXPECT_EQ(xml->GetAttribute("Version"), "2");
    EXPECT_EQ(xml->GetAttribute("DocumentType"), "Script");
    EXPECT_EQ(xml->GetAttribute("Template"), "No");

    // The text part, one "ElementSettings" per element, then the script's
    // sections; "DeletedText" only with deletion places, which this script
    // has none of.
    std::vector<std::string> expected{
        "Content",    "Watermarking", "HeaderAndFooter", "SpellCheckIgnoreLists",
        "PageLayout", "WindowState",  "TextState"};
    // The number of "ElementSettings" follows the script's own element list, so adding a standard
    // element does not break the test. With the 7 sections before and the 15 after, a list of 8
    // elements would give 30 sections.
    expected.insert(expected.end(), document->GetScript()->GetElementList().GetElements().size(),
                    "ElementSettings");
    for (const char* section :
         {"ScriptNoteDefinitions", "TitlePage", "UnanchoredScriptNotes", "Scribefill",
          "MoresAndContinueds", "LockedPages", "Revisions", "SplitState", "Macros", "Actors",
          "Cast", "SceneNumberOptions", "CastList", "CharacterHighlighting",
          "CharacterNavigatorPreferences"})
        expected.emplace_back(section);
    // Compares the whole list, so a missing, additional or misplaced section fails.
    EXPECT_EQ(Sections(bytes), expected);
}

TEST_F(OVSPXMLDocumentTest, TheFactoryMakesScriptDocumentsBothWays)
{
    const std::unique_ptr<OVSPDocument> document = NewScript();
    OVXMLDocumentFactory& factory = *OVXMLDocumentFactory::Instance();
    // The kind of document passed in decides the class made for saving; the cast yields null for
    // anything but a script's XML document.
    const std::unique_ptr<OVXMLDocument> forSaving = factory.CreateXMLDocument(document.get());
    ASSERT_TRUE(dynamic_cast<OVSPXMLDocument*>(forSaving.get()));

    // A root with no sections is enough here, since type and template flag are attributes of the
    // root.
    const std::unique_ptr<OVXMLDocument> opened =
        factory.OpenString("<Orvane Version=\"1\" DocumentType=\"Script\" Template=\"Yes\"/>");
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->GetDocumentType(), "Script");
    EXPECT_TRUE(opened->IsTemplate());
    EXPECT_TRUE(factory.IsScriptXMLString(Save(*document, "Script.ovx")));
}

TEST_F(OVSPXMLDocumentTest, ReadingRebuildsTheScenesOnceAtTheEnd)
{
    const std::unique_ptr<OVSPDocument> original = SampleScript();
    Save(*original, "Script.ovx");
    const std::unique_ptr<OVSPDocument> document = NewScript();
    // Made after both scripts exist and the sample is saved, so that the notices sent while
    // building them stay out of the count.
    NotificationRecorder recorder({kScriptChangedNotification}, nullptr);

    ASSERT_TRUE(document->OpenXMLFile(FileAt("Script.ovx")));
    EXPECT_EQ(recorder.Count(kScriptChangedNotification), 1u);
    EXPECT_EQ(recorder.mNames.back(), kScriptChangedNotification);
    EXPECT_EQ(document->GetScript()->GetSceneCount(), original->GetScript()->GetSceneCount());
}

// Reading a file builds the text and leaves its layout to whoever shows or
// prints it: a caret placed or hidden on the way would lay out every line up
// to it, for no one to see. The stored selection still comes back, and the
// pages laid out afterwards are those of the script that was saved.
TEST_F(OVSPXMLDocumentTest, OpeningAScriptLaysNoLineOutAndKeepsItsSelection)
{
    const std::unique_ptr<OVSPDocument> original = NewScript();
    std::vector<std::pair<int, std::string>> paragraphs;
    // Forty scenes of four paragraphs each run over several pages, which makes a layout during the
    // open easy to tell from none. The assertion on the page count below keeps the text from
    // shrinking to a size where the test would prove little.
    for (int scene = 0; scene < 40; ++scene) {
        paragraphs.push_back({OVElement::kSceneHeadingType, "INT. KITCHEN - DAY"});
        paragraphs.push_back({OVElement::kActionType, "Mary stirs the soup and looks out at the "
                                                      "rain, which has not stopped since noon."});
        paragraphs.push_back({OVElement::kCharacterType, "MARY"});
        paragraphs.push_back({OVElement::kDialogueType, "It is never enough, and it never was."});
    }
    SetParagraphs(*original->GetScript(), paragraphs);
    OVSPText& written = *original->GetSPText();
    const int length = written.GetTextLength();
    const int pages = written.GetPageCount(true);
    ASSERT_GT(pages, 3);
    // The ranges of the saved script's pages, kept as the measure for each reopened copy.
    std::vector<OVGenericRange<int>> pageRanges;
    for (int page = 0; page < pages; ++page)
        pageRanges.push_back(written.GetRange(OVPageRangeSpec(page)));

    const struct
    {
        const char* name;
        OVGenericRange<int> selection;
    } cases[] = {
        {"caret at the end", {length, length}},
        {"caret at the start", {0, 0}},
        {"a range in the middle", {length / 2, length / 2 + 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The selection is set on the source before each save, because the file is what carries it
        // to the opened script.
        written.SetSelection(OVRangeSpec(c.selection.mStart, c.selection.mEnd), false);
        Save(*original, "Script.ovx");

        const std::unique_ptr<OVSPDocument> opened = NewScript();
        OVSPText& text = *opened->GetSPText();
        // The counter keeps running, so only differences mean anything. If it stood at 3 before
        // the open, 3 after it and 203 after the layout, the open would account for 0 lines and
        // the layout for 200.
        const std::int64_t before = quire_get_lines_placed(text.GetQuireRef());
        ASSERT_TRUE(opened->OpenXMLFile(FileAt("Script.ovx")));
        const std::int64_t byTheOpen = quire_get_lines_placed(text.GetQuireRef()) - before;
        EXPECT_EQ(text.GetSelection(), c.selection);

        // Asking for the page count is what brings the layout about, so it has to come after the
        // open's share has been taken.
        ASSERT_EQ(text.GetPageCount(true), pages);
        const std::int64_t byTheLayout =
            quire_get_lines_placed(text.GetQuireRef()) - before - byTheOpen;
        // The count sees the lines where they are placed: the open placed none.
        EXPECT_EQ(byTheOpen, 0);
        // Each page holds at least one line, so fewer placed lines than pages would mean that the
        // counter misses the work and that the zero above proves nothing.
        EXPECT_GE(byTheLayout, pages);
        for (int page = 0; page < pages; ++page)
            EXPECT_EQ(text.GetRange(OVPageRangeSpec(page)), pageRanges[page]) << page;
        // Checked a second time because the layout has run since, and it must not move the
        // selection.
        EXPECT_EQ(text.GetSelection(), c.selection);
    }
}

// The caret the read appends each paragraph at is no selection anyone
// watches: those who do hear of the selection the file stored, and no more
// often in a long script than in a short one.
TEST_F(OVSPXMLDocumentTest, OpeningAScriptAnnouncesItsSelectionAsOftenWhateverItsLength)
{
    // Saves a script of the given number of scenes, opens it in a new document and returns how
    // many selection notices the open sent.
    const auto announcementsOfOpening = [this](int scenes) {
        const std::unique_ptr<OVSPDocument> original = NewScript();
        std::vector<std::pair<int, std::string>> paragraphs;
        for (int scene = 0; scene < scenes; ++scene) {
            paragraphs.push_back({OVElement::kSceneHeadingType, "INT. KITCHEN - DAY"});
            paragraphs.push_back({OVElement::kActionType, "Mary stirs the soup."});
            paragraphs.push_back({OVElement::kCharacterType, "MARY"});
            paragraphs.push_back({OVElement::kDialogueType, "It is never enough."});
        }
        SetParagraphs(*original->GetScript(), paragraphs);
        // The range 9 to 16 lies inside the first heading, which is 18 characters long, so it is
        // valid whatever the number of scenes.
        original->GetSPText()->SetSelection(OVRangeSpec(9, 16), false);
        Save(*original, "Script.ovx");

        const std::unique_ptr<OVSPDocument> document = NewScript();
        OVSPText& text = *document->GetSPText();
        // The text announces itself as its text interface.
        NotificationRecorder recorder({kSelectionChangedNotification},
                                      static_cast<OVTextInterface*>(&text));
        // The lambda returns a value, so it has to use EXPECT: a failing ASSERT returns without
        // one and would not compile here.
        EXPECT_TRUE(document->OpenXMLFile(FileAt("Script.ovx")));
        EXPECT_EQ(text.GetSelection(), OVGenericRange<int>(9, 16));
        return recorder.Count(kSelectionChangedNotification);
    };
    const std::size_t few = announcementsOfOpening(2);
    // Without this, an open that announced nothing would pass the comparison below as 0 equal to
    // 0. Two scenes make 8 paragraphs and thirty make 120, so a notice for each paragraph would
    // show at once.
    EXPECT_GE(few, 1u);
    EXPECT_EQ(announcementsOfOpening(30), few);
}

// Damaged files are refused before anything is read into the document.
TEST_F(OVSPXMLDocumentTest, ACutOrMisnamedFileIsRefusedAndTheDocumentKeepsWhatItHad)
{
    const std::unique_ptr<OVSPDocument> original = SampleScript();
    const std::string bytes = Save(*original, "Script.ovx");
    // Only the case of the root's name changes, in the opening and the closing tag alike, so the
    // file is still well-formed and has to be refused for its name. The cut file fails earlier, as
    // XML without its closing tags.
    std::string renamed = std::regex_replace(bytes, std::regex("<Orvane\\b"), "<orvane");
    renamed = std::regex_replace(renamed, std::regex("</Orvane>"), "</orvane>");
    ASSERT_NE(renamed, bytes);
    const std::vector<std::string> damaged{bytes.substr(0, bytes.size() / 2), renamed};

    for (const std::string& file : damaged) {
        const std::unique_ptr<OVSPDocument> document = SampleScript();
        // Gives the title page words of its own, since reading empties that page before filling
        // it; a refusal that came too late would lose them.
        document->GetTitlePage()->ReplaceText("Title", OVDocumentRangeSpec(), false, false);
        const std::string before = Dump(*document);
        FileWith("Damaged.ovx", file);
        EXPECT_FALSE(document->OpenXMLFile(FileAt("Damaged.ovx")));
        EXPECT_EQ(Dump(*document), before);
        EXPECT_EQ(QuireTextTest::Text(*document->GetTitlePage()), "Title");
    }
}

TEST_F(OVSPXMLDocumentTest, WithoutElementSettingsTheNewDocumentKeepsItsElements)
{
    const std::unique_ptr<OVSPDocument> fresh = NewScript();
    const std::unique_ptr<OVSPDocument> document =
        OpenBytes("Bare.ovx", "<Orvane Version=\"2\" DocumentType=\"Script\"><Content>"
                              "<Paragraph Type=\"Action\"><Text>Hello</Text></Paragraph>"
                              "</Content></Orvane>");
    ASSERT_TRUE(document);
    // A new script serves as the measure, so the test holds whatever the standard elements are.
    EXPECT_EQ(DumpElements(*document->GetScript()), DumpElements(*fresh->GetScript()));
    EXPECT_EQ(QuireTextTest::Text(*document->GetSPText()), "Hello");
}

// The title page is emptied before its section and then takes the paper of
// the script text, whatever the file said.
TEST_F(OVSPXMLDocumentTest, TheTitlePageIsEmptiedAndTakesTheScriptsPaper)
{
    const std::unique_ptr<OVSPDocument> original = SampleScript();
    // The paper is changed through the script text alone; the title page is not asked for A4 here.
    original->GetSPText()->SetPaperName("A4");
    ASSERT_EQ(original->GetSPText()->GetPaperName(), "A4");
    Save(*original, "A4.ovx");

    const std::unique_ptr<OVSPDocument> document = NewScript();
    // Makes sure that A4 on the title page at the end can only have come from opening the file.
    ASSERT_NE(document->GetTitlePage()->GetPaperName(), "A4");
    document->GetTitlePage()->ReplaceText("Old title", OVDocumentRangeSpec(), false, false);
    ASSERT_TRUE(document->OpenXMLFile(FileAt("A4.ovx")));
    EXPECT_EQ(document->GetSPText()->GetPaperName(), "A4");
    EXPECT_EQ(document->GetTitlePage()->GetPaperName(), "A4");
    // The file's title page takes the place of the old one, whole.
    EXPECT_EQ(QuireTextTest::Text(*document->GetTitlePage()),
              QuireTextTest::Text(*original->GetTitlePage()));
}

// Files of version 1 kept a switch for the automatic cast list and the
// element that held it under "PageLayout".
TEST_F(OVSPXMLDocumentTest, TheVersionOneAutomaticCastListConvertsTheParagraphs)
{
    // One variant of the saved file: the version put into its root, the attributes of its
    // "AutoCastList", and the types its three paragraphs should have after reading.
    struct Case
    {
        const char* mName;
        const char* mVersion;
        // Empty: no "AutoCastList".
        const char* mAttributes;
        std::vector<int> mTypes;
    };
    const int heading = OVElement::kSceneHeadingType;
    const int castList = OVElement::kCastListType;
    const int shot = OVElement::kShotType;
    const int general = OVElement::kGeneralType;
    // The saved types are heading, cast list, shot. With the switch off, the cast list paragraph
    // becomes general. With "Shot" as the holding element, it becomes general too and the shot
    // becomes the cast list. Naming "Cast List" itself, leaving the element out, or marking the
    // file as version 2 changes nothing.
    const std::vector<Case> cases{
        {"off", "1", "AutomaticallyGenerate=\"No\"", {heading, general, shot}},
        {"shot",
         "1",
         "AutomaticallyGenerate=\"Yes\" CastListElement=\"Shot\"",
         {heading, general, castList}},
        {"on",
         "1",
         "AutomaticallyGenerate=\"Yes\" CastListElement=\"Cast List\"",
         {heading, castList, shot}},
        {"none", "1", "", {heading, castList, shot}},
        {"version 2", "2", "AutomaticallyGenerate=\"No\"", {heading, castList, shot}},
    };
    const std::unique_ptr<OVSPDocument> original = NewScript();
    SetParagraphs(*original->GetScript(),
                  {{heading, "INT. HALL - DAY"}, {castList, "MARY"}, {shot, "ON MARY"}});
    const std::string bytes = Save(*original, "Cast.ovx");
    const std::regex autoCastList("<AutoCastList[^>]*/>");
    // If the save stopped writing this element, the replacement below would do nothing and the
    // cases would no longer differ in it.
    ASSERT_TRUE(std::regex_search(bytes, autoCastList));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        std::string file = std::regex_replace(bytes, std::regex("Version=\"2\""),
                                              std::string("Version=\"") + c.mVersion + "\"");
        const std::string element =
            *c.mAttributes ? std::string("<AutoCastList ") + c.mAttributes + "/>" : std::string();
        file = std::regex_replace(file, autoCastList, element);
        const std::unique_ptr<OVSPDocument> document = OpenBytes("Old.ovx", file);
        ASSERT_TRUE(document);
        std::vector<int> types = Types(*document->GetScript());
        // Only the first three paragraphs are compared; a shorter list would be filled up with
        // zeros.
        types.resize(3);
        EXPECT_EQ(types, c.mTypes);
    }
}

} // namespace
