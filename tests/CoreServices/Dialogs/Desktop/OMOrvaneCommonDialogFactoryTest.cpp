/*
 * Checks that the Qt font dialog is filled from an OVFontDesc and that the user's choice is
 * written back to it only when accepted. A runner stands in for the user: it gets the prepared
 * QFontDialog, changes its current font and returns true for OK or false for Cancel. The first two
 * tests call the factory directly, and the last goes through ChooseFont with the platform
 * installed.
 */
#include "OMOrvaneCommonDialogFactory.h"

#include "OMCorePlatform.h"
#include "OMScreenplayFont.h"
#include "OVCommonDialogFactory.h"
#include "OVFontDesc.h"
#include "OVFontDialogResult.h"

#include <QFontDialog>
#include <QtGlobal>

#include <gtest/gtest.h>

class OMOrvaneCommonDialogFactoryTest : public testing::Test
{
protected:
    // The dialog offers only the faces a family has: the shipped family has
    // all four, wherever the tests run.
    static void SetUpTestSuite()
    {
        // The variable is set only around the registration, so nothing after it sees the changed
        // setting.
        qputenv("ORVANE_FONTS_DIR", ORVANE_BUILT_FONTS_DIR);
        OMScreenplayFont::Register();
        qunsetenv("ORVANE_FONTS_DIR");
    }

    // The runners capture locals of their test by reference, so none may stay behind when the test
    // ends.
    void TearDown() override { OMOrvaneCommonDialogFactory::SetFontDialogRunnerForTests({}); }

    OMOrvaneCommonDialogFactory mFactory;
};

TEST_F(OMOrvaneCommonDialogFactoryTest, ShowsTheDescriptionAndTakesTheChoiceBack)
{
    // Underline has a counterpart in the dialog. All caps, the colours and the custom style 3 have
    // none here and must come through untouched.
    OVFontDesc desc(OVFontSpec("Courier Orvane", 12, kUnderlineStyle | kAllCapsStyle, kColorRed,
                               kColorWhite, 3, 0));
    QFont shown;
    OMOrvaneCommonDialogFactory::SetFontDialogRunnerForTests([&](QFontDialog& dialog) {
        shown = dialog.currentFont();
        QFont chosen = shown;
        chosen.setPointSize(18);
        // As the user picks it: the style list names the face.
        chosen.setStyleName("Bold");
        chosen.setUnderline(false);
        dialog.setCurrentFont(chosen);
        return true;
    });

    ASSERT_TRUE(mFactory.RunFontDialog(desc, 1));

    EXPECT_EQ(shown.pointSize(), 12);
    EXPECT_TRUE(shown.underline());
    EXPECT_FALSE(shown.bold());
    EXPECT_EQ(desc.GetSize(), 18);
    // Underline went in and was switched off, bold was picked by its style name, and all caps was
    // kept from the old style.
    EXPECT_EQ(desc.GetStyle(), kBoldStyle | kAllCapsStyle) << "bits the dialog lacks are kept";
    EXPECT_EQ(desc.GetTextColor(), kColorRed);
    EXPECT_EQ(desc.GetCustomStyle(), 3);
}

TEST_F(OMOrvaneCommonDialogFactoryTest, CancelLeavesTheDescriptionAlone)
{
    OVFontDesc desc = OVFontDesc::MakeSize(12);
    OMOrvaneCommonDialogFactory::SetFontDialogRunnerForTests([](QFontDialog& dialog) {
        QFont chosen = dialog.currentFont();
        chosen.setPointSize(30);
        dialog.setCurrentFont(chosen);
        // The font was changed to 30 before this answer, so the description stays at 12 only if a
        // cancelled choice is thrown away.
        return false;
    });

    EXPECT_FALSE(mFactory.RunFontDialog(desc, 1));
    EXPECT_EQ(desc, OVFontDesc::MakeSize(12));
}

// The running program's font chooser: the platform start-up puts the Qt
// factory behind ChooseFont, and takes it away again.
TEST_F(OMOrvaneCommonDialogFactoryTest, PlatformPutsTheQtDialogBehindChooseFont)
{
    // A guard object, so that the platform is removed even when the ASSERT below leaves the test
    // early.
    struct StPlatform
    {
        StPlatform() { OMCorePlatform::Install(); }
        ~StPlatform() { OMCorePlatform::Remove(); }
    };
    {
        StPlatform platform;
        ASSERT_NE(dynamic_cast<OMOrvaneCommonDialogFactory*>(OVCommonDialogFactory::Instance()),
                  nullptr);

        int shownSize = 0;
        OMOrvaneCommonDialogFactory::SetFontDialogRunnerForTests([&](QFontDialog& dialog) {
            shownSize = dialog.currentFont().pointSize();
            QFont chosen = dialog.currentFont();
            chosen.setPointSize(30);
            dialog.setCurrentFont(chosen);
            return false;
        });
        const OVFontDialogResult cancelled = ChooseFont(OVFontDesc::MakeSize(14), 1);
        EXPECT_EQ(shownSize, 14);
        EXPECT_FALSE(cancelled.IsAccepted());
        // A cancelled result carries a default description, not the size 14 that was passed in, so
        // callers must check IsAccepted first.
        EXPECT_EQ(cancelled.GetFontDesc(), OVFontDesc());

        OMOrvaneCommonDialogFactory::SetFontDialogRunnerForTests([](QFontDialog& dialog) {
            QFont chosen = dialog.currentFont();
            chosen.setPointSize(20);
            dialog.setCurrentFont(chosen);
            return true;
        });
        const OVFontDialogResult accepted = ChooseFont(OVFontDesc::MakeSize(14), 1);
        EXPECT_TRUE(accepted.IsAccepted());
        EXPECT_EQ(accepted.GetFontDesc().GetSize(), 20);
    }
    // The guard's block has ended, so Remove has already run.
    EXPECT_EQ(OVCommonDialogFactory::Instance(), nullptr);
}
