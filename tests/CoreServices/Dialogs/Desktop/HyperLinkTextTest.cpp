/*
 * Tests a label that shows its text as a link and a variant of it that borrows the keyboard focus
 * while the pointer is over it. Opening a link goes through the process-wide launcher, which the
 * fixture replaces with one that only records, so no browser starts. Mouse clicks and enter and
 * leave events are sent straight to the widgets, and the tests then look at the recorded
 * addresses, the action's run count or the window's focus widget.
 */
#include "HyperLinkText.h"

#include "HyperLinkTextField.h"
#include "OVApplicationLauncher.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QTest>
#include <QTextDocument>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Notes each request in a list owned by the fixture. Files get a prefix so that they cannot be
// mistaken for addresses.
class RecordingLauncher : public OVApplicationLauncher
{
public:
    explicit RecordingLauncher(std::vector<std::string>& opened) : mOpened(opened) {}
    void OpenURL(const std::string& url) override { mOpened.push_back(url); }
    void OpenFile(const std::string& path) override { mOpened.push_back("file " + path); }

private:
    std::vector<std::string>& mOpened;
};

class HyperLinkTextTest : public ::testing::Test
{
protected:
    HyperLinkTextTest() { OVApplicationLauncher::SetInstance(new RecordingLauncher(mOpened)); }
    // The launcher holds a reference to mOpened. It is deleted in the destructor's body, before
    // the members go, so the reference stays valid for as long as the launcher exists.
    ~HyperLinkTextTest() override { OVApplicationLauncher::DeleteInstance(); }

    std::vector<std::string> mOpened;
};

// What the label's rich text shows to the reader.
QString ShownText(const HyperLinkText& label)
{
    // Parsing the markup shows whether the special characters were escaped: an unescaped "<more>"
    // would be taken as a tag and vanish from the text.
    QTextDocument document;
    document.setHtml(label.text());
    return document.toPlainText();
}

TEST_F(HyperLinkTextTest, ShowsTheWholeTextAsALinkToTheURL)
{
    HyperLinkText label;
    // The text comes in as Mac OS Roman, where 0x8E is e-acute. In the markup the address has its
    // "&" escaped, while the tool tip and GetURL give it unchanged.
    label.SetupWithTextForTargetUrl("Caf\x8E & <more>", "https://example.com/a?b=1&c=2");

    EXPECT_EQ(ShownText(label), QString::fromUtf8("Caf\u00E9 & <more>"));
    EXPECT_TRUE(
        label.text().contains(QStringLiteral("href=\"https://example.com/a?b=1&amp;c=2\"")));
    EXPECT_TRUE(label.text().contains(QStringLiteral("underline")));
    EXPECT_TRUE(label.text().contains(QStringLiteral("#0000ff")));
    EXPECT_EQ(label.toolTip(), QStringLiteral("https://example.com/a?b=1&c=2"));
    EXPECT_EQ(label.font().pointSize(), 13);
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
    // If Qt opened links itself, they would bypass the launcher.
    EXPECT_FALSE(label.openExternalLinks());
    EXPECT_EQ(label.GetURL(), "https://example.com/a?b=1&c=2");
}

TEST_F(HyperLinkTextTest, ActivatingTheLinkOpensTheURL)
{
    HyperLinkText label;
    label.SetupWithTextForTargetUrl("Help", "https://example.com/help");
    emit label.linkActivated(QStringLiteral("https://example.com/help"));
    EXPECT_EQ(mOpened, (std::vector<std::string>{"https://example.com/help"}));

    // With no launcher installed, activating the link has to do nothing. The fixture's destructor
    // calls DeleteInstance once more after this.
    OVApplicationLauncher::DeleteInstance();
    emit label.linkActivated(QStringLiteral("https://example.com/help")); // nobody to open it
}

TEST_F(HyperLinkTextTest, AClickRunsTheActionWhenThereIsOne)
{
    HyperLinkText label;
    label.SetupWithTextForTargetUrl("Help", "https://example.com/help");
    label.resize(100, 30);
    // No action is set yet, so this click only has to pass without harm. The same click after
    // SetAction must run the action once.
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(90, 25));

    int runs = 0;
    label.SetAction([&runs] { ++runs; });
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(90, 25));
    EXPECT_EQ(runs, 1);
}

void Enter(QWidget& widget)
{
    // sendEvent delivers at once, so the effects can be checked as soon as this returns, and the
    // real pointer does not matter.
    QEnterEvent event(QPointF(5, 5), QPointF(5, 5), widget.mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(&widget, &event);
}

void Leave(QWidget& widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(&widget, &event);
}

TEST_F(HyperLinkTextTest, HoveringALinkFieldLendsItTheFocusAndSelection)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit;
    auto* link = new HyperLinkTextField;
    layout->addWidget(field);
    layout->addWidget(link);
    link->SetupWithTextForTargetUrl("More templates", "https://example.com/templates");
    int runs = 0;
    link->SetAction([&runs] { ++runs; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The window's focus widget is the one that gets the keys once the
    // window is active (a bare X server never activates it).
    field->setFocus();
    ASSERT_EQ(window.focusWidget(), field);

    // Both flags are checked at each stage: selection comes and goes with the pointer, while the
    // link must stay clickable throughout.
    const auto selectable = [link] {
        return link->textInteractionFlags().testFlag(Qt::TextSelectableByMouse);
    };
    const auto linksLive = [link] {
        return link->textInteractionFlags().testFlag(Qt::LinksAccessibleByMouse);
    };
    EXPECT_FALSE(selectable());
    EXPECT_TRUE(linksLive());

    Enter(*link);
    EXPECT_EQ(window.focusWidget(), link);
    EXPECT_TRUE(selectable());
    EXPECT_TRUE(linksLive());
    EXPECT_EQ(runs, 0) << "passing over the label is not a click";

    Leave(*link);
    EXPECT_EQ(window.focusWidget(), field) << "the field gets its keys again";
    EXPECT_FALSE(selectable());
    EXPECT_TRUE(linksLive());

    // With nothing focused before, leaving leaves nothing focused.
    field->clearFocus();
    // The label takes the focus from no one here, so on leaving it has nothing to give back and
    // must still let go of it.
    Enter(*link);
    Leave(*link);
    EXPECT_EQ(window.focusWidget(), nullptr);

    // The user clicked into the field while over the label: the field keeps it.
    Enter(*link);
    // Nothing had the focus when the pointer entered, so restoring that state blindly would take
    // it from the field. Leaving may hand the focus back only while the label still has it.
    field->setFocus();
    Leave(*link);
    EXPECT_EQ(window.focusWidget(), field);
}

} // namespace
