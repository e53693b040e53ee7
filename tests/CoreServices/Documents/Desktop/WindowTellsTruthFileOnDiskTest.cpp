#include "DocumentTestSupport.h"
#include "OMDialogFactory.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Another program changes a script's file while it is open: the writer is
// told when they come back to its window, not only when they save.
class WindowTellsTruthFileOnDiskTest : public DocumentControllerTest
{
protected:
    const std::vector<OVFakeMessageBox>& MessageBoxes() const
    {
        return mDialogs.Factory().mMessageBoxes;
    }

    // A document whose window is on screen and active.
    OMNSDocument& OpenShown(const std::string& name, const std::string& text)
    {
        OMNSDocument* document = Controller().OpenDocument(MakeFile(name, text));
        EXPECT_NE(document, nullptr);
        Activate(Desktop(*document).Widget());
        return *document;
    }

    // A second process writes the file, as another program would.
    static void ChangeFromAnotherProcess(const std::string& path, const std::string& text)
    {
        QProcess writer;
        writer.start(QStringLiteral("/bin/sh"),
                     {QStringLiteral("-c"), QStringLiteral("printf '%s' \"$1\" > \"$2\""),
                      QStringLiteral("sh"), QString::fromStdString(text),
                      QString::fromStdString(path)});
        ASSERT_TRUE(writer.waitForFinished(10000));
        ASSERT_EQ(writer.exitCode(), 0);
    }

    static void Activate(QWidget& window)
    {
        window.show();
        window.raise();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        for (int round = 0; round < 3; ++round)
            QApplication::processEvents();
    }

    // The writer goes to another program and comes back to the window.
    void GoAwayAndBack(QWidget& window)
    {
        Activate(mElsewhere);
        Activate(window);
    }

    QWidget mElsewhere;
};

TEST_F(WindowTellsTruthFileOnDiskTest, AnUnchangedScriptOffersToReloadWhenTheWriterComesBack)
{
    ControllerTestApp app;
    OMNSDocument& document = OpenShown("Draft.ovx", "the first draft");
    QWidget& window = Desktop(document).Widget();
    GoAwayAndBack(window);
    EXPECT_TRUE(MessageBoxes().empty()) << "nothing changed, nothing is said";

    ChangeFromAnotherProcess(mFolder / "Draft.ovx", "the other program's draft");
    mDialogs.Factory().mNextAnswer = OVDialogFactory::kOKAnswer;
    GoAwayAndBack(window);
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_NE(MessageBoxes()[0].mMessage.find("was changed by another program"), std::string::npos);
    EXPECT_EQ(MessageBoxes()[0].mButtonSet, OVDialogFactory::kOKCancelButtons);
    EXPECT_EQ(MessageBoxes()[0].mFirstTitle, "Reload");
    RunDeferred();
    ASSERT_EQ(Controller().GetDocuments().size(), 1u);
    OMNSDocument& reloaded = *Controller().GetDocuments().front();
    EXPECT_EQ(Text(reloaded).mText, "the other program's draft");
    EXPECT_FALSE(reloaded.IsDocumentEdited());
}

TEST_F(WindowTellsTruthFileOnDiskTest, AChangedScriptIsToldAtOnceAndSaveStillAsks)
{
    OMNSDocument& document = OpenShown("Draft.ovx", "the first draft");
    QWidget& window = Desktop(document).Widget();
    Text(document).Type(" and the writer's scene");
    ChangeFromAnotherProcess(mFolder / "Draft.ovx", "the other program's draft");
    GoAwayAndBack(window);
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_NE(MessageBoxes()[0].mMessage.find("was changed by another program"), std::string::npos);
    EXPECT_EQ(MessageBoxes()[0].mButtonSet, OVDialogFactory::kOKButtons);
    EXPECT_NE(MessageBoxes()[0].mInformative.find("Your changes are still in this window"),
              std::string::npos);
    // Told once of this state of the file; the writer's work stays.
    GoAwayAndBack(window);
    EXPECT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(Text(document).mText, "the first draft and the writer's scene");
    EXPECT_TRUE(document.IsDocumentEdited());

    // Save asks before it replaces the other program's file.
    mDialogs.Factory().mNextAnswer = OVDialogFactory::kCancelAnswer;
    document.SaveDocument();
    ASSERT_EQ(MessageBoxes().size(), 2u);
    EXPECT_EQ(MessageBoxes()[1].mFirstTitle, "Replace");
    EXPECT_EQ(ReadWholeFile(mFolder / "Draft.ovx"), "the other program's draft");

    // A further change by the other program is told of again.
    ChangeFromAnotherProcess(mFolder / "Draft.ovx", "a third draft, longer than before");
    GoAwayAndBack(window);
    EXPECT_EQ(MessageBoxes().size(), 3u);
}

// The question that can discard another program's work: Return keeps it.
TEST_F(WindowTellsTruthFileOnDiskTest, TheQuestionThatDiscardsWorkDefaultsToTheSafeAnswer)
{
    OMDialogFactory factory;
    QString defaultButton;
    QString escapeButton;
    OMDialogFactory::SetMessageBoxPresenterForTests([&](QMessageBox& box) -> QAbstractButton* {
        defaultButton = box.defaultButton() ? box.defaultButton()->text() : QString();
        escapeButton = box.escapeButton() ? box.escapeButton()->text() : QString();
        return box.defaultButton();
    });
    EXPECT_EQ(factory.RunMessageBoxSafeByDefault("Draft.ovx was changed", "", 1, kCautionDialogType,
                                                 nullptr, "Replace", ""),
              OVDialogFactory::kCancelAnswer);
    EXPECT_EQ(defaultButton, QStringLiteral("Cancel"));
    EXPECT_EQ(escapeButton, QStringLiteral("Cancel"));
    // Other questions keep their first button as the default.
    EXPECT_EQ(factory.RunMessageBox("Revert?", "", 1, kCautionDialogType, nullptr, "Revert", ""),
              OVDialogFactory::kOKAnswer);
    EXPECT_EQ(defaultButton, QStringLiteral("Revert"));
    OMDialogFactory::SetMessageBoxPresenterForTests({});
}
