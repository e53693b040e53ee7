// A long text file opened as a script shows its progress in the program's
// own progress window from the start, and the window's Cancel ends the
// import: nothing half-made is left, the writer is where they were, with an
// untitled script when nothing else is open, and no message is shown.

#include "LaunchedProgramTestSupport.h"
#include "OMDocumentController.h"
#include "OMNSDocument.h"
#include "OMOrvaneApp.h"
#include "OMProgressDialog.h"
#include "OVDialogFactory.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "PlainTextImport.h"

#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

// A typewriter screenplay of about a megabyte: long enough that its import
// is still at work when the window is first seen.
std::string LongScreenplay()
{
    std::string text = "FADE IN:\n\n";
    for (int scene = 1; text.size() < 1000000; ++scene) {
        text += std::to_string(scene) + "  INT. LIGHTHOUSE - NIGHT  " + std::to_string(scene) +
                "\n\nThe lamp turns over the water. Margit counts the coins.\n\n"
                "                    MARGIT\n"
                "          We have until the tide turns.\n"
                "          Nobody rings that bell any more.\n\n";
    }
    return text;
}

} // namespace

class DocumentsNeverCrossImportCancelTest : public LaunchedProgramTest
{
protected:
    DocumentsNeverCrossImportCancelTest()
        : mShowing(OMProgressDialog::SetShowingDelayForTests(std::chrono::milliseconds(0))),
          mClosing(OMProgressDialog::SetClosingDelayForTests(std::chrono::milliseconds(0)))
    {
        InstallPlainTextImporters();
        // The program's own progress window; the questions stay answered.
        mDialogs.Factory().mProgressDialogMaker = [this] {
            auto made = std::make_unique<OMProgressDialog>();
            mWindow = made.get();
            return made;
        };
    }
    ~DocumentsNeverCrossImportCancelTest() override
    {
        mDialogs.Factory().mProgressDialogMaker = nullptr;
        OMProgressDialog::SetShowingDelayForTests(mShowing);
        OMProgressDialog::SetClosingDelayForTests(mClosing);
    }

    std::size_t NoticeCount() const
    {
        std::size_t notices = 0;
        for (const OVFakeMessageBox& box : mDialogs.Factory().mMessageBoxes)
            notices += box.mExtended ? 0 : 1;
        return notices;
    }

    OMProgressDialog* mWindow = nullptr;
    std::chrono::milliseconds mShowing;
    std::chrono::milliseconds mClosing;
};

TEST_F(DocumentsNeverCrossImportCancelTest, CancelInTheProgressWindowEndsTheImportWithNothingMade)
{
    WriteWholeFile(mFolder / "long.txt", LongScreenplay());
    WriteWholeFile(mFolder / "kept.ovx", ScriptXML(false));
    OMOrvaneApp* app = GetOMOrvaneApp();
    ASSERT_NE(app, nullptr);
    const struct
    {
        const char* mWhat;
        bool mScriptOpen;
    } cases[] = {{"with nothing open", false}, {"beside an open script", true}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.mWhat);
        // The second case also keeps the untitled script the first left.
        if (each.mScriptOpen) {
            ASSERT_NE(app->OpenDocumentURL(mFolder / "kept.ovx"), nullptr);
            Settle();
        }
        const std::vector<OMNSDocument*> before = OMDocumentController::Instance()->GetDocuments();
        mDialogs.Factory().mMessageBoxes.clear();
        mDialogs.Factory().mNextAnswer = OVDialogFactory::kExDefaultButtonAnswer;
        mWindow = nullptr;

        // What the writer sees once the bar has moved, and Cancel clicked.
        struct
        {
            bool mShown = false;
            QString mCaption;
            int mValue = 0;
            int mMaximum = 0;
            bool mClicked = false;
        } seen;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            QProgressDialog* dialog = mWindow ? mWindow->GetDialog() : nullptr;
            if (!dialog || !dialog->isVisible() || dialog->value() <= dialog->minimum())
                return;
            watcher.stop();
            seen.mShown = true;
            seen.mCaption = dialog->labelText();
            seen.mValue = dialog->value();
            seen.mMaximum = dialog->maximum();
            if (auto* cancel = dialog->findChild<QPushButton*>()) {
                QTest::mouseClick(cancel, Qt::LeftButton);
                seen.mClicked = true;
            }
        });
        watcher.start(5);
        OMDocument* opened = app->OpenDocumentURL(mFolder / "long.txt");
        watcher.stop();
        Settle();

        EXPECT_TRUE(seen.mShown) << "no progress window while the import ran";
        EXPECT_TRUE(seen.mCaption.contains(QStringLiteral("long.txt")))
            << seen.mCaption.toStdString();
        EXPECT_LT(seen.mValue, seen.mMaximum);
        ASSERT_TRUE(seen.mClicked) << "the progress window has no Cancel";
        EXPECT_EQ(opened, nullptr);
        // A cancel is the writer's own: no message about the file.
        EXPECT_EQ(NoticeCount(), 0u);
        const std::vector<OMNSDocument*> after = OMDocumentController::Instance()->GetDocuments();
        if (each.mScriptOpen) {
            EXPECT_EQ(after, before);
            for (OMNSDocument* document : after)
                EXPECT_FALSE(document->GetOMDocument()->GetDocument()->IsDirty());
        } else {
            // Nothing else open: an untitled script, empty, not a part of
            // the file.
            ASSERT_EQ(after.size(), 1u);
            OMNSDocument* untitled = after.front();
            EXPECT_EQ(KindOf(untitled), FactoryOpens::kScript);
            EXPECT_TRUE(untitled->GetFileURL().empty());
            auto* script = dynamic_cast<OVSPDocument*>(untitled->GetOMDocument()->GetDocument());
            ASSERT_NE(script, nullptr);
            EXPECT_EQ(script->GetSPText()->GetTextLength(), 0);
            EXPECT_EQ(untitled->GetDisplayName().find("long"), std::string::npos);
        }
        EXPECT_FALSE(mDelegate->IsTerminating());
    }
}
