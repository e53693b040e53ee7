/*
 * Runs the scene numbers dialog against a real script and checks what it reads from and writes to
 * the script's OVSceneNumberMgr. Run installs a function that plays the user and opens the dialog
 * on the document; the tests then compare offsets, draw flags, font, paragraph numbers and the
 * dirty flag. The font button opens the font dialog inside that run, so its runner has to be
 * installed before the button is clicked. Both runners are static and are cleared when a test
 * ends.
 */
#include "ElementsDialogTestSupport.h"
#include "OMFontDialog.h"
#include "OMInchStepper.h"
#include "OMParagraphNumbersDialog.h"
#include "OVFontSpecDescription.h"
#include "OVSceneNumberMgr.h"
#include "OVTextPosition.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

class SceneNumbersDialog : public ElementsWindowTest
{
protected:
    ~SceneNumbersDialog() override
    {
        OMParagraphNumbersDialog::SetRunnerForTests({});
        OMFontDialog::SetRunnerForTests({});
    }

    // The reference leads into the document's own text data: writing through it prepares what the
    // dialog will show, and reading through it sees changes even while the dialog is open. Copy
    // the manager to keep an earlier state.
    static OVSceneNumberMgr& Numbers(OVSPDocument& document)
    {
        return document.GetSPText()->GetTextData().mSceneNumberMgr;
    }

    static bool Run(OVSPDocument& document,
                    const std::function<void(OMParagraphNumbersDialog&)>& user)
    {
        OMParagraphNumbersDialog::SetRunnerForTests(user);
        return OMParagraphNumbersDialog::ShowParagraphNumbersDialog(document);
    }

    // Two scenes, the numbers unset, the document clean.
    OVSPDocument& TwoScenes()
    {
        OVSPDocument& script = ScriptOf(NewScript());
        SetParagraphs(*script.GetScript(), {{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                                            {OVElement::kActionType, "She waits."},
                                            {OVElement::kSceneHeadingType, "EXT. ROAD - NIGHT"}});
        // Filling in the paragraphs is an edit too. Clearing the flag here lets a later IsDirty
        // check speak for the dialog alone.
        script.SetDirty(false);
        return script;
    }

    // The offset is a character position in the text, and a paragraph without a number gives an
    // empty string.
    static std::string NumberAt(OVSPDocument& script, std::int32_t offset)
    {
        return Numbers(script).GetNumberString(OVSceneNumberMgr::kSceneNumber,
                                               OVTextPosition(offset));
    }
};

TEST_F(SceneNumbersDialog, OpensOnSceneHeadingWithTheManagersOffsetsDrawFlagsAndFont)
{
    OVSPDocument& script = TwoScenes();
    // At 72 points to the inch, 108 points is the 1.500" expected on the left label. Turning off
    // only the right flag makes the two draw boxes differ, so a mix-up of the sides would show.
    Numbers(script).mLeftSceneNumIndent = 108;
    Numbers(script).mDrawRightSceneNum = false;
    EXPECT_FALSE(Run(script, [&](OMParagraphNumbersDialog& dialog) {
        EXPECT_FALSE(dialog.GetRenumberCheck()->isChecked());
        EXPECT_FALSE(dialog.GetRemoveNumberCheck()->isChecked());
        const std::vector<OVElement>& elements = ElementsOf(script).GetElements();
        // A failed ASSERT leaves only this function, not the test. It is needed here because
        // elements[1] is read below, and the pop-up is expected to follow the element list entry
        // for entry.
        ASSERT_EQ(dialog.GetElementsPopup()->count(), static_cast<int>(elements.size()));
        EXPECT_EQ(dialog.GetElementsPopup()->currentIndex(), 1);
        EXPECT_EQ(dialog.GetElementsPopup()->currentText().toStdString(),
                  elements[1].GetDisplayName());
        EXPECT_EQ(dialog.GetStartingNumberText()->text(), QStringLiteral("1"));
        EXPECT_TRUE(dialog.GetExistingNumberCheck()->isChecked());
        EXPECT_FALSE(dialog.GetCurrentSceneCheck()->isChecked());
        EXPECT_EQ(dialog.GetLeftOptionLabel()->text(), QStringLiteral("1.500\""));
        EXPECT_EQ(dialog.GetRightOptionLabel()->text(), QStringLiteral("7.375\""));
        EXPECT_TRUE(dialog.GetLeftDrawCheck()->isChecked());
        EXPECT_FALSE(dialog.GetRightDrawCheck()->isChecked());
        EXPECT_EQ(dialog.GetFontTypeLabel()->text().toStdString(),
                  DescribeFontSpec(Numbers(script).mNumberFontSpec));
        dialog.GetCancelButton()->click();
    }));
}

TEST_F(SceneNumbersDialog, RenumberAndRemoveExcludeEachOtherAndEnableTheirFields)
{
    OVSPDocument& script = TwoScenes();
    Run(script, [](OMParagraphNumbersDialog& dialog) {
        struct State
        {
            QCheckBox* mClick;
            bool mRenumber;
            bool mRemove;
            bool mPopup;
            bool mFields;
        };
        QCheckBox* renumber = dialog.GetRenumberCheck();
        QCheckBox* remove = dialog.GetRemoveNumberCheck();
        // The rows build on each other, each click starting from the state the last row left. The
        // first row clicks nothing and checks the opening state. In the third, remove is clicked
        // while renumber is checked: renumber clears itself, the pop-up stays enabled and the
        // number fields are disabled.
        const State steps[] = {
            {nullptr, false, false, false, false},  {renumber, true, false, true, true},
            {remove, false, true, true, false},     {renumber, true, false, true, true},
            {renumber, false, false, false, false}, {remove, false, true, true, false},
            {remove, false, false, false, false},
        };
        for (const State& step : steps) {
            if (step.mClick)
                step.mClick->click();
            SCOPED_TRACE(std::to_string(renumber->isChecked()) +
                         std::to_string(remove->isChecked()));
            EXPECT_EQ(renumber->isChecked(), step.mRenumber);
            EXPECT_EQ(remove->isChecked(), step.mRemove);
            EXPECT_EQ(dialog.GetElementsPopup()->isEnabled(), step.mPopup);
            EXPECT_EQ(dialog.GetStartingNumberText()->isEnabled(), step.mFields);
            EXPECT_EQ(dialog.GetCurrentSceneCheck()->isEnabled(), step.mFields);
            EXPECT_EQ(dialog.GetExistingNumberCheck()->isEnabled(), step.mFields);
        }
        dialog.GetCancelButton()->click();
    });
}

TEST_F(SceneNumbersDialog,
       AnUntouchedOKGivesEveryOffsetBackAndAChangeIsTruncatedAndMarksTheDocument)
{
    OVSPDocument& script = TwoScenes();
    // Each whole point from 0 to 648, nine inches, must survive a trip through inches, with the
    // right side running the other way. Rounding can lose a point: 5 points is 0.0694 inches, and
    // if 0.069 were read back, 0.069 * 72 = 4.968 would be cut to 4.
    for (std::int32_t points = 0; points <= 648; ++points) {
        Numbers(script).mLeftSceneNumIndent = points;
        Numbers(script).mRightSceneNumIndent = 648 - points;
        EXPECT_TRUE(Run(script, [](OMParagraphNumbersDialog& dialog) { dialog.Ok(); }));
        ASSERT_EQ(Numbers(script).mLeftSceneNumIndent, points);
        ASSERT_EQ(Numbers(script).mRightSceneNumIndent, 648 - points);
    }
    // None of the 649 OKs above changed a value, so the document must still be clean.
    EXPECT_FALSE(script.IsDirty());

    EXPECT_TRUE(Run(script, [](OMParagraphNumbersDialog& dialog) {
        // 0.51 inches is 36.72 points, and the fraction is dropped, not rounded, which gives the
        // 36 expected below.
        dialog.GetLeftOptionStepper()->SetValue(0.51);
        dialog.GetRightDrawCheck()->click();
        dialog.GetOkButton()->click();
    }));
    EXPECT_EQ(Numbers(script).mLeftSceneNumIndent, 36);
    EXPECT_FALSE(Numbers(script).mDrawRightSceneNum);
    EXPECT_TRUE(script.IsDirty());
    // Nothing else happened: no paragraph was numbered.
    EXPECT_EQ(NumberAt(script, 0), "");

    // The changed offset and flag must also reach the file: first the saved bytes are searched for
    // the options, then the file is read into a second document and compared.
    const std::string bytes = Save(script, "numbers.ovx");
    EXPECT_NE(bytes.find("SceneNumberOptions"), std::string::npos);
    std::unique_ptr<OVSPDocument> reopened = Reopen("numbers.ovx");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(Numbers(*reopened).mLeftSceneNumIndent, 36);
    EXPECT_FALSE(Numbers(*reopened).mDrawRightSceneNum);
}

TEST_F(SceneNumbersDialog, CancelGivesBackTheFontTheFlagsAndTheOffsets)
{
    OVSPDocument& script = TwoScenes();
    // This is a copy, not a reference, because the live manager changes during the run and would
    // then be compared with itself.
    const OVSceneNumberMgr before = Numbers(script);
    // This runner stays installed for both runs below, so the font button picks size 18 again in
    // the Escape run. Box 1 is bold.
    OMFontDialog::SetRunnerForTests([](OMFontDialog& dialog) {
        dialog.GetSizePopup()->setCurrentText(QStringLiteral("18"));
        dialog.GetStyleBox(1)->click();
        dialog.GetOkButton()->click();
    });
    EXPECT_FALSE(Run(script, [&](OMParagraphNumbersDialog& dialog) {
        dialog.GetFontSettingButton()->click();
        // The font changes at once.
        EXPECT_EQ(Numbers(script).mNumberFontSpec.GetSize(), 18);
        EXPECT_EQ(dialog.GetFontTypeLabel()->text().toStdString(),
                  DescribeFontSpec(Numbers(script).mNumberFontSpec));
        dialog.GetLeftOptionStepper()->stepBy(3);
        dialog.GetLeftDrawCheck()->click();
        dialog.GetCancelButton()->click();
    }));
    // The font was already written to the manager while the dialog was open, so Cancel has to put
    // the old one back, and the document must not be left dirty by the detour.
    EXPECT_EQ(Numbers(script).mNumberFontSpec, before.mNumberFontSpec);
    EXPECT_EQ(Numbers(script).mLeftSceneNumIndent, before.mLeftSceneNumIndent);
    EXPECT_EQ(Numbers(script).mDrawLeftSceneNum, before.mDrawLeftSceneNum);
    EXPECT_FALSE(script.IsDirty());
    // Escape cancels as the button does.
    EXPECT_FALSE(Run(script, [&](OMParagraphNumbersDialog& dialog) {
        dialog.GetFontSettingButton()->click();
        EXPECT_EQ(Numbers(script).mNumberFontSpec.GetSize(), 18);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    }));
    EXPECT_EQ(Numbers(script).mNumberFontSpec, before.mNumberFontSpec);

    // The font kept by OK marks the document; a family this machine lacks
    // becomes the screenplay font.
    OMFontDialog::SetRunnerForTests([](OMFontDialog& dialog) {
        // The family has to be added to the pop-up first, since choosing by text needs an entry to
        // match.
        dialog.GetFontPopup()->addItem(QStringLiteral("No Such Family"));
        dialog.GetFontPopup()->setCurrentText(QStringLiteral("No Such Family"));
        dialog.GetOkButton()->click();
    });
    EXPECT_TRUE(Run(script, [](OMParagraphNumbersDialog& dialog) {
        dialog.GetFontSettingButton()->click();
        dialog.GetOkButton()->click();
    }));
    EXPECT_EQ(Numbers(script).mNumberFontSpec.GetFont(), "Courier Orvane");
    EXPECT_TRUE(script.IsDirty());
}

TEST_F(SceneNumbersDialog, OKNumbersTheChosenElementsParagraphsOrRemovesTheirNumbers)
{
    OVSPDocument& script = TwoScenes();
    // Each paragraph ends in one return, so the second heading starts at 17 + 11 = 28, after "INT.
    // HOUSE - DAY" and "She waits." with their returns.
    const std::int32_t second =
        static_cast<std::int32_t>(std::string("INT. HOUSE - DAY\rShe waits.\r").size());
    EXPECT_TRUE(Run(script, [](OMParagraphNumbersDialog& dialog) {
        // The pop-up is left on Scene Heading, where it opens. Counting from 5, the headings get 5
        // and 6, and the action between them uses up no number.
        dialog.GetRenumberCheck()->click();
        dialog.GetStartingNumberText()->setText(QStringLiteral("5"));
        dialog.GetOkButton()->click();
    }));
    EXPECT_EQ(NumberAt(script, 0), "5");
    EXPECT_EQ(NumberAt(script, second), "6");
    EXPECT_TRUE(script.IsDirty());

    // Removing asks first; No keeps the numbers.
    mDialogs.Factory().mNextAnswer = OVDialogFactory::kNoAnswer;
    Run(script, [](OMParagraphNumbersDialog& dialog) {
        dialog.GetRemoveNumberCheck()->click();
        dialog.GetOkButton()->click();
    });
    // ASSERT is needed, as calling back() on an empty list of messages would be undefined.
    ASSERT_FALSE(mDialogs.Factory().mMessageBoxes.empty());
    EXPECT_NE(mDialogs.Factory().mMessageBoxes.back().mMessage.find(" ?"), std::string::npos);
    EXPECT_EQ(NumberAt(script, 0), "5");
    mDialogs.Factory().mNextAnswer = OVDialogFactory::kYesAnswer;
    Run(script, [](OMParagraphNumbersDialog& dialog) {
        dialog.GetRemoveNumberCheck()->click();
        dialog.GetOkButton()->click();
    });
    EXPECT_EQ(NumberAt(script, 0), "");
    EXPECT_EQ(NumberAt(script, second), "");
}

} // namespace
