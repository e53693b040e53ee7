#include "OMOrvaneDocumentFactory.h"

#include "ProgramDocumentTestSupport.h"

#include "FileTestSupport.h"
#include "OMDocumentController.h"
#include "OMDocumentWindowController.h"
#include "OMNSDocument.h"
#include "OMOrvaneApp.h"
#include "OMOrvaneDirectoryFactory.h"
#include "OMPreferencesFactory.h"
#include "OMRTDocument.h"
#include "OMSPDocument.h"
#include "OMWindow.h"
#include "OVAppPrefs.h"
#include "OVDialogFactory.h"
#include "OVDirectoryFactory.h"
#include "OVDocumentImportHandoffs.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVGenericRect.h"
#include "OVGraphics.h"
#include "OVOVRFormat.h"
#include "OVOrvaneSecureDocumentFormat.h"
#include "OVOrvaneStrings.h"
#include "OVPreferencesFactory.h"
#include "OVRTDocument.h"
#include "OVRTText.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSaveAsFormat.h"
#include "OVStringResourceMgr.h"
#include "OVXMLDocumentRoad.h"
#include "ProgramEntry.h"
#include "ScriptXMLTestSupport.h"
#include "StFakeDialogFactory.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QRawFont>
#include <QScreen>
#include <QString>
#include <QtGlobal>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

class OMOrvaneDocumentFactoryTest : public ProgramDocumentTest
{
};

namespace {

struct OpenCase
{
    const char* mName;
    std::string mBytes;
    FactoryOpens mOpens;
    bool mChanged;
};

// Each file kind the factory reads opens its document, unchanged (an older
// format too: it opens untitled, so Save asks for a new file all the same),
// or nothing with the message of its kind; a changed document stays open
// and changed through every failure.
TEST_F(OMOrvaneDocumentFactoryTest, EachKindOfFileOpensItsDocumentOrTellsWhyNot)
{
    const std::string legacy = ScriptSavedAs(new OVOVRFormat, "made.ovr");
    const std::string secure = ScriptSavedAs(new OVOrvaneSecureDocumentFormat, "made.ovs");
    const std::string legacyText = TextSavedAs(new OVOVRFormat, "made-text.ovr");
    const std::string cannotOpen = Text(kOrvaneCannotOpenDocumentStr);
    const std::string dictionary = Text(kOrvaneOldFileKindMessageStr);
    ASSERT_FALSE(cannotOpen.empty());
    ASSERT_FALSE(dictionary.empty());
    std::string report = ScriptXML(false);
    report.replace(report.find("DocumentType=\"Script\""), 21, "DocumentType=\"Report\"");

    const struct
    {
        OpenCase mCase;
        std::string mMessage;
    } cases[] = {
        {{"Script.ovx", ScriptXML(false), FactoryOpens::kScript, false}, ""},
        {{"Text.ovx", TextXML(), FactoryOpens::kText, false}, ""},
        {{"Legacy.ovr", legacy, FactoryOpens::kScript, false}, ""},
        {{"Legacy.ovt", legacy, FactoryOpens::kScript, false}, ""},
        {{"LegacyText.ovr", legacyText, FactoryOpens::kText, false}, ""},
        // The reader tells the user that the script is read-only.
        {{"Secure.ovs", secure, FactoryOpens::kScript, false},
         Text(kOrvaneSecureDocumentOpenedStr)},
        {{"Words.ovict", "DICT", FactoryOpens::kNothing, false}, dictionary},
        {{"Words.phn", "PHON", FactoryOpens::kNothing, false}, dictionary},
        {{"Words.lex", "LEX ", FactoryOpens::kNothing, false}, dictionary},
        // Damaged or foreign bytes.
        {{"Cut.ovr", legacy.substr(0, legacy.size() / 2), FactoryOpens::kNothing, false},
         cannotOpen},
        {{"Unsigned.ovs", "not a secure script", FactoryOpens::kNothing, false}, cannotOpen},
        {{"TextAsSecure.ovs", legacyText, FactoryOpens::kNothing, false}, cannotOpen},
        {{"Broken.ovx", "<Orvane Version=\"2\" DocumentType=\"Script\"><Content>",
          FactoryOpens::kNothing, false},
         cannotOpen},
        {{"Report.ovx", report, FactoryOpens::kNothing, false}, cannotOpen},
        // Imports without an importer installed: no question.
        {{"Script.txt", "INT. HOUSE - DAY\r", FactoryOpens::kNothing, false}, cannotOpen},
        {{"Script.rtf", "{\\rtf1 INT. HOUSE - DAY}", FactoryOpens::kNothing, false}, cannotOpen},
        {{"Script.ocf", "OCF2", FactoryOpens::kNothing, false}, cannotOpen},
    };

    // A changed script already open: no failure may touch it.
    OMNSDocument* open = OMNSDocument::DocumentWithBlankScriptDoc(false);
    ASSERT_NE(open, nullptr);
    open->UpdateChangeCount(true);

    for (const auto& [openCase, message] : cases) {
        SCOPED_TRACE(openCase.mName);
        mDialogs.Factory().mMessageBoxes.clear();
        const std::size_t before = OpenCount();
        OMNSDocument* document = OpenFile(openCase.mName, openCase.mBytes);
        EXPECT_EQ(KindOf(document), openCase.mOpens);
        std::vector<std::string> shown;
        for (const OVFakeMessageBox& box : mDialogs.Factory().mMessageBoxes) {
            EXPECT_FALSE(box.mExtended);
            shown.push_back(box.mMessage);
        }
        EXPECT_EQ(shown,
                  message.empty() ? std::vector<std::string>{} : std::vector<std::string>{message});
        if (!document) {
            EXPECT_EQ(OpenCount(), before);
        } else {
            EXPECT_EQ(OpenCount(), before + 1);
            EXPECT_EQ(document->IsDocumentEdited(), openCase.mChanged);
            EXPECT_NE(document->GetWindowWidget(), nullptr);
            document->Close();
        }
        ASSERT_TRUE(OMDocumentController::Instance()->IsOpen(open));
        EXPECT_TRUE(open->IsDocumentEdited());
        EXPECT_NE(open->GetWindowWidget(), nullptr);
    }
}

// A file the registry does not know, or one the program never opens,
// opens nothing and says nothing.
TEST_F(OMOrvaneDocumentFactoryTest, AnUnknownKindOpensNothingSilently)
{
    OMNSDocument host;
    for (const char* extension : {"doc", "pdf", "ovdct", ""}) {
        EXPECT_EQ(mFactory->CreateDocument(host, ScriptXML(false), extension, "Name"), nullptr)
            << extension;
    }
    EXPECT_TRUE(mDialogs.Factory().mMessageBoxes.empty());
}

// A template opened unchanged opens as a new window: placed when it shows
// (by the window manager, or cascaded), not at a position of its own.
TEST_F(OMOrvaneDocumentFactoryTest, AnUnchangedTemplateOpensAsANewWindow)
{
    OMNSDocument* opened = OpenFile("Pilot.ovxt", ScriptXML(true));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetDisplayName(), "Untitled Pilot");
    EXPECT_TRUE(opened->GetFileURL().empty());
    auto* controller = dynamic_cast<OMDocumentWindowController*>(
        opened->GetOMDocument()->GetMacWindow()->GetNSWindow());
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->testAttribute(Qt::WA_Moved));
    opened->ShowWindows();
    EXPECT_FALSE(controller->IsToBePlacedAsNew()) << "placed as it showed";
    EXPECT_FALSE(controller->testAttribute(Qt::WA_Moved));
    const QRect area = controller->screen()->availableGeometry();
    EXPECT_EQ(controller->height(), area.height() - OMDocumentWindowController::kFrameAllowanceTop -
                                        OMDocumentWindowController::kFrameAllowanceSide);
}

// A reader that throws in the middle of a file leaves no document behind
// and the program running: the user learns that the file cannot be opened.
TEST_F(OMOrvaneDocumentFactoryTest, AReaderThatThrowsLeavesNoDocument)
{
    const std::string legacy = ScriptSavedAs(new OVOVRFormat, "made.ovr");
    // Past the header, so that the read test passes and the reader fails.
    for (std::size_t cut : {legacy.size() / 3, legacy.size() * 2 / 3, legacy.size() - 1}) {
        SCOPED_TRACE(cut);
        mDialogs.Factory().mMessages.clear();
        OMNSDocument host;
        EXPECT_EQ(mFactory->CreateDocument(host, legacy.substr(0, cut), "ovr", "Cut.ovr"), nullptr);
        EXPECT_EQ(mDialogs.Factory().mMessages,
                  std::vector<std::string>{Text(kOrvaneCannotOpenDocumentStr)});
    }
}

// Text and RTF files: once importers are there the user chooses between a
// script, a text document and nothing; an import that stops early opens
// nothing and says nothing.
TEST_F(OMOrvaneDocumentFactoryTest, TextAndRTFFilesAskHowToOpenThem)
{
    using Source = OVDocumentImportHandoffs::Source;
    std::vector<std::string> imported;
    bool consumeAll = true;
    for (Source source : {Source::kPlainText, Source::kRTF}) {
        OVDocumentImportHandoffs::InstallScriptImporter(
            source, [&imported, &consumeAll](OVSPDocument&, const std::string& bytes,
                                             const std::string& name) {
                imported.push_back("script " + name + " " + bytes);
                return consumeAll;
            });
        OVDocumentImportHandoffs::InstallTextImporter(
            source, [&imported, &consumeAll](OVRTDocument&, const std::string& bytes,
                                             const std::string& name) {
                imported.push_back("text " + name + " " + bytes);
                return consumeAll;
            });
    }
    const struct
    {
        const char* mName;
        int mAnswer;
        bool mConsumed;
        FactoryOpens mOpens;
        const char* mImported;
    } cases[] = {
        {"a.txt", OVDialogFactory::kExDefaultButtonAnswer, true, FactoryOpens::kScript,
         "script a.txt x"},
        {"b.txt", OVDialogFactory::kExAlternateButtonAnswer, true, FactoryOpens::kText,
         "text b.txt x"},
        {"c.txt", OVDialogFactory::kExOtherButtonAnswer, true, FactoryOpens::kNothing, ""},
        {"d.rtf", OVDialogFactory::kExDefaultButtonAnswer, true, FactoryOpens::kScript,
         "script d.rtf x"},
        {"e.rtf", OVDialogFactory::kExAlternateButtonAnswer, true, FactoryOpens::kText,
         "text e.rtf x"},
        {"f.txt", OVDialogFactory::kExDefaultButtonAnswer, false, FactoryOpens::kNothing,
         "script f.txt x"},
        {"g.rtf", OVDialogFactory::kExAlternateButtonAnswer, false, FactoryOpens::kNothing,
         "text g.rtf x"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        imported.clear();
        consumeAll = testCase.mConsumed;
        mDialogs.Factory().mMessageBoxes.clear();
        mDialogs.Factory().mNextAnswer = testCase.mAnswer;
        OMNSDocument* document = OpenFile(testCase.mName, "x");
        EXPECT_EQ(KindOf(document), testCase.mOpens);
        ASSERT_EQ(mDialogs.Factory().mMessageBoxes.size(), 1u);
        const OVFakeMessageBox& question = mDialogs.Factory().mMessageBoxes.front();
        EXPECT_TRUE(question.mExtended);
        const bool rtf = std::string(testCase.mName).find(".rtf") != std::string::npos;
        EXPECT_EQ(question.mMessage,
                  Text(rtf ? kOrvaneOpenRTFQuestionStr : kOrvaneOpenPlainTextQuestionStr));
        EXPECT_EQ(question.mDefaultTitle, Text(kOrvaneScriptPrintNameStr));
        EXPECT_EQ(question.mAlternateTitle, Text(kOrvaneImportButtonStr));
        EXPECT_EQ(question.mOtherTitle, Text(kOrvaneCancelButtonStr));
        EXPECT_EQ(imported, *testCase.mImported ? std::vector<std::string>{testCase.mImported}
                                                : std::vector<std::string>{});
        if (document) {
            // Imports open untitled and changed from the file they came from.
            EXPECT_TRUE(document->GetFileURL().empty());
            // Opened as a new window: placed by the window manager.
            auto* controller = dynamic_cast<OMDocumentWindowController*>(
                document->GetOMDocument()->GetMacWindow()->GetNSWindow());
            ASSERT_NE(controller, nullptr);
            EXPECT_FALSE(controller->testAttribute(Qt::WA_Moved));
            document->Close();
        }
    }
}

// New documents start from the default template when its file and folder
// are there, else from the built-in stationery, which ships with the
// program.
TEST_F(OMOrvaneDocumentFactoryTest, TheStationeryIsTheDefaultTemplateWhenItIsThere)
{
    OVFileSpec& chosen = OVAppPrefs::GetInstance().mDefaultTemplate;
    const OVFileSpec saved = chosen;
    const std::string builtIn = OVDirectoryFactory::Instance()->GetTemplatesDirectory().GetPath() +
                                "/Scripts/Screenplay.ovxt";
    WriteWholeFile(mFolder / "Mine.ovxt", ScriptXML(true));

    chosen = OVFileSpec(mFolder / "Mine.ovxt");
    EXPECT_EQ(mFactory->GetStationeryURL(), mFolder / "Mine.ovxt");
    chosen = OVFileSpec(mFolder / "Gone.ovxt");
    EXPECT_EQ(std::filesystem::path(mFactory->GetStationeryURL()), std::filesystem::path(builtIn));
    chosen = OVFileSpec(mFolder / "no-folder/Mine.ovxt");
    EXPECT_EQ(std::filesystem::path(mFactory->GetStationeryURL()), std::filesystem::path(builtIn));
    chosen = saved;

    // The shipped stationery is a script template the program reads.
    ASSERT_TRUE(std::filesystem::exists(builtIn));
    OMNSDocument* fresh = OMDocumentController::Instance()->NewDocument();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(KindOf(fresh), FactoryOpens::kScript);
    EXPECT_FALSE(fresh->IsDocumentEdited());
    EXPECT_TRUE(fresh->GetFileURL().empty());
    EXPECT_TRUE(mDialogs.Factory().mMessages.empty());
}

} // namespace

namespace {

// The application opens through the document controller: a document, or
// null after the user was told why, and never an exception.
TEST_F(OMOrvaneDocumentFactoryTest, TheApplicationOpensDocumentsOrAnswersNull)
{
    OMOrvaneApp app;
    WriteWholeFile(mFolder / "Scene.ovx", ScriptXML(false));
    WriteWholeFile(mFolder / "Broken.ovx", "<Orvane");

    OMDocument* scene = app.OpenDocumentURL(mFolder / "Scene.ovx");
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(dynamic_cast<OMSPDocument*>(scene), nullptr);
    // The same file named again is the document already open.
    EXPECT_EQ(app.OpenDocumentFileSpec(OVFileSpec(mFolder / "Scene.ovx")), scene);
    EXPECT_EQ(app.OpenDocumentFile(OVFile(OVFileSpec(mFolder / "Scene.ovx"))), scene);
    EXPECT_EQ(OpenCount(), 1u);

    EXPECT_EQ(app.OpenDocumentURL(mFolder / "Broken.ovx"), nullptr);
    EXPECT_EQ(app.OpenDocumentURL(mFolder / "Missing.ovx"), nullptr);
    EXPECT_EQ(app.OpenDocumentURL(std::string()), nullptr);
    EXPECT_FALSE(app.OpenDocument(OVFileSpec(mFolder / "Missing.ovx")));
    EXPECT_EQ(app.OpenDocumentFromXML("<Orvane"), nullptr);
    EXPECT_EQ(OpenCount(), 1u);

    OMDocument* fromXML = app.OpenDocumentFromXML(TextXML());
    ASSERT_NE(fromXML, nullptr);
    EXPECT_NE(dynamic_cast<OMRTDocument*>(fromXML), nullptr);
    EXPECT_TRUE(app.OpenDocument(OVFileSpec(mFolder / "Scene.ovx")));
    EXPECT_EQ(OpenCount(), 2u);
    // The documents go while the application object stands.
    const std::vector<OMNSDocument*> open = OMDocumentController::Instance()->GetDocuments();
    for (OMNSDocument* document : open)
        document->Close();
}

// A failure to start reaches standard error and a message box with one OK
// button, in the same words.
TEST_F(OMOrvaneDocumentFactoryTest, AFailureToStartIsReportedTwice)
{
    std::ostringstream captured;
    std::streambuf* const saved = std::cerr.rdbuf(captured.rdbuf());
    ReportProgramFailure(std::string(kProgramFailurePrefix) + "File error");
    std::cerr.rdbuf(saved);
    EXPECT_EQ(captured.str(), "A problem was encountered while starting Orvane: File error\n");
    ASSERT_EQ(mDialogs.Factory().mMessageBoxes.size(), 1u);
    const OVFakeMessageBox& box = mDialogs.Factory().mMessageBoxes.front();
    EXPECT_EQ(box.mMessage, "A problem was encountered while starting Orvane: File error");
    EXPECT_EQ(box.mButtonSet, OVDialogFactory::kOKButtons);
    EXPECT_EQ(std::string(kUnknownProgramFailure),
              "An unknown problem was encountered while starting Orvane.");
}

} // namespace

namespace {

// The families of the fonts the program ships and registers at start-up.
std::set<QString> ShippedFontFamilies()
{
    std::set<QString> families;
    for (const auto& entry : std::filesystem::directory_iterator(ORVANE_BUILT_FONTS_DIR)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".otf" && extension != ".ttf")
            continue;
        const QRawFont font(QString::fromStdString(entry.path().string()), 12);
        if (font.isValid())
            families.insert(font.familyName());
    }
    return families;
}

// The script templates and the tutorial's scripts print in the screenplay
// font the program ships, never in one the machine may or may not have
// installed (a font of another name is looked up among the installed ones
// and, missing, replaced, or found a second time beside the shipped copy).
// The split view's panel font is the writer's screen setting and may be any.
TEST(ShippedDocumentFontsTest, EveryFontTheShippedScriptsPrintInIsShipped)
{
    const std::set<QString> shipped = ShippedFontFamilies();
    ASSERT_FALSE(shipped.empty());
    const std::regex panel("<SplitState[\\s\\S]*?</SplitState>");
    const std::regex font("Font=\"([^\"]*)\"");
    int documents = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             std::filesystem::path(ORVANE_SHIPPED_RESOURCES_DIR) / "Data")) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".ovxt" && extension != ".ovx")
            continue;
        const std::string whole = ReadWholeFile(entry.path().string());
        if (whole.find("DocumentType=\"Script\"") == std::string::npos)
            continue;
        ++documents;
        const std::string text = std::regex_replace(whole, panel, "");
        for (auto match = std::sregex_iterator(text.begin(), text.end(), font);
             match != std::sregex_iterator(); ++match) {
            const QString family = QString::fromStdString((*match)[1].str());
            EXPECT_TRUE(shipped.count(family))
                << entry.path().filename().string() << " names \"" << (*match)[1].str() << "\"";
        }
    }
    EXPECT_GE(documents, 4);
}

} // namespace
