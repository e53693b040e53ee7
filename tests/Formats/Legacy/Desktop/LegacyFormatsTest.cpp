#include "LegacyFormatsTestSupport.h"

#include "OVCoreExportObject.h"
#include "OVCoreExportObjectFactory.h"
#include "OVExportObject.h"
#include "OVExportObjectFactory.h"
#include "OVLockedPageMgr.h"
#include "OVMemObject.h"
#include "OVNotificationCenter.h"
#include "OVOVRFormat.h"
#include "OVOrvane5_7TemplateFormat.h"
#include "OVOrvaneTemplateFormat.h"
#include "OVRTText.h"
#include "OVSPParagraphRun.h"
#include "OVSaveAsFormat.h"
#include "OVScene.h"
#include "OVScript.h"
#include "OVScriptNoteMgr.h"
#include "OVTextInterface.h"
#include "OVTextNotifications.h"
#include "OVXMLFormat.h"
#include "SaveAsFormatLists.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

namespace {

std::vector<std::string> DescriptionsOf(const std::vector<OVSaveAsFormat>& formats)
{
    std::vector<std::string> descriptions;
    for (const OVSaveAsFormat& format : formats)
        descriptions.push_back(format.GetDescription());
    return descriptions;
}

std::vector<std::string> ExtensionsOf(const std::vector<OVSaveAsFormat>& formats)
{
    std::vector<std::string> extensions;
    for (const OVSaveAsFormat& format : formats)
        extensions.push_back(format.GetExtension());
    return extensions;
}

// The XML root's "Template" attribute as the file holds it.
std::string TemplateAttribute(const std::string& xml)
{
    const std::string key = "Template=\"";
    const std::size_t at = xml.find(key);
    if (at == std::string::npos)
        return "<none>";
    const std::size_t start = at + key.size();
    return xml.substr(start, xml.find('"', start) - start);
}

} // namespace

// Both documents' export lists begin with the XML template, the versions 5
// to 7 document and template, each under its own name and extension; only
// the script's list has the converter and script-based editing formats. (The
// PDF format joins both before tab-delimited text where the program installs
// it.)
TEST_F(LegacyFormatsTest, ExportListsBeginWithTheTemplatesAndTheVersion5To7Document)
{
    const std::unique_ptr<OVSPDocument> script = NewScript();
    const std::vector<OVSaveAsFormat> scriptFormats = GetScriptExportFormats(*script);
    const std::vector<OVSaveAsFormat> textFormats = GetTextExportFormats();
    const std::vector<std::string> first = {"Orvane Template", "Orvane 5-7 Document",
                                            "Orvane 5-7 Template"};
    const std::vector<std::string> firstExtensions = {"ovxt", "ovr", "ovt"};
    for (const auto* formats : {&scriptFormats, &textFormats}) {
        ASSERT_GE(formats->size(), 3u);
        const std::vector<std::string> descriptions = DescriptionsOf(*formats);
        const std::vector<std::string> extensions = ExtensionsOf(*formats);
        EXPECT_EQ(std::vector<std::string>(descriptions.begin(), descriptions.begin() + 3), first);
        EXPECT_EQ(std::vector<std::string>(extensions.begin(), extensions.begin() + 3),
                  firstExtensions);
    }
    EXPECT_EQ(DescriptionsOf(scriptFormats),
              (std::vector<std::string>{"Orvane Template", "Orvane 5-7 Document",
                                        "Orvane 5-7 Template", "Rich Text Format (RTF)",
                                        "Plain Text", "Layout Text", "HTML", "Converter Format",
                                        "Script-Based Editing Text", "Tab-Delimited Text"}));
    EXPECT_EQ(
        DescriptionsOf(textFormats),
        (std::vector<std::string>{"Orvane Template", "Orvane 5-7 Document", "Orvane 5-7 Template",
                                  "Rich Text Format (RTF)", "Plain Text", "Layout Text", "HTML",
                                  "Tab-Delimited Text"}));
    EXPECT_EQ(OVOrvane5_7TemplateFormat().GetFileType(), 20);
    EXPECT_EQ(OVOVRFormat::GetTypeIdentifier(), OVExportObjectFactory::kLegacyDocumentType);
}

// Each versions 5 to 7 exporter ends in one step at its work count, the
// characters of the document's text, for a script, an empty script and a
// text document alike.
TEST_F(LegacyFormatsTest, Version5To7ExportersFinishInOneStepAtTheWorkCount)
{
    mTickBox = true;
    std::unique_ptr<OVSPDocument> script = NewScript();
    SetParagraphs(*script->GetScript(), {{OVElement::kSceneHeadingType, "INT. HALL - DAY"},
                                         {OVElement::kActionType, "He waits."}});
    std::unique_ptr<OVSPDocument> empty = NewScript();
    auto text = std::make_unique<OVRTDocument>(nullptr);
    SetText(*text->GetRTText(), "Dear Ann,\rThank you.");
    struct Row
    {
        const char* mName;
        OVDocument* mDocument;
        int mCount;
    };
    // The script's text ends with its own paragraph mark.
    ASSERT_EQ(script->GetSPText()->GetTextLength(), 26);
    const Row rows[] = {{"script", script.get(), 26},
                        {"empty script", empty.get(), 0},
                        {"text document", text.get(), 20}};
    for (const Row& row : rows) {
        for (const std::string& type : {OVExportObjectFactory::kLegacyDocumentType,
                                        OVExportObjectFactory::kLegacyTemplateType}) {
            SCOPED_TRACE(std::string(row.mName) + ", " + type);
            OVMemObject memory(64, 64);
            std::unique_ptr<OVCoreExportObject> exporter =
                OVCoreExportObjectFactory::Instance()->CreateExportObject(type, row.mDocument,
                                                                          "Doc", memory);
            auto* taker = dynamic_cast<OVExportObject*>(exporter.get());
            ASSERT_NE(taker, nullptr);
            EXPECT_EQ(taker->GetWorkCount(), row.mCount);
            int done = 0;
            EXPECT_FALSE(taker->Step(&done));
            EXPECT_EQ(done, row.mCount);
            // The data stream's signature, then the document's image.
            ASSERT_GT(memory.GetLength(), 8);
            EXPECT_EQ(std::string(memory.GetData(), 4), "\xA7\xA7\xA7\xA7");
        }
    }
}

// A script saved as versions 5 to 7 document and as template gives the same
// bytes, and each file opens again with the script's paragraphs, its block
// of speeches side by side and its locked pages; the script keeps its block.
TEST_F(LegacyFormatsTest, BothVersion5To7FormatsWriteTheSameBytesThatOpenAsTheScript)
{
    mTickBox = true;
    for (const bool block : {false, true}) {
        SCOPED_TRACE(block ? "with a summary and a block of speeches side by side"
                           : "a note, locked pages");
        const std::unique_ptr<OVSPDocument> script = RichScript(block);
        OVSPText& text = *script->GetSPText();
        const auto listing = Listing(text);
        ASSERT_EQ(DualDialogueBlocks(text), block ? 1 : 0);
        const std::int32_t locked = text.GetTextData().mLockedPageMgr.GetLockedPageCount();
        ASSERT_GT(locked, 0);

        const std::string name = block ? "Block" : "Pilot";
        OVSaveAsFormat(new OVOVRFormat)
            .Save(script.get(), OVFileSpec(PathOf(name + ".ovr")), false);
        OVSaveAsFormat(new OVOrvane5_7TemplateFormat)
            .Save(script.get(), OVFileSpec(PathOf(name + ".ovt")), false);
        const std::string document = ReadWholeFile(PathOf(name + ".ovr"));
        ASSERT_FALSE(document.empty());
        EXPECT_TRUE(ReadWholeFile(PathOf(name + ".ovt")) == document);
        EXPECT_EQ(Listing(text), listing);
        EXPECT_EQ(DualDialogueBlocks(text), block ? 1 : 0);

        for (const std::string& file : {name + ".ovr", name + ".ovt"}) {
            SCOPED_TRACE(file);
            const std::unique_ptr<OVSPDocument> read = ReadBinaryScript(PathOf(file));
            OVSPText& back = *read->GetSPText();
            EXPECT_EQ(Listing(back), listing);
            EXPECT_EQ(DualDialogueBlocks(back), block ? 1 : 0);
            EXPECT_EQ(back.GetTextData().mLockedPageMgr.GetLockedPageCount(), locked);
            // The note, in the form those versions keep notes in.
            EXPECT_EQ(NotesOf(back), NotesOf(text));
        }
    }

    // A text document too.
    auto letter = std::make_unique<OVRTDocument>(nullptr);
    SetText(*letter->GetRTText(), "Dear Ann,\rThank you.");
    OVSaveAsFormat(new OVOVRFormat).Save(letter.get(), OVFileSpec(PathOf("Letter.ovr")), false);
    OVSaveAsFormat(new OVOrvane5_7TemplateFormat)
        .Save(letter.get(), OVFileSpec(PathOf("Letter.ovt")), false);
    EXPECT_TRUE(ReadWholeFile(PathOf("Letter.ovt")) == ReadWholeFile(PathOf("Letter.ovr")));
    auto reread = std::make_unique<OVRTDocument>(nullptr);
    reread->ReadFromFile(OVFile(OVFileSpec(PathOf("Letter.ovt"))));
    EXPECT_EQ(reread->GetRTText()->GetText(OVDocumentRangeSpec(), false, false),
              "Dear Ann,\rThank you.");
}

// Two saves of an unchanged script give the same bytes whatever the session
// did between them: the scene summary and the block of speeches side by side
// are items each write makes anew, and work between two saves (another
// export, a report, the idle timers) makes and throws away items too.
TEST_F(LegacyFormatsTest, SavesOfAnUnchangedScriptGiveTheSameBytesWhateverCameBetween)
{
    mTickBox = true;
    const std::unique_ptr<OVSPDocument> script = RichScript();
    OVSPText& text = *script->GetSPText();
    const auto save = [&](OVSaveAsFormatImp* format, const std::string& name) {
        OVSaveAsFormat(format).Save(script.get(), OVFileSpec(PathOf(name)), false);
        return ReadWholeFile(PathOf(name));
    };
    const std::string first = save(new OVOVRFormat, "First.ovr");
    ASSERT_FALSE(first.empty());
    text.ExpandAllDualDialogues();
    text.CollapseAllDualDialogues();
    QTest::qWait(700);
    EXPECT_TRUE(save(new OVOrvane5_7TemplateFormat, "Second.ovt") == first);
    text.ExpandAllDualDialogues();
    text.CollapseAllDualDialogues();
    EXPECT_TRUE(save(new OVOVRFormat, "Third.ovr") == first);
    EXPECT_EQ(DualDialogueBlocks(text), 1);
}

// A save made before the idle tick writes the scenes' cast lists as a save
// after it does: the lists wait for the tick, the write cannot.
TEST_F(LegacyFormatsTest, ASaveBeforeTheIdleTickWritesTheScenesCastLists)
{
    mTickBox = true;
    const std::unique_ptr<OVSPDocument> script = RichScript(false);
    OVScript& story = *script->GetScript();
    story.RebuildScenes();
    story.GetScene(0).SetSummary("Mary cooks.");
    // The lists are built for the text as it was...
    QTest::qWait(700);
    // (A busy machine may run the tick later still.)
    (void)QTest::qWaitFor([&] { return story.GetScene(0).GetCastList().Size() == 2; }, 10000);
    ASSERT_EQ(story.GetScene(0).GetCastList().Size(), 2);
    // ...and a cue renamed since waits for the next tick.
    OVSPText& text = *script->GetSPText();
    const std::int32_t bob =
        static_cast<std::int32_t>(text.GetText(OVDocumentRangeSpec(), false, false).find("BOB"));
    text.ReplaceText("TOM", OVRangeSpec(bob, bob + 3), true, false);
    // As the script's pane tells of a change it made.
    text.SetSelectionRange(OVRangeSpec(bob + 3, bob + 3), false);
    OVNotificationCenter::Instance()->Post(
        kTextChangedNotification, static_cast<const void*>(static_cast<OVTextInterface*>(&text)));
    const auto save = [&](const std::string& name) {
        OVSaveAsFormat(new OVOVRFormat).Save(script.get(), OVFileSpec(PathOf(name)), false);
        return ReadWholeFile(PathOf(name));
    };
    const std::string first = save("First.ovr");
    QTest::qWait(700);
    EXPECT_TRUE(save("Second.ovr") == first);
    // The file's own list, not one the reader builds again.
    const std::unique_ptr<OVSPDocument> opened = ReadBinaryScript(PathOf("First.ovr"));
    std::vector<std::string> names;
    const OVCastList stored = opened->GetScript()->GetScene(0).GetParagraphRun()->GetCastList();
    for (auto member = stored.Begin(); member != stored.End(); ++member)
        names.push_back(member->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"MARY", "TOM"}));
}

// The XML template carries "Template" "Yes" and opens as a new document made
// from a template, while the script itself stays what it was: its next
// ordinary save writes "No" (or "Yes" for a script that was a template).
TEST_F(LegacyFormatsTest, TheXMLTemplateIsATemplateForItsOwnWriteOnly)
{
    for (const bool wasTemplate : {false, true}) {
        SCOPED_TRACE(wasTemplate ? "a template before" : "a document before");
        const std::unique_ptr<OVSPDocument> script = RichScript();
        script->SetSaveAsTemplate(wasTemplate);
        const std::string name = wasTemplate ? "Was.ovxt" : "Pilot.ovxt";
        OVSaveAsFormat(new OVOrvaneTemplateFormat)
            .Save(script.get(), OVFileSpec(PathOf(name)), false);
        const std::string xml = ParsedFile(PathOf(name));
        EXPECT_EQ(TemplateAttribute(xml), "Yes");
        EXPECT_EQ(script->IsSaveAsTemplate(), wasTemplate);

        const std::unique_ptr<OVSPDocument> opened = Reopen(name);
        ASSERT_TRUE(opened);
        EXPECT_TRUE(opened->IsNewDocument());
        EXPECT_EQ(Listing(*opened->GetSPText()), Listing(*script->GetSPText()));

        OVXMLFormat().Save(script.get(), OVFileSpec(PathOf("Pilot.ovx")), false);
        EXPECT_EQ(TemplateAttribute(ParsedFile(PathOf("Pilot.ovx"))), wasTemplate ? "Yes" : "No");
    }
}

// A folder that takes no file: each format's save throws, leaves no file or
// new file behind, and the template flag is what it was.
TEST_F(LegacyFormatsTest, ASaveIntoAFolderThatTakesNoFileThrowsAndLeavesNothing)
{
    mTickBox = true;
    const std::string readOnly = PathOf("Locked");
    ASSERT_EQ(::mkdir(readOnly.c_str(), 0555), 0);
    const std::string notAFolder = PathOf("Plain");
    WriteWholeFile(notAFolder, "a file, not a folder");
    const std::unique_ptr<OVSPDocument> script = RichScript();
    const std::vector<std::pair<const char*, std::function<OVSaveAsFormat()>>> formats = {
        {"ovxt", [] { return OVSaveAsFormat(new OVOrvaneTemplateFormat); }},
        {"ovr", [] { return OVSaveAsFormat(new OVOVRFormat); }},
        {"ovt", [] { return OVSaveAsFormat(new OVOrvane5_7TemplateFormat); }},
    };
    const auto before = Entries(mFolder.GetPath());
    for (const auto& [extension, make] : formats) {
        for (const std::string& folder : {readOnly, notAFolder}) {
            SCOPED_TRACE(folder + ", " + extension);
            const std::string target = folder + "/Script." + extension;
            {
                // Permissions bite when the tests run as root too.
                StOrdinaryFileUser ordinary;
                EXPECT_ANY_THROW(make().Save(script.get(), OVFileSpec(target), false));
            }
            EXPECT_FALSE(script->IsSaveAsTemplate());
            EXPECT_TRUE(Entries(readOnly).empty());
            EXPECT_EQ(Entries(mFolder.GetPath()), before);
        }
    }
    EXPECT_EQ(DualDialogueBlocks(*script->GetSPText()), 1);
}
