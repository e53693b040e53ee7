/*
 * Types and clicks through the comment sheet and checks what its delegate receives and that
 * everything is freed when the sheet closes. Two delegates are nested: the desktop one names the
 * parent window and holds the inner one, which supplies the titles and takes the texts. Both
 * report their destruction to a SheetLog that the test owns and that has to outlive them. The last
 * test covers the sheet a factory makes and the state of the save commands' menu item.
 */
#include "OMSaveWithCommentDlg.h"
#include "CorlanDesktopTest.h"
#include "OMCorlanSaveWithCommentDialogFactory.h"
#include "OMMenuCommandUIObject.h"
#include "OMSaveCommandWithCommentDlgDelegate.h"
#include "OVCommandUIObject.h"
#include "OVCorlanSaveAsCommand.h"
#include "OVCorlanSaveCommand.h"
#include "OVSaveWithCommentDlgDelegate.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// What the sheet's action was given, and whether the delegates went.
struct SheetLog
{
    // Comment and draft name joined by a bar, one entry per save. Saving two empty fields gives
    // "|", which differs from no save at all.
    std::vector<std::string> mSaved;
    // Reaches 2 for each sheet, one for the inner delegate and one for the desktop delegate.
    int mDelegatesGone = 0;
};

class LoggingDelegate : public OVSaveWithCommentDlgDelegate
{
public:
    explicit LoggingDelegate(SheetLog& log) : mLog(log) {}
    ~LoggingDelegate() override { ++mLog.mDelegatesGone; }
    void OnSave(const std::string& comment, const std::string& draftName) override
    {
        mLog.mSaved.push_back(comment + "|" + draftName);
    }
    std::string GetTitle() const override { return "Edit Draft and Comment"; }
    std::string GetDefaultButtonTitle() const override { return "OK"; }

private:
    SheetLog& mLog;
};

class LoggingDesktopDelegate : public OMSaveCommandWithCommentDlgDelegate
{
public:
    LoggingDesktopDelegate(SheetLog& log, QWidget* parent)
        : mDelegate(std::make_shared<LoggingDelegate>(log)), mLog(log), mParent(parent)
    {}
    ~LoggingDesktopDelegate() override { ++mLog.mDelegatesGone; }
    QWidget* GetParentWindow() const override { return mParent; }
    // The pointer is borrowed and stays valid only as long as this delegate holds the inner one.
    OVSaveWithCommentDlgDelegate* GetDelegate() const override { return mDelegate.get(); }

private:
    std::shared_ptr<LoggingDelegate> mDelegate;
    SheetLog& mLog;
    // Not owned; the test keeps the window.
    QWidget* mParent;
};

template <class Widget> Widget* SheetChild(QWidget* sheet, const char* name)
{
    // A null sheet gives a null child, so the lookup itself never dereferences it.
    return sheet ? sheet->findChild<Widget*>(name) : nullptr;
}

} // namespace

using OMSaveWithCommentDlgTest = CorlanDesktopTest;

TEST_F(OMSaveWithCommentDlgTest, TheDefaultButtonPassesWhatWasTypedAndCancelNothing)
{
    struct Case
    {
        const char* label;
        const char* comment;
        const char* draftName;
        bool save;
        std::vector<std::string> saved;
    };
    const Case cases[] = {
        {"both typed", "Tightened act two.", "Blue", true, {"Tightened act two.|Blue"}},
        {"empty fields", "", "", true, {"|"}},
        {"several lines", "One.\nTwo.\nThree.", "Pink", true, {"One.\nTwo.\nThree.|Pink"}},
        {"cancelled", "Not sent.", "Gone", false, {}},
    };
    for (const Case& c : cases) {
        QWidget documentWindow;
        documentWindow.show();
        SheetLog log;
        // Not deleted by the test: the sheet frees itself once a button is clicked, so neither it
        // nor its window may be touched after the click.
        auto* sheet = new OMSaveWithCommentDlg(
            std::make_shared<LoggingDesktopDelegate>(log, &documentWindow));
        QDialog* window = sheet->GetWindow();
        sheet->Run();
        EXPECT_TRUE(window->isVisible()) << c.label;
        EXPECT_EQ(window->parentWidget(), &documentWindow) << c.label << ": hangs on the window";
        EXPECT_EQ(window->windowModality(), Qt::WindowModal) << c.label;
        EXPECT_EQ(sheet->GetTitle(), "Edit Draft and Comment") << c.label;
        EXPECT_EQ(SheetChild<QPushButton>(window, "defaultButton")->text(), "OK") << c.label;
        // Line by line: a line break is a Return in the field.
        auto* comment = SheetChild<QPlainTextEdit>(window, "commentField");
        // "One.\nTwo.\nThree." becomes three typed runs with two Return presses between them. The
        // last run has length -1, which makes fromUtf8 read up to the terminator, and an empty
        // comment types nothing.
        for (const char* line = c.comment; *line;) {
            const char* end = std::strchr(line, '\n');
            QTest::keyClicks(comment, QString::fromUtf8(line, end ? end - line : -1));
            if (!end)
                break;
            QTest::keyClick(comment, Qt::Key_Return);
            line = end + 1;
        }
        QTest::keyClicks(SheetChild<QLineEdit>(window, "draftNameField"), c.draftName);
        QTest::mouseClick(
            SheetChild<QPushButton>(window, c.save ? "defaultButton" : "cancelButton"),
            Qt::LeftButton);
        EXPECT_EQ(log.mSaved, c.saved) << c.label;
        // Checked before the event loop gets another turn, so the delegates must already be gone
        // when the click returns.
        EXPECT_EQ(log.mDelegatesGone, 2) << c.label << ": the sheet went with both delegates";
        // Lets pending events run before the document window goes out of scope.
        QTest::qWait(1);
    }
}

TEST_F(OMSaveWithCommentDlgTest, SaveWithCommentOfAProjectIsTitledAndEnabledByTheState)
{
    const std::unique_ptr<OVCorlanSaveWithCommentDialogFactory> factory(
        new OMCorlanSaveWithCommentDialogFactory);
    auto* sheet = static_cast<OMSaveWithCommentDlg*>(factory->CreateSaveDialog(nullptr));
    // The texts are set before Run and read back after it, so running the sheet must not reset
    // them.
    sheet->SetComment("Filled before it runs.");
    sheet->SetDraftName("Blue");
    sheet->Run();
    EXPECT_EQ(sheet->GetTitle(), "Save with Comment");
    EXPECT_EQ(SheetChild<QPushButton>(sheet->GetWindow(), "defaultButton")->text(), "Save");
    EXPECT_EQ(sheet->GetComment(), "Filled before it runs.");
    EXPECT_EQ(sheet->GetDraftName(), "Blue");
    QTest::mouseClick(SheetChild<QPushButton>(sheet->GetWindow(), "cancelButton"), Qt::LeftButton);

    QAction item;
    // Asks a command for its menu state. The text lands in the shared item and the enabled state
    // in a flag that starts as false, so a true result can only come from the command.
    auto update = [&item](OVCommandImp&& command) {
        bool enabled = false;
        OVCommandUIObject state(new OMMenuCommandUIObject(&item, &enabled));
        EXPECT_TRUE(command.UpdateUI(state));
        return enabled;
    };
    EXPECT_FALSE(update(OVCorlanSaveAsCommand(nullptr))) << "signed out";
    EXPECT_EQ(item.text(), "Save with Comment...");
    // The order matters: the same command is first asked while signed out, and only the
    // credentials change before it is asked again.
    OVCorlanMgr::Get().SetCredentials("ann", "pw");
    EXPECT_TRUE(update(OVCorlanSaveAsCommand(nullptr)));
    // Being signed in is not enough for this command; with no document it stays disabled.
    EXPECT_FALSE(update(OVCorlanSaveCommand(nullptr))) << "nothing to save";
    EXPECT_EQ(item.text(), "Save to Orvane Connect");
}
