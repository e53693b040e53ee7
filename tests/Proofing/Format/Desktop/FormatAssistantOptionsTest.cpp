/*
 * Checks that the two boxes of the options dialog open on the stored printing preferences, and
 * that OK writes them back while Cancel and a rejected dialog do not. Showing the dialog blocks,
 * so each test hands over its answer beforehand as a callback that acts on the window while it
 * runs. What the boxes showed is recorded first, and the test body compares it with the
 * preferences after the dialog has closed. Preferences carry over between two runs in one test, so
 * the second run opens on what the first one left.
 */
#include "OMFormatAssistantFactory.h"
#include "OMFormatAssistantOptionsWindowController.h"
#include "OVFormatAssistantOptionsDialog.h"
#include "OVPrintingPrefs.h"
#include "PreferenceTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// The options dialog over the real settings file, answered through its
// widgets while it runs.
class FormatAssistantOptionsTest : public DesktopPreferenceTest
{
protected:
    void SetUp() override
    {
        DesktopPreferenceTest::SetUp();
        // The factory gets no show callback, as these tests open only the options dialog.
        OMFormatAssistantFactory::Install(nullptr);
    }
    void TearDown() override
    {
        OMFormatAssistantFactory::Remove();
        DesktopPreferenceTest::TearDown();
    }

    // Runs the options; the writer's part acts on the running window.
    void RunOptions(const std::function<void(OMFormatAssistantOptionsWindowController&)>& writer)
    {
        bool ran = false;
        // Has to be queued before the dialog opens: a zero timer fires once an event loop runs,
        // and here that is the dialog's own.
        QTimer::singleShot(0, [&] {
            auto* window = dynamic_cast<OMFormatAssistantOptionsWindowController*>(
                QApplication::activeModalWidget());
            // A failed assertion leaves only this lambda, so the flag stays false and the check
            // after the dialog fails as well.
            ASSERT_NE(window, nullptr);
            ran = true;
            // Read before the writer touches the boxes, so these are the states the dialog opened
            // with.
            mShownScan = window->GetScanBeforePrintingCheck()->isChecked();
            mShownAsk = window->GetAlwaysAskBeforePrintingCheck()->isChecked();
            writer(*window);
        });
        OVFormatAssistantOptionsDialog::ShowFormatAssistantOptions();
        EXPECT_TRUE(ran);
    }
    static void Press(OMFormatAssistantOptionsWindowController& window, const char* name)
    {
        window.findChild<QPushButton*>(QString::fromLatin1(name))->click();
    }

    // Overwritten by each run, so they describe the latest one only.
    bool mShownScan = false;
    bool mShownAsk = false;
};

TEST_F(FormatAssistantOptionsTest, TheBoxesShowThePreferencesAndOKStoresThem)
{
    // Never stored: both on.
    RunOptions([](OMFormatAssistantOptionsWindowController& window) {
        window.GetScanBeforePrintingCheck()->setChecked(false);
        Press(window, "okButton");
    });
    EXPECT_TRUE(mShownScan);
    EXPECT_TRUE(mShownAsk);
    EXPECT_FALSE(OVPrintingPrefs::GetRunFormatAssistant());
    EXPECT_TRUE(OVPrintingPrefs::GetRunFormatAssistantAsk());
    // A missing entry would also read as false, so validity is checked first to prove that the
    // value was really written.
    const QVariant stored = StoredValue(QStringLiteral("Print Run Format Assistant"));
    EXPECT_TRUE(stored.isValid());
    EXPECT_FALSE(stored.toBool());

    // A mixed box counts as off.
    RunOptions([](OMFormatAssistantOptionsWindowController& window) {
        window.GetAlwaysAskBeforePrintingCheck()->setTristate(true);
        window.GetAlwaysAskBeforePrintingCheck()->setCheckState(Qt::PartiallyChecked);
        Press(window, "okButton");
    });
    // The second run shows the scan box off, which is what the first run stored.
    EXPECT_FALSE(mShownScan);
    EXPECT_FALSE(OVPrintingPrefs::GetRunFormatAssistantAsk());
}

TEST_F(FormatAssistantOptionsTest, CancelOrEscapeLeavesThePreferences)
{
    // The writers below turn the boxes away from these values, so a stray write would show in the
    // final checks.
    OVPrintingPrefs::SetRunFormatAssistant(true);
    OVPrintingPrefs::SetRunFormatAssistantAsk(false);
    RunOptions([](OMFormatAssistantOptionsWindowController& window) {
        window.GetScanBeforePrintingCheck()->setChecked(false);
        window.GetAlwaysAskBeforePrintingCheck()->setChecked(true);
        Press(window, "cancelButton");
    });
    EXPECT_TRUE(mShownScan);
    EXPECT_FALSE(mShownAsk);
    RunOptions([](OMFormatAssistantOptionsWindowController& window) {
        window.GetScanBeforePrintingCheck()->setChecked(false);
        // Escape reaches a QDialog through this same call.
        window.reject();
    });
    EXPECT_TRUE(OVPrintingPrefs::GetRunFormatAssistant());
    EXPECT_FALSE(OVPrintingPrefs::GetRunFormatAssistantAsk());
}
