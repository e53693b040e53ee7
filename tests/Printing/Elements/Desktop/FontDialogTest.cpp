/*
 * Drives the font dialog from code: a test hands Run a function that plays the user, Run installs
 * it as the dialog's runner, and the function reads the controls, chooses and clicks. The dialog
 * works on the OVFontDesc it gets by pointer, so tests check the controls inside the function and
 * the description after Run returns. Runners are set through static functions and stay in force
 * from one Run to the next, until they are replaced or the fixture's destructor clears them.
 */
#include "ElementsDialogTestSupport.h"
#include "FontDialogTables.h"
#include "OMFilteredTextField.h"
#include "OMFontDialog.h"
#include "OMInputDialog.h"
#include "OMQuireTextView.h"
#include "OVDocumentRangeSpec.h"
#include "OVFontDesc.h"
#include "OVQuireText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

class FontDialogTest : public PlatformDocumentTest
{
protected:
    // A runner left behind could act in a later test, and the one in the size test holds
    // references to locals that are gone by then.
    ~FontDialogTest() override
    {
        OMFontDialog::SetRunnerForTests({});
        OMFontDialog::SetColorPanelForTests({});
        OMInputDialog::SetRunnerForTests({});
    }

    // By default the text is size 12, black on white, with no style bits, so a different size,
    // colour or style after OK can only have come through the dialog.
    static OVFontDesc Description(const OVColor& color = OVColor(0, 0, 0), std::int32_t style = 0)
    {
        OVFontSpec spec("Courier Orvane", 12, style, color, OVColor(0xFFFF, 0xFFFF, 0xFFFF), 0, 0);
        return OVFontDesc(spec);
    }

    // Runs the dialog on the description, acting as the user in between.
    static bool Run(OVFontDesc& desc, const std::function<void(OMFontDialog&)>& user,
                    bool classic = false)
    {
        OMFontDialog::SetRunnerForTests(user);
        OMFontDialog dialog(&desc, classic);
        return dialog.DoFontDialog();
    }

    static QStringList Items(const QComboBox& popup)
    {
        QStringList items;
        for (int index = 0; index < popup.count(); ++index)
            items << popup.itemText(index);
        return items;
    }
};

TEST_F(FontDialogTest, ThePopUpsListTheSizesTheColoursWithPillsAndOther)
{
    OVFontDesc desc = Description();
    Run(desc, [](OMFontDialog& dialog) {
        // The empty string is an entry in its own right, so "Other..." sits at count() - 1, the
        // index by which later tests choose it.
        const QStringList sizes{"9", "10", "11", "12", "14", "18", "24", "36", "", "Other..."};
        EXPECT_EQ(Items(*dialog.GetSizePopup()), sizes);
        QStringList colors;
        for (const FontDialogColor& color : FontDialogColors())
            colors << QString::fromLatin1(color.mName);
        colors << QString() << QStringLiteral("Other...");
        EXPECT_EQ(Items(*dialog.GetColorPopup()), colors);
        for (int index = 0; index < 16; ++index)
            EXPECT_FALSE(dialog.GetColorPopup()->itemIcon(index).isNull()) << index;
        EXPECT_NE(dialog.GetFontPopup()->findText(QStringLiteral("Courier Orvane")), -1);
        EXPECT_EQ(dialog.GetFontPopup()->currentText(), QStringLiteral("Courier Orvane"));
        EXPECT_EQ(dialog.GetSizePopup()->currentText(), QStringLiteral("12"));
    });
    EXPECT_EQ(FontDialogColorImage("Light Green"), "ColorPills_LightGreen.png");
}

TEST_F(FontDialogTest, ATableColourOpensOnItsNameAndAnyOtherOnOtherWhichOKReturns)
{
    OVFontDesc green = Description(OVColor(0x1F21, 0xB793, 0x1431));
    EXPECT_TRUE(Run(green, [](OMFontDialog& dialog) {
        EXPECT_EQ(dialog.GetColorPopup()->currentText(), QStringLiteral("Light Green"));
        dialog.GetOkButton()->click();
    }));
    EXPECT_EQ(green.GetTextColor(), OVColor(0x1F21, 0xB793, 0x1431));

    // This colour has no name in the table. OK without touching the pop-up must give back the same
    // three channels, though "Other..." is current and no panel was asked for a colour.
    const OVColor odd(0x1234, 0x5678, 0x9ABC);
    OVFontDesc other = Description(odd);
    EXPECT_TRUE(Run(other, [](OMFontDialog& dialog) {
        EXPECT_EQ(dialog.GetColorPopup()->currentText(), QStringLiteral("Other..."));
        dialog.GetOkButton()->click();
    }));
    EXPECT_EQ(other.GetTextColor(), odd);
    EXPECT_TRUE(other.IsTextColorValid());

    // "Other..." chosen asks the colour panel; its colour is the result.
    OMFontDialog::SetColorPanelForTests([](const OVColor& current, OVColor& picked) {
        EXPECT_EQ(current, OVColor(0, 0, 0));
        picked = OVColor(0x1000, 0x2000, 0x3000);
        return true;
    });
    OVFontDesc picked = Description();
    EXPECT_TRUE(Run(picked, [](OMFontDialog& dialog) {
        QComboBox* colors = dialog.GetColorPopup();
        // Qt emits activated only for a choice made by the user, not for an index set from code,
        // so the test emits it by hand after moving the index.
        colors->setCurrentIndex(colors->count() - 1);
        colors->activated(colors->count() - 1);
        dialog.GetOkButton()->click();
    }));
    EXPECT_EQ(picked.GetTextColor(), OVColor(0x1000, 0x2000, 0x3000));
}

TEST_F(FontDialogTest, StyleBoxesShowSetValidAndMixedBitsAndOKReplacesTheWholeStyle)
{
    OVFontDesc desc = Description(OVColor(0, 0, 0), kBoldStyle | kItalicStyle | kSubScriptStyle);
    // Italic is set but mixed across the text.
    desc.SetValidStyles(OVFontDesc::kAllStyles & ~kItalicStyle);
    EXPECT_TRUE(Run(desc, [](OMFontDialog& dialog) {
        const int tags[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        for (int tag : tags) {
            SCOPED_TRACE(tag);
            // Tags 1, 2 and 12 are bold, italic and subscript, the three bits set above. Italic
            // shows as partly checked because its valid bit was taken out, and that outweighs the
            // bit being set in the style.
            const Qt::CheckState expected = tag == 1 || tag == 12 ? Qt::Checked
                                            : tag == 2            ? Qt::PartiallyChecked
                                                                  : Qt::Unchecked;
            EXPECT_EQ(dialog.GetStyleBox(tag)->checkState(), expected);
            EXPECT_TRUE(dialog.GetStyleBox(tag)->isEnabled());
        }
        // Tag 3 is underline, so this one click adds it to bold and subscript, which were checked
        // from the start.
        dialog.GetStyleBox(3)->click();
        dialog.GetOkButton()->click();
    }));
    // The mixed box adds nothing: italic is gone.
    EXPECT_EQ(desc.GetStyle(), kBoldStyle | kUnderlineStyle | kSubScriptStyle);
    // After OK the whole style is settled: italic is valid again and off, no longer mixed. The
    // background comes out not valid, since the answer covers only font, size, text colour and
    // style.
    EXPECT_EQ(desc.GetValidStyles(), OVFontDesc::kAllStyles);
    EXPECT_TRUE(desc.IsFontValid());
    EXPECT_TRUE(desc.IsSizeValid());
    EXPECT_TRUE(desc.IsTextColorValid());
    EXPECT_FALSE(desc.IsBackgroundColorValid());
    EXPECT_EQ(desc.GetFont(), "Courier Orvane");
    EXPECT_EQ(desc.GetSize(), 12);

    // Each box stands for its own bit.
    for (int tag = 1; tag <= 12; ++tag) {
        SCOPED_TRACE(tag);
        // Starting each tag from a new description with style 0 leaves just the clicked box's bits
        // in the result, so it can be compared for equality with the table.
        OVFontDesc one = Description();
        Run(one, [tag](OMFontDialog& dialog) {
            dialog.GetStyleBox(tag)->click();
            dialog.GetOkButton()->click();
        });
        EXPECT_EQ(one.GetStyle(), FontDialogStyleBits(tag));
    }
}

TEST_F(FontDialogTest, ClassicStylesModeDisablesTheBoxesAbove64)
{
    OVFontDesc desc = Description();
    Run(
        desc,
        [](OMFontDialog& dialog) {
            for (int tag = 1; tag <= 12; ++tag) {
                SCOPED_TRACE(tag);
                // Tags 1 to 3, bold, italic and underline, stay usable and 4 to 12 are disabled.
                // The function presses neither button, so Run's answer is not looked at.
                EXPECT_EQ(dialog.GetStyleBox(tag)->isEnabled(), tag <= 3);
            }
        },
        true);
}

TEST_F(FontDialogTest, OtherSizeAsksForDigitsAndCancellingKeepsTheSize)
{
    struct SizeCase
    {
        const char* mTyped;
        bool mConfirm;
        int mSize;
    };
    // 14 is one of the pop-up's own sizes and 17 is not, so both kinds of answer are covered. The
    // size stays 12 only when nothing was typed: the last case puts in 17, cancels, and expects
    // 17.
    const SizeCase cases[] = {
        {nullptr, false, 12}, {"14", true, 14}, {"17", true, 17}, {"17", false, 17}};
    for (const SizeCase& test : cases) {
        SCOPED_TRACE(std::string(test.mTyped ? test.mTyped : "-") + (test.mConfirm ? " OK" : ""));
        // Moving the index, emitting activated and pressing OK must together open the input dialog
        // once, not once for each step.
        int asked = 0;
        // The runner refers to this turn's asked and test, which is sound because Run finishes
        // within the turn and the next turn installs a new runner.
        OMInputDialog::SetRunnerForTests([&](OMInputDialog& input) {
            ++asked;
            EXPECT_EQ(input.windowTitle(), QStringLiteral("Size"));
            EXPECT_EQ(input.GetPromptField()->text(), QStringLiteral("Size"));
            EXPECT_EQ(input.GetStringValue(), "12");
            EXPECT_TRUE(input.GetNumberField()->isVisible());
            if (test.mTyped)
                input.SetStringValue(test.mTyped);
            if (test.mConfirm)
                input.Ok();
            else
                input.Cancel();
        });
        OVFontDesc desc = Description();
        EXPECT_TRUE(Run(desc, [](OMFontDialog& dialog) {
            QComboBox* sizes = dialog.GetSizePopup();
            sizes->setCurrentIndex(sizes->count() - 1);
            sizes->activated(sizes->count() - 1);
            dialog.GetOkButton()->click();
        }));
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(desc.GetSize(), test.mSize);
    }
}

TEST_F(FontDialogTest, EveryChangeRedrawsTheSampleAndCancelAnswersFalse)
{
    OVFontDesc desc = Description();
    EXPECT_FALSE(Run(desc, [](OMFontDialog& dialog) {
        EXPECT_EQ(dialog.GetSampleView()->size(), QSize(178, 108));
        // As with "Other..." above, setting the text does not emit activated, so it is emitted by
        // hand. The sample is then read while the dialog is still open, before Cancel, which shows
        // that redrawing does not wait for OK.
        dialog.GetSizePopup()->setCurrentText(QStringLiteral("24"));
        dialog.GetSizePopup()->activated(dialog.GetSizePopup()->currentIndex());
        dialog.GetStyleBox(2)->click();
        const OVFontDesc sample = dialog.GetSampleText()->GetFontDesc(OVDocumentRangeSpec());
        EXPECT_EQ(sample.GetSize(), 24);
        EXPECT_TRUE(sample.HasStyle(kItalicStyle));
        EXPECT_EQ(sample.GetFont(), "Courier Orvane");
        dialog.GetCancelButton()->click();
    }));
}

} // namespace
