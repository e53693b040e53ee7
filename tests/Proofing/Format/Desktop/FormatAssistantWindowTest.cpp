/*
 * Drives the Format Assistant window through its widgets and compares its fields with the string
 * table's texts and with the script's paragraphs. The fixture owns the window and installs its own
 * show function in the factory, so a pre-print check that finds a problem opens the window and
 * steps it on. Scripts are built with the caret at the end of the text, which makes a walk start
 * at the first paragraph. Activation and deactivation are sent as plain events, since they begin
 * and end the life of a proofreader.
 */
#include "FileTestSupport.h"
#include "FormatAssistantTestSupport.h"
#include "OMFormatAssistantFactory.h"
#include "OMFormatAsstController.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVProofreaderIncrementalActionTaker.h"
#include "OVRTDocument.h"
#include "OVSPDocument.h"
#include "OVXMLDocumentRoad.h"
#include "OVXMLDocumentRoadImp.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// The Format Assistant window over a real script window, driven through its
// widgets; the factory shows it as the application's window holder does.
class FormatAssistantWindowTest : public FormatAssistantScriptTest
{
protected:
    void SetUp() override
    {
        // The base comes first: it puts the script window and the display manager in place before
        // the assistant's window is made.
        FormatAssistantScriptTest::SetUp();
        mWindow = std::make_unique<OMFormatAsstController>();
        OMFormatAssistantFactory::Install([this] { Show(); });
    }
    void TearDown() override
    {
        // The callback uses the window, so it goes first; the window then goes before the base
        // takes down the display manager and the script.
        OMFormatAssistantFactory::Remove();
        mWindow.reset();
        FormatAssistantScriptTest::TearDown();
    }

    // Shown and moved on to the next problem at once.
    void Show()
    {
        mWindow->show();
        mWindow->findChild<QAction*>(QStringLiteral("next:"))->trigger();
    }
    // Matches both the widget type and the object name, so the name alone is not enough to find a
    // child.
    template <typename Widget> Widget& Part(const char* name) const
    {
        auto* widget = mWindow->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return *widget;
    }
    std::string Field(const char* name) const { return Part<QLineEdit>(name).text().toStdString(); }
    bool Enabled(const char* name) const { return Part<QPushButton>(name).isEnabled(); }
    // Near the left edge, where a check box's indicator is.
    void Click(const char* name)
    {
        // The common base class lets one helper click push buttons and check boxes alike.
        auto& button = Part<QAbstractButton>(name);
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(6, button.height() / 2));
    }
    void Send(QEvent::Type type)
    {
        // Delivered synchronously, so the fields can be checked right after the call without
        // running an event loop.
        QEvent event(type);
        QApplication::sendEvent(mWindow.get(), &event);
    }

    std::unique_ptr<OMFormatAsstController> mWindow;
};

// Printing finds three problems; the writer mends them in the window and
// the saved script keeps the mends.
TEST_F(FormatAssistantWindowTest, ThePreScanOpensTheWindowAndItsFixesAreSaved)
{
    OVXMLDocumentRoad::Install(std::make_unique<OVXMLDocumentRoadImp>());
    // The blank before JOHN, the empty paragraph and the dialogue "Bye." without a cue are the
    // three problems. The window opens on the second, and the blank comes up last, once the walk
    // has gone round the end.
    BuildScript({{kFACue, " JOHN"}, {kFADialogue, "Hi."}, {kFAAction, ""}, {kFADialogue, "Bye."}});
    EXPECT_FALSE(OVFormatAssistantFactory::Instance()->RunPrePrintCheck(&Text()));
    EXPECT_TRUE(mWindow->isVisible());
    EXPECT_EQ(Field("violation"), Main(kOrvaneFAEmptyParagraphStr));
    EXPECT_EQ(Field("correction"), Main(kOrvaneFAEmptyParagraphFixStr));
    EXPECT_TRUE(Enabled("fixButton"));

    // Fix also moves on to the next problem, so no press of Next is needed in between.
    Click("fixButton");
    EXPECT_EQ(Field("violation"), Main(kOrvaneFADialogueWithoutCharacterStr));
    // This problem has no automatic correction: Fix is disabled, but the writer can still ignore
    // it or go on.
    EXPECT_EQ(Field("correction"), Main(kOrvaneFANoCorrectionStr));
    EXPECT_FALSE(Enabled("fixButton"));
    EXPECT_TRUE(Enabled("ignoreButton"));
    EXPECT_TRUE(Enabled("nextButton"));

    Click("ignoreButton");
    EXPECT_EQ(Field("violation"), Main(kOrvaneFAInitialBlankStr));
    Click("fixButton");
    // Four paragraphs became three: the empty one is gone, JOHN lost its blank, and the ignored
    // "Bye." is untouched.
    EXPECT_EQ(AllParagraphs(), (std::vector<std::string>{"JOHN", "Hi.", "Bye."}));

    StTemporaryFolder folder;
    const std::string path = folder / "mended.ovx";
    WriteWholeFile(path, OVXMLDocumentRoad::Get()->WriteToString(mDocument->SP()));
    auto reopened = std::make_unique<OVSPDocument>(nullptr);
    ASSERT_TRUE(reopened->OpenXMLFile(OVFile(OVFileSpec(path))));
    EXPECT_EQ(reopened->GetSPText()->GetText(OVRangeSpec(0, reopened->GetSPText()->GetTextLength()),
                                             false, false),
              "JOHN\rHi.\rBye.");
    // The mended paragraph is still a cue after saving and reopening, so the fix changed its text
    // and not its type.
    EXPECT_EQ(reopened->GetSPText()->GetElementTypeAt(OVTextPosition(0)), kFACue);
    OVXMLDocumentRoad::Install(nullptr);
}

TEST_F(FormatAssistantWindowTest, AfterAWalkThatFindsNothingOnlyARuleSwitchedOnWalksAgain)
{
    // Breaks none of the rules: no blank or empty paragraph, and the cue is followed by its one
    // dialogue.
    BuildScript({{kFAAction, "Night."}, {kFACue, "JOHN"}, {kFADialogue, "Hi."}});
    // Every rule starts on.
    for (const char* rule :
         {"noInitialSpace", "noEmptyElement", "charHaveDlg", "noConsecDlg", "charPrecedeDlg"})
        EXPECT_TRUE(Part<QCheckBox>(rule).isChecked()) << rule;
    Show();
    EXPECT_EQ(Field("violation"), Main(kOrvaneFAWalkCameBackStr));
    EXPECT_EQ(Field("correction"), "");
    EXPECT_FALSE(Enabled("nextButton"));
    EXPECT_FALSE(Enabled("ignoreButton"));
    // Nothing found, nothing to fix.
    EXPECT_FALSE(Enabled("fixButton"));
    EXPECT_FALSE(mWindow->HasError());

    // Fix, when reached anyway, only walks again.
    mWindow->Fix();
    // The direct call gets past the disabled button, so the unchanged message and paragraphs show
    // that nothing was altered.
    EXPECT_EQ(Field("violation"), Main(kOrvaneFAWalkCameBackStr));
    EXPECT_EQ(AllParagraphs(), (std::vector<std::string>{"Night.", "JOHN", "Hi."}));

    // Switching a rule off does not; switching it on again does.
    Click("noConsecDlg");
    // Fewer rules cannot turn up a new problem, so Next stays disabled.
    EXPECT_FALSE(Enabled("nextButton"));
    Click("noConsecDlg");
    // A rule added since the last walk might find something, so walking is allowed again.
    EXPECT_TRUE(Enabled("nextButton"));
}

TEST_F(FormatAssistantWindowTest, ARuleSwitchedOffIsSkippedFromTheNextStepOn)
{
    // Counting from zero, paragraphs 1 and 3 are empty and 4 begins with a blank. The walk stops
    // at 1; with the empty-paragraph rule off, the next step passes 3 and lands on 4.
    BuildScript({{kFAAction, "Night."},
                 {kFAAction, ""},
                 {kFAAction, "Dusk."},
                 {kFAAction, ""},
                 {kFAAction, " Day."}});
    Show();
    ASSERT_EQ(Field("violation"), Main(kOrvaneFAEmptyParagraphStr));
    Click("noEmptyElement");
    Click("nextButton");
    EXPECT_EQ(Field("violation"), Main(kOrvaneFAInitialBlankStr));
    EXPECT_EQ(mWindow->GetProofreader()->GetCurrentRange(), Paragraph(4, true));
    // The box changed the proofreader already at work, not just one made later.
    EXPECT_FALSE(mWindow->GetProofreader()->GetNoEmptyElement());
}

TEST_F(FormatAssistantWindowTest, EachActivationStartsAfreshAndDeactivationEmptiesTheFields)
{
    BuildScript({{kFAAction, " Night."}, {kFAAction, "Day."}});
    Show();
    // The script's only problem, so ignoring it below brings the walk back with nothing found.
    ASSERT_EQ(Field("violation"), Main(kOrvaneFAInitialBlankStr));
    // The window system's report of the same activation changes nothing.
    Send(QEvent::WindowActivate);
    EXPECT_EQ(Field("violation"), Main(kOrvaneFAInitialBlankStr));
    Click("ignoreButton");
    EXPECT_EQ(Field("violation"), Main(kOrvaneFAWalkCameBackStr));

    Send(QEvent::WindowDeactivate);
    EXPECT_EQ(Field("violation"), "");
    EXPECT_EQ(Field("correction"), "");
    EXPECT_FALSE(Enabled("nextButton"));
    EXPECT_FALSE(Enabled("ignoreButton"));

    // A new proofreader: the ignored problem is back.
    Send(QEvent::WindowActivate);
    // Next is enabled on activation alone, before any walk has been made.
    EXPECT_TRUE(Enabled("nextButton"));
    Click("nextButton");
    EXPECT_EQ(Field("violation"), Main(kOrvaneFAInitialBlankStr));
}

TEST_F(FormatAssistantWindowTest, WithoutAScriptInFrontTheWindowCannotWalk)
{
    // The empty first paragraph gives Fix something to remove, so finding it still there proves
    // that the calls did nothing.
    BuildScript({{kFAAction, ""}, {kFAAction, "Day."}});
    // No front document: no proofreader, and the buttons do nothing.
    mDisplayMgr->mDisplay = nullptr;
    mDisplayMgr->mDocument = nullptr;
    Send(QEvent::WindowActivate);
    EXPECT_EQ(mWindow->GetProofreader(), nullptr);
    // Called directly, because all three have to cope with a null proofreader.
    mWindow->Next();
    mWindow->Fix();
    mWindow->Ignore();
    EXPECT_EQ(Field("violation"), "");
    EXPECT_EQ(AllParagraphs(), (std::vector<std::string>{"", "Day."}));
    // The script comes to the front after the window: Next walks it.
    mDisplayMgr->mDisplay = &Display();
    mDisplayMgr->mDocument = &mDocument->SP();
    // No activation event is sent here, so Next itself has to pick up the script now in front.
    mWindow->Next();
    EXPECT_EQ(Field("violation"), Main(kOrvaneFAEmptyParagraphStr));
    // Ends this activation, so that the next one looks at the front document afresh.
    Send(QEvent::WindowDeactivate);
    mDisplayMgr->mDisplay = nullptr;
    mDisplayMgr->mDocument = nullptr;

    // A rich text in front: Next is disabled.
    OVRTDocument richText(nullptr);
    mDisplayMgr->mDocument = &richText;
    Send(QEvent::WindowActivate);
    // A proofreader exists even for this document, so the disabled button is what keeps Next from
    // walking.
    EXPECT_NE(mWindow->GetProofreader(), nullptr);
    EXPECT_FALSE(Enabled("nextButton"));
    Send(QEvent::WindowDeactivate);
    // The rich text is destroyed when the test body ends, before TearDown, so the display manager
    // must let go of it here.
    mDisplayMgr->mDocument = nullptr;
}
