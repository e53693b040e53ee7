/*
 * Checks the page layout sheet against the text it edits: margins, paper, colours, line spacing
 * and the two text options. The sheet is opened through the page layout command, its controls are
 * changed by events or directly, and OK or Cancel decides whether the text takes the values.
 * Margins are stored in whole points, 72 to the inch, but shown in inches with three decimals, and
 * several tests guard the way there and back. The last tests cover when the command is offered and
 * that dual dialogues are rebuilt only for a changed spacing.
 */
#include "OMColorWell.h"
#include "OMMarginsStepperController.h"
#include "OMPageLayoutColorsController.h"
#include "OMPageLayoutMarginsController.h"
#include "OMPageLayoutOptionsController.h"
#include "OMPageLayoutWindowController.h"
#include "OVBaseToken.h"
#include "OVCollabFactory.h"
#include "OVColor.h"
#include "OVDocumentMarginsPage.h"
#include "OVElement.h"
#include "OVEmbeddedRef.h"
#include "OVMultiPageText.h"
#include "OVPageLayoutCommand.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSPTextCommandDelegate.h"
#include "OVScript.h"
#include "PageSetupTestSupport.h"
#include "ScriptDocumentNotifications.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Reports every document as shared live, whatever its type, so that the command itself has to tell
// a script from a text document.
class SharingEveryScript : public OVCollabFactory
{
public:
    bool IsCollaborating(const OVDocument*) const override { return true; }
};

// Notes each dual-dialogue edit the script text is offered, once per edit.
class DualDialogueEdits : public OVSPTextCommandDelegate
{
public:
    std::vector<std::string> mNames;

    // The remembered token is forgotten when its edit ends, because a later token may be created
    // at the same address and would otherwise be taken for the one already noted. The base class
    // still gets the call.
    void EndToken(const OVBaseToken* token) override
    {
        if (token == mSeen)
            mSeen = nullptr;
        OVSPTextCommandDelegate::EndToken(token);
    }

protected:
    // The same token can come through here more than once; comparing it with mSeen notes it the
    // first time only. Each token gets true, noted or not.
    bool HandleToken() override
    {
        const OVBaseToken* token = GetCurrentToken();
        const std::string name = token->GetName();
        if (token != mSeen && (name == "InsertDualDialogue" || name == "ExpandDualDialogue")) {
            mSeen = token;
            mNames.push_back(name);
        }
        return true;
    }

private:
    const OVBaseToken* mSeen = nullptr;
};

} // namespace

class PageLayoutSheetTest : public PageSetupTest
{
protected:
    PageLayoutSheetTest() : mHost(NewScript()), mDocument(*Script(mHost).GetQuireDocument()) {}

    // Opens the sheet by running the command, so the command is tested along with it. A refused
    // command records a failure but does not stop the test, and the result may be null, which is
    // why the callers assert on it.
    OMPageLayoutWindowController* OpenSheet(OVQuireDocument& document, OMNSDocument& host)
    {
        EXPECT_TRUE(document.GetCommand(OVPageLayoutCommand::kCommandId).Execute());
        return FindSheet<OMPageLayoutWindowController>(host);
    }
    OMPageLayoutWindowController* OpenSheet() { return OpenSheet(mDocument, mHost); }

    static void ClickOk(OMPageLayoutWindowController* sheet)
    {
        QTest::mouseClick(sheet->GetOkButton(), Qt::LeftButton);
        Settle();
    }

    static QString Shown(OMMarginsStepperController* stepper)
    {
        return stepper->findChild<QLineEdit*>()->text();
    }

    OVMultiPageData& Pages() { return mDocument.GetMultiPageText()->GetPageData(); }

    OMNSDocument& mHost;
    OVSPDocument& mDocument;
};

// A margin of 37 points is about 0.5139 inches and shows as 0.514; multiplied back that is 37.008,
// which must come out as 37. Every whole point from 0 to 648, nine inches, is tried, and misses
// are counted so that a failure is reported once.
TEST_F(PageLayoutSheetTest, EveryPointValueGoesBackUntouchedThroughTheStepper)
{
    OMPageLayoutWindowController* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    OMMarginsStepperController* top = sheet->GetMarginsController()->GetTopStepper();
    int changed = 0;
    for (int points = 0; points <= 648; ++points) {
        top->SetPointsValue(points);
        if (top->PointsValue() != points)
            ++changed;
    }
    EXPECT_EQ(changed, 0);
    // Closes the sheet without OK, so none of the values tried above reach the text the next part
    // reads.
    sheet->reject();
    Settle();

    // And through a whole sheet with OK, where a stored margin goes back.
    for (int points : {0, 1, 37, 71, 72, 73, 287, 500, 647, 648}) {
        SCOPED_TRACE(points);
        Pages().mTopMargin = points;
        OMPageLayoutWindowController* again = OpenSheet();
        ASSERT_NE(again, nullptr);
        ClickOk(again);
        EXPECT_EQ(Pages().mTopMargin, points);
    }
}

TEST_F(PageLayoutSheetTest, SteppersShowInchesWithThreeDecimalsAndMoveByEighths)
{
    Pages().mTopMargin = 72;
    Pages().mBottomMargin = 37;
    OMPageLayoutWindowController* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    OMPageLayoutMarginsController& margins = *sheet->GetMarginsController();
    EXPECT_EQ(Shown(margins.GetTopStepper()), "1.000\"");
    EXPECT_EQ(Shown(margins.GetBottomStepper()), "0.514\"");
    // One step is an eighth of an inch, 9 points: 72 + 9 = 81, or 1.125 inches.
    margins.GetTopStepper()->stepBy(1);
    EXPECT_EQ(Shown(margins.GetTopStepper()), "1.125\"");
    EXPECT_EQ(margins.GetTopStepper()->PointsValue(), 81);
    // No wrapping at either end.
    margins.GetHeaderStepper()->stepBy(-100);
    EXPECT_EQ(Shown(margins.GetHeaderStepper()), "0.000\"");
    // A thousand steps would be 125 inches; the value is held at 9.000, which is 648 points.
    margins.GetFooterStepper()->stepBy(1000);
    EXPECT_EQ(Shown(margins.GetFooterStepper()), "9.000\"");
    margins.GetFooterStepper()->stepBy(-1000);
    margins.GetFooterStepper()->SetPointsValue(36);
    margins.GetHeaderStepper()->SetPointsValue(36);
    ClickOk(sheet);
    EXPECT_EQ(Pages().mTopMargin, 81);
    // The bottom stepper was not touched, so its 37 points return exact although it showed a
    // rounded 0.514.
    EXPECT_EQ(Pages().mBottomMargin, 37);
    EXPECT_TRUE(mDocument.IsDirty());
}

// A margin typed into its field, as a writer types it, is the margin: it
// shows in the stepper's form once the field is left, and OK stores it.
// What is no margin is refused and leaves the value as it was.
TEST_F(PageLayoutSheetTest, MarginsTakeNumbersTypedIntoTheirFields)
{
    Pages().mTopMargin = 72;
    Pages().mBottomMargin = 72;
    Pages().mHeaderMargin = 36;
    Pages().mFooterMargin = 36;
    OMPageLayoutWindowController* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    OMPageLayoutMarginsController& margins = *sheet->GetMarginsController();
    // The last entry is beyond the nine-inch limit, so its field falls back to the 36 points it
    // had, 0.500. The others are taken: 2 inches become 144 points, 0.75 become 54, and .5 is
    // accepted without a leading zero.
    const struct
    {
        OMMarginsStepperController* mStepper;
        const char* mTyped;
        const char* mShown;
    } typed[] = {
        {margins.GetTopStepper(), "2", "2.000\""},
        {margins.GetBottomStepper(), "0.75", "0.750\""},
        {margins.GetHeaderStepper(), ".5", "0.500\""},
        {margins.GetFooterStepper(), "12", "0.500\""},
    };
    QApplication::setActiveWindow(sheet);
    for (const auto& entry : typed) {
        SCOPED_TRACE(entry.mTyped);
        QLineEdit* field = entry.mStepper->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        EXPECT_FALSE(field->isReadOnly());
        // The keys are sent to the stepper, which is given the focus, while the selection is made
        // in its line edit so that typing replaces the old value.
        entry.mStepper->setFocus();
        field->selectAll();
        QTest::keyClicks(entry.mStepper, QString::fromLatin1(entry.mTyped));
        // Letters are refused as they are typed.
        QTest::keyClicks(entry.mStepper, QStringLiteral("x"));
        QTest::keyClick(entry.mStepper, Qt::Key_Tab);
        EXPECT_EQ(Shown(entry.mStepper), entry.mShown);
    }
    // Typed and then stepped: the step starts from the typed value.
    margins.GetHeaderStepper()->stepBy(1);
    EXPECT_EQ(Shown(margins.GetHeaderStepper()), "0.625\"");
    ClickOk(sheet);
    EXPECT_EQ(Pages().mTopMargin, 144);
    EXPECT_EQ(Pages().mBottomMargin, 54);
    EXPECT_EQ(Pages().mHeaderMargin, 45);
    EXPECT_EQ(Pages().mFooterMargin, 36);
}

TEST_F(PageLayoutSheetTest, MarginsTabOrderAndThePaperPopUp)
{
    PostRecorder pageSize(kPageSizeChangedNotification);
    OMPageLayoutWindowController* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    OMPageLayoutMarginsController& margins = *sheet->GetMarginsController();
    const std::vector<QWidget*> order{margins.GetTopStepper(), margins.GetBottomStepper(),
                                      margins.GetHeaderStepper(), margins.GetFooterStepper(),
                                      margins.GetPaperPopUp()};
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        QWidget* next = order[i]->nextInFocusChain();
        // Skips widgets that take no focus and the stepper's own children, since its line edit may
        // follow it in the chain without being the next stop.
        while (next && (next->focusPolicy() == Qt::NoFocus || order[i]->isAncestorOf(next)))
            next = next->nextInFocusChain();
        EXPECT_TRUE(next == order[i + 1] || order[i + 1]->isAncestorOf(next)) << i;
    }
    QComboBox* paper = margins.GetPaperPopUp();
    ASSERT_EQ(paper->count(), 2);
    EXPECT_EQ(paper->itemText(0), "US Letter");
    EXPECT_EQ(paper->itemText(1), "A4");
    EXPECT_EQ(paper->currentText(), "US Letter");
    paper->setCurrentIndex(1);
    ClickOk(sheet);
    OVMultiPageText& text = *mDocument.GetMultiPageText();
    EXPECT_EQ(text.GetPaperName(), "A4");
    ASSERT_EQ(pageSize.mSenders.size(), 1u);
    // The sender is the text's OVTextInterface part. The cast to it comes before the one to void
    // because a base class may sit at another address than the whole object.
    EXPECT_EQ(pageSize.mSenders[0], static_cast<const void*>(static_cast<OVTextInterface*>(&text)));
}

TEST_F(PageLayoutSheetTest, APaperPopUpWithoutSelectionKeepsTheTextsPaper)
{
    OVMultiPageText& text = *mDocument.GetMultiPageText();
    text.SetPaperName("A4");
    OMPageLayoutWindowController* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    OMPageLayoutMarginsController& margins = *sheet->GetMarginsController();
    EXPECT_EQ(margins.GetPaperPopUp()->currentText(), "A4");
    margins.GetPaperPopUp()->setCurrentIndex(-1);
    margins.GetTopStepper()->SetPointsValue(90);
    ClickOk(sheet);
    EXPECT_EQ(text.GetPaperName(), "A4");
    EXPECT_EQ(text.GetPageData().mTopMargin, 90);
}

TEST_F(PageLayoutSheetTest, ColoursAreWrittenOnOkAndCancelLeavesThemAndClosesThePanel)
{
    OVMultiPageText& text = *mDocument.GetMultiPageText();
    const OVColor background = text.GetBackgroundColor();
    const OVColor red{65535, 0, 0};
    // Cancel goes first, while the document is still clean and the background is the original;
    // after OK neither would hold.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        OMPageLayoutWindowController* sheet = OpenSheet();
        ASSERT_NE(sheet, nullptr);
        OMColorWell* well = sheet->GetColorsController()->GetBackgroundWell();
        QTest::mouseClick(well, Qt::LeftButton);
        // A QPointer turns null when the dialog is deleted, so the check after closing works
        // whether the panel was hidden or destroyed.
        QPointer<QColorDialog> panel = well->GetColorDialog();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->isVisible());
        // 255 in Qt's eight-bit channels matches 65535 in the sixteen-bit ones of OVColor.
        panel->setCurrentColor(QColor(255, 0, 0));
        panel->accept();
        EXPECT_EQ(well->GetColor(), red);
        // Opens the panel again, so that the sheet has an open one to close.
        QTest::mouseClick(well, Qt::LeftButton);
        panel = well->GetColorDialog();
        if (ok)
            ClickOk(sheet);
        else
            QTest::mouseClick(sheet->GetCancelButton(), Qt::LeftButton);
        Settle();
        EXPECT_TRUE(panel.isNull() || !panel->isVisible());
        EXPECT_EQ(text.GetBackgroundColor(), ok ? red : background);
        EXPECT_EQ(mDocument.IsDirty(), ok);
    }
}

TEST_F(PageLayoutSheetTest, OptionsShowTheTextsAndOkAppliesThem)
{
    OVSPText& script = *mDocument.GetSPText();
    // The pop-up's index is the leading plus one: 0 shows as index 1, index 3 is stored as 2 and,
    // in the text document below, index 0 as -1.
    script.GetQuireData().mDocumentLeading = 0;
    script.SetBreakPagesAtSentenceEnd(true);
    OMPageLayoutWindowController* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    OMPageLayoutOptionsController& options = *sheet->GetOptionsController();
    EXPECT_EQ(options.GetLineSpacingPopUp()->count(), 4);
    EXPECT_EQ(options.GetLineSpacingPopUp()->itemText(0), "Very Tight");
    EXPECT_EQ(options.GetLineSpacingPopUp()->itemText(3), "Loose");
    EXPECT_EQ(options.GetLineSpacingPopUp()->currentIndex(), 1);
    EXPECT_TRUE(options.GetDialogueBreakCheckBox()->isEnabled());
    EXPECT_TRUE(options.GetDialogueBreakCheckBox()->isChecked());
    options.GetLineSpacingPopUp()->setCurrentIndex(3);
    options.GetDialogueBreakCheckBox()->setChecked(false);
    // Set to the opposite of the text's own value, so OK has a change to make whichever way the
    // default goes.
    options.GetSmartQuotesCheckBox()->setChecked(!script.UsesSmartQuotes());
    const bool quotes = options.GetSmartQuotesCheckBox()->isChecked();
    ClickOk(sheet);
    EXPECT_EQ(script.GetQuireData().mDocumentLeading, 2);
    EXPECT_FALSE(script.GetBreakPagesAtSentenceEnd());
    EXPECT_EQ(script.UsesSmartQuotes(), quotes);

    // A text document has no sentence option; its spacing changes alone.
    OMNSDocument* textHost = OMNSDocument::DocumentWithBlankTextDoc(false);
    ASSERT_NE(textHost, nullptr);
    auto* textDocument = dynamic_cast<OVQuireDocument*>(textHost->GetOMDocument()->GetDocument());
    ASSERT_NE(textDocument, nullptr);
    OMPageLayoutWindowController* textSheet = OpenSheet(*textDocument, *textHost);
    ASSERT_NE(textSheet, nullptr);
    EXPECT_FALSE(textSheet->GetOptionsController()->GetDialogueBreakCheckBox()->isEnabled());
    textSheet->GetOptionsController()->GetLineSpacingPopUp()->setCurrentIndex(0);
    ClickOk(textSheet);
    EXPECT_EQ(textDocument->GetMultiPageText()->GetQuireData().mDocumentLeading, -1);
}

TEST_F(PageLayoutSheetTest, TheCommandIsOfferedUnlessSecureOrAScriptSharedLive)
{
    OMNSDocument* textHost = OMNSDocument::DocumentWithBlankTextDoc(false);
    ASSERT_NE(textHost, nullptr);
    auto& text = dynamic_cast<OVQuireDocument&>(*textHost->GetOMDocument()->GetDocument());
    const int id = OVPageLayoutCommand::kCommandId;
    EXPECT_TRUE(IsEnabled(mDocument, id));
    EXPECT_TRUE(IsEnabled(text, id));
    OVCollabFactory::Install(std::make_unique<SharingEveryScript>());
    EXPECT_FALSE(IsEnabled(mDocument, id));
    EXPECT_TRUE(IsEnabled(text, id));
    // Removed again before the secure checks, so that the secure flag alone can explain the
    // refusals there.
    OVCollabFactory::Install(nullptr);
    mDocument.SetSecure(true);
    text.SetSecure(true);
    EXPECT_FALSE(IsEnabled(mDocument, id));
    EXPECT_FALSE(IsEnabled(text, id));
    mDocument.SetSecure(false);
    text.SetSecure(false);
}

TEST_F(PageLayoutSheetTest, OnlyAChangedSpacingRebuildsAScriptsDualDialogues)
{
    OVSPText& text = *mDocument.GetSPText();
    SetParagraphs(*mDocument.GetScript(), {{OVElement::kCharacterType, "BOB"},
                                           {OVElement::kDialogueType, "Hi."},
                                           {OVElement::kCharacterType, "ANN"},
                                           {OVElement::kDialogueType, "Yo."},
                                           {OVElement::kActionType, "They part."}});
    ASSERT_EQ(text.InsertDualDialogue(0), 0);
    // Attached only after the dual dialogue is made, so that its own InsertDualDialogue is not
    // among the names.
    DualDialogueEdits edits;
    OVSPTextCommandDelegate* was = text.GetCommandDelegate();
    text.SetCommandDelegate(&edits);

    OMPageLayoutWindowController* unchanged = OpenSheet();
    ASSERT_NE(unchanged, nullptr);
    ClickOk(unchanged);
    EXPECT_TRUE(edits.mNames.empty());

    OMPageLayoutWindowController* changed = OpenSheet();
    ASSERT_NE(changed, nullptr);
    changed->GetOptionsController()->GetLineSpacingPopUp()->setCurrentIndex(3);
    ClickOk(changed);
    // The rebuild takes the pair apart and puts it together again, so the names come in this
    // order, and the text starts with a dual dialogue as before.
    EXPECT_EQ(edits.mNames, (std::vector<std::string>{"ExpandDualDialogue", "InsertDualDialogue"}));
    EXPECT_EQ(text.GetEmbeddedRefAt(OVTextPosition(0)).GetType(), OVEmbeddedRef::kDualDialogue);
    EXPECT_EQ(text.GetQuireData().mDocumentLeading, 2);
    // The delegate is a local object, so the text has to let go of it before the test ends.
    text.SetCommandDelegate(was);
}
