/*
 * Checks the message boxes of OMDialogFactory in two ways. The first fixture installs a static
 * presenter that stands in for the modal run: it describes the box into a plain record and returns
 * the button to count as pressed, or null for a box closed without one. The tests then compare
 * that record and the number the factory answered. The second fixture installs no presenter, so
 * real boxes run modally and are ended by a click or key scheduled before the call.
 */
#include "OMDialogFactory.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using ::testing::UnorderedElementsAreArray;

// What a message box showed when it came up.
struct OMSeenBox
{
    // Set only by DescribeMessageBox, so false means that no box has reached the presenter yet,
    // which empty texts alone could not tell.
    bool shown = false;
    bool wasCurrentAlert = false;
    bool modal = false;
    QString title;
    QString text;
    QString informative;
    Qt::TextFormat textFormat = Qt::AutoText;
    Qt::TextFormat informativeFormat = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    std::vector<QString> buttons;
    QString defaultButton;
    QString escapeButton;
};

// Compares the whole title as shown, so a leftover '&' would prevent a match. Returns null when
// nothing matches, which the tests also use on purpose to close a box without a button.
QAbstractButton* FindMessageBoxButton(const QMessageBox& box, const QString& text)
{
    for (QAbstractButton* button : box.buttons())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Copies everything out while the box is up, so that the tests need not touch the box after the
// run. The factory is passed in because its current alert must be compared with this very box at
// this moment.
OMSeenBox DescribeMessageBox(QMessageBox& box, const OMDialogFactory& factory)
{
    OMSeenBox seen;
    seen.shown = true;
    seen.wasCurrentAlert = factory.GetCurrentAlert() == &box;
    seen.modal = box.windowModality() == Qt::ApplicationModal;
    seen.title = box.windowTitle();
    seen.text = box.text();
    seen.informative = box.informativeText();
    seen.textFormat = box.textFormat();
    // QMessageBox has no getter for the format of its informative text, so it is read from Qt's
    // internal label. Qt makes that label only for a non-empty informative text; without it the
    // field stays at Qt::AutoText.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        seen.informativeFormat = label->textFormat();
    seen.icon = box.icon();
    for (QAbstractButton* button : box.buttons())
        seen.buttons.push_back(button->text());
    // Both the default and the escape button may be null; the title then stays empty, which is how
    // the tests recognise a box without one.
    if (box.defaultButton())
        seen.defaultButton = box.defaultButton()->text();
    if (box.escapeButton())
        seen.escapeButton = box.escapeButton()->text();
    return seen;
}

class OMDialogFactoryMessageBoxTest : public ::testing::Test
{
protected:
    ~OMDialogFactoryMessageBoxTest() override
    {
        // The presenter is static and captures this fixture, so it must be gone before the fixture
        // is.
        OMDialogFactory::SetMessageBoxPresenterForTests({});
    }

    // Every box that comes up is described into mSeen and answered with the
    // button titled press (none when it has no such button).
    void PressWhenShown(const QString& press)
    {
        // The title is captured by value because the presenter is called after this function has
        // returned.
        OMDialogFactory::SetMessageBoxPresenterForTests([this, press](QMessageBox& box) {
            mSeen = DescribeMessageBox(box, mFactory);
            return FindMessageBoxButton(box, press);
        });
    }

    OMDialogFactory mFactory;
    OMSeenBox mSeen;
};

// One call of RunMessageBox and what it should show. An empty title asks for the set's standard
// one, except that an empty second title in set 0 leaves the second button out.
struct OMButtonSetCase
{
    int buttonSet;
    std::string firstTitle;
    std::string secondTitle;
    std::vector<QString> buttons; // the first one is the default, the last the escape
    std::vector<std::pair<QString, int>> answers;
};

TEST_F(OMDialogFactoryMessageBoxTest, ButtonSetsShowTheirTitlesAndAnswerPerButton)
{
    // An answer belongs to a button's meaning, not to its place: the last button of set 3 answers
    // 1, as the second of set 1 does, while "No" answers 3 in both set 2 and set 3. Renaming a
    // button leaves its number alone, so "Replace" in set 3 still answers 2.
    const std::vector<OMButtonSetCase> cases = {
        {0, "", "", {"OK"}, {{"OK", 0}}},
        {0, "", "Discard", {"OK", "Discard"}, {{"OK", 0}, {"Discard", 1}}},
        {0, "Continue", "", {"Continue"}, {{"Continue", 0}}},
        {1, "", "", {"OK", "Cancel"}, {{"OK", 0}, {"Cancel", 1}}},
        {1, "Revert", "", {"Revert", "Cancel"}, {{"Revert", 0}, {"Cancel", 1}}},
        {2, "", "", {"Yes", "No"}, {{"Yes", 2}, {"No", 3}}},
        {2, "Save", "Don't Save", {"Save", "Don't Save"}, {{"Save", 2}, {"Don't Save", 3}}},
        {3, "", "", {"Yes", "No", "Cancel"}, {{"Yes", 2}, {"No", 3}, {"Cancel", 1}}},
        // The middle "No" keeps its title whatever the caller passes.
        {3, "Replace", "Stop", {"Replace", "No", "Stop"}, {{"Replace", 2}, {"No", 3}, {"Stop", 1}}},
    };
    for (const OMButtonSetCase& c : cases) {
        // A box ends with its first answer, so each button needs a box of its own.
        for (const auto& [press, answer] : c.answers) {
            SCOPED_TRACE(testing::Message()
                         << "set " << c.buttonSet << " first '" << c.firstTitle << "' second '"
                         << c.secondTitle << "' pressing " << press.toStdString());
            PressWhenShown(press);
            EXPECT_EQ(mFactory.RunMessageBox("Message", "", c.buttonSet, kNoteDialogType, nullptr,
                                             c.firstTitle, c.secondTitle),
                      answer);
            ASSERT_TRUE(mSeen.shown);
            // QMessageBox need not list its buttons in the order they were added, so only the
            // titles are compared here; the next two checks tie the first to the default and the
            // last to Escape. A lone "OK" has to be both.
            EXPECT_THAT(mSeen.buttons, UnorderedElementsAreArray(c.buttons));
            EXPECT_EQ(mSeen.defaultButton, c.buttons.front());
            EXPECT_EQ(mSeen.escapeButton, c.buttons.back());
        }
    }
}

// Without a title of its own a box would be titled with the executable's
// name by the window system.
TEST_F(OMDialogFactoryMessageBoxTest, EveryBoxIsTitledWithTheProgramsName)
{
    // The third run passes "Saving" as its title, and the window must still carry the program's
    // name.
    const std::vector<std::pair<const char*, std::function<void(OMDialogFactory&)>>> runs = {
        {"message box",
         [](OMDialogFactory& f) {
             f.RunMessageBox("Message", "", 0, kNoteDialogType, nullptr, "", "");
         }},
        {"question",
         [](OMDialogFactory& f) { f.RunMessageBoxEx("", "Save?", "", "Save", "", "Cancel"); }},
        {"question with a title of its own",
         [](OMDialogFactory& f) { f.RunMessageBoxEx("Saving", "Save?", "", "", "", ""); }},
    };
    for (const auto& [label, run] : runs) {
        SCOPED_TRACE(label);
        // No button has an empty title, so the box closes unanswered; only its description matters
        // here.
        PressWhenShown({});
        run(mFactory);
        ASSERT_TRUE(mSeen.shown);
        EXPECT_EQ(mSeen.title, QStringLiteral("Orvane"));
    }
}

TEST_F(OMDialogFactoryMessageBoxTest, BoxClosedWithoutAButtonAnswersOther)
{
    // The escape buttons of sets 0 to 3 answer 0, 1, 3 and 1, so a single constant for all four
    // shows that closing without a button is not taken for pressing Escape.
    for (int buttonSet = 0; buttonSet <= 3; ++buttonSet) {
        SCOPED_TRACE(buttonSet);
        PressWhenShown({});
        EXPECT_EQ(
            mFactory.RunMessageBox("Message", "", buttonSet, kNoteDialogType, nullptr, "", ""),
            OVDialogFactory::kOtherAnswer);
    }
}

TEST_F(OMDialogFactoryMessageBoxTest, OnlyTheStopTypeItselfShowsTheCriticalIcon)
{
    // Has the same kind as the stop type but an implementation object of its own. It must get the
    // warning icon while a plain copy of kStopDialogType gets the critical one, so the kind alone
    // does not decide.
    const OVDialogType lookalikeStop(new OVDialogTypeImp(kStopDialogType.GetKind()));
    const OVDialogType copyOfStop = kStopDialogType;
    const struct
    {
        const char* name;
        // The temporary OVDialogType() in the last row stays alive as long as the array, because
        // brace initialisation of an aggregate extends the life of what its reference members bind
        // to.
        const OVDialogType& type;
        QMessageBox::Icon icon;
    } cases[] = {
        {"stop", kStopDialogType, QMessageBox::Critical},
        {"copy of stop", copyOfStop, QMessageBox::Critical},
        {"note", kNoteDialogType, QMessageBox::Warning},
        {"caution", kCautionDialogType, QMessageBox::Warning},
        {"question", kQuestionDialogType, QMessageBox::Warning},
        {"stop kind made apart", lookalikeStop, QMessageBox::Warning},
        {"no type", OVDialogType(), QMessageBox::Warning},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PressWhenShown("OK");
        mFactory.RunMessageBox("Message", "", 0, c.type, nullptr, "", "");
        EXPECT_EQ(mSeen.icon, c.icon);
    }
}

TEST_F(OMDialogFactoryMessageBoxTest, TextsAreShownAsTheyStand)
{
    PressWhenShown("OK");
    // Under Qt::AutoText the <b> tags would make the message rich text and vanish from view, so
    // both formats must be plain. The ampersands must survive too, unlike in the informative text
    // of RunMessageBoxEx.
    mFactory.RunMessageBox("Save <b>A & B</b>?", "Costs 5 < 6 & more", 0, kNoteDialogType, nullptr,
                           "", "");
    EXPECT_EQ(mSeen.text, QStringLiteral("Save <b>A & B</b>?"));
    EXPECT_EQ(mSeen.informative, QStringLiteral("Costs 5 < 6 & more"));
    EXPECT_EQ(mSeen.textFormat, Qt::PlainText);
    EXPECT_EQ(mSeen.informativeFormat, Qt::PlainText);

    PressWhenShown("OK");
    mFactory.RunMessageBox("Only a message", "", 0, kNoteDialogType, nullptr, "", "");
    EXPECT_TRUE(mSeen.informative.isEmpty());
}

TEST_F(OMDialogFactoryMessageBoxTest, TextsCrossToQtAsMacRoman)
{
    // The presenter looks for the button by its Qt title, capital E acute followed by "tat". Were
    // the bytes converted wrongly, no button would match and the answer would not be kOKAnswer. In
    // the literal below, the escape ends before 't' only because 't' is not a hex digit.
    PressWhenShown(QString(QChar(0x00C9)) + QStringLiteral("tat"));
    // 0x83 is E acute in Mac OS Roman.
    EXPECT_EQ(mFactory.RunMessageBox("Caf\x8e", "", 0, kNoteDialogType, nullptr, "\x83tat", ""),
              OVDialogFactory::kOKAnswer);
    // Byte 0x8E is small e acute in Mac OS Roman, U+00E9; read as Latin-1 it would be a control
    // character.
    EXPECT_EQ(mSeen.text, QString(QStringLiteral("Caf")) + QChar(0x00E9));
}

TEST_F(OMDialogFactoryMessageBoxTest, BoxIsTheCurrentAlertOnlyWhileItRuns)
{
    EXPECT_EQ(mFactory.GetCurrentAlert(), nullptr);
    PressWhenShown("OK");
    mFactory.RunMessageBox("Message", "", 0, kNoteDialogType, nullptr, "", "");
    // Recorded inside the presenter, that is, during the run; the checks around it cover the time
    // before and after.
    EXPECT_TRUE(mSeen.wasCurrentAlert);
    EXPECT_TRUE(mSeen.modal);
    EXPECT_EQ(mFactory.GetCurrentAlert(), nullptr);

    PressWhenShown("OK");
    mFactory.RunMessageBoxEx("Title", "Message", "", "", "", "");
    EXPECT_TRUE(mSeen.wasCurrentAlert);
    EXPECT_TRUE(mSeen.modal);
    EXPECT_EQ(mFactory.GetCurrentAlert(), nullptr);
}

TEST_F(OMDialogFactoryMessageBoxTest, InstalledFactoryAnswersTheStaticCalls)
{
    auto* factory = new OMDialogFactory;
    OVDialogFactory::SetInstance(factory);
    // The static calls go to the installed instance, not to mFactory, so the box has to be
    // described against that one. PressWhenShown would compare it with the wrong factory's current
    // alert.
    OMDialogFactory::SetMessageBoxPresenterForTests([&](QMessageBox& box) {
        mSeen = DescribeMessageBox(box, *factory);
        return FindMessageBoxButton(box, "No");
    });
    EXPECT_EQ(OVDialogFactory::ShowMessageBox("Delete it?", "", 2, kStopDialogType),
              OVDialogFactory::kNoAnswer);
    EXPECT_EQ(mSeen.icon, QMessageBox::Critical);
    EXPECT_EQ(mSeen.text, QStringLiteral("Delete it?"));

    // The same presenter is still installed and presses "No" again. Here that title sits in the
    // alternate slot, so the answer follows the numbering of the extended box.
    EXPECT_EQ(OVDialogFactory::ShowMessageBoxEx("Title", "Keep it?", "", "Yes", "No", ""),
              OVDialogFactory::kExAlternateButtonAnswer);
    // The instance is global, so it is taken down before another test can find it.
    OVDialogFactory::DeleteInstance();
}

// One call of RunMessageBoxEx and what it should show. The titles go in with their '&' marks,
// while the expected buttons and the titles to press are without them.
struct OMExCase
{
    std::string defaultTitle;
    std::string alternateTitle;
    std::string otherTitle;
    std::vector<QString> buttons; // the first one is the default
    QString escape;               // the button Escape presses, if any
    std::vector<std::pair<QString, int>> answers;
};

TEST_F(OMDialogFactoryMessageBoxTest, ExtendedBoxShowsItsButtonsWithoutAmpersands)
{
    // Answers follow the slot: default 1, alternate 2, other 3, and 0 for no button. With the
    // alternate left empty, "Skip" is the second button shown yet still answers 3. An empty
    // default becomes "OK"; an empty alternate or other gets no button. Escape has a button when
    // "OK" stands alone or "Cancel" is present, but not for "OK" with "Keep".
    const std::vector<OMExCase> cases = {
        {"", "", "", {"OK"}, "OK", {{"OK", 1}, {"", 0}}},
        {"&Save",
         "&Cancel",
         "&Don't Save",
         {"Save", "Cancel", "Don't Save"},
         "Cancel",
         {{"Save", 1}, {"Cancel", 2}, {"Don't Save", 3}, {"", 0}}},
        {"Re&place", "", "&Skip", {"Replace", "Skip"}, "", {{"Replace", 1}, {"Skip", 3}}},
        {"", "Keep", "", {"OK", "Keep"}, "", {{"OK", 1}, {"Keep", 2}}},
    };
    for (const OMExCase& c : cases) {
        for (const auto& [press, answer] : c.answers) {
            SCOPED_TRACE(testing::Message() << "default '" << c.defaultTitle << "' alternate '"
                                            << c.alternateTitle << "' other '" << c.otherTitle
                                            << "' pressing '" << press.toStdString() << "'");
            PressWhenShown(press);
            EXPECT_EQ(mFactory.RunMessageBoxEx("Title", "Message", "", c.defaultTitle,
                                               c.alternateTitle, c.otherTitle),
                      answer);
            ASSERT_TRUE(mSeen.shown);
            EXPECT_THAT(mSeen.buttons, UnorderedElementsAreArray(c.buttons));
            EXPECT_EQ(mSeen.defaultButton, c.buttons.front());
            if (!c.escape.isEmpty())
                EXPECT_EQ(mSeen.escapeButton, c.escape);
            else
                EXPECT_TRUE(mSeen.escapeButton.isEmpty());
            // The extended call takes no dialog type, so its icon is the same for each case.
            EXPECT_EQ(mSeen.icon, QMessageBox::Warning);
        }
    }
}

TEST_F(OMDialogFactoryMessageBoxTest, ExtendedBoxStripsTheInformativeTextButNotTheMessage)
{
    PressWhenShown("OK");
    // Every '&' is dropped, doubled ones included, rather than "&&" becoming one '&'. The spaces
    // on both sides of "&&" stay, which is why the expected text has two in a row.
    mFactory.RunMessageBoxEx("Title", "Smith & Jones", "Save && close &now", "", "", "");
    EXPECT_EQ(mSeen.text, QStringLiteral("Smith & Jones"));
    EXPECT_EQ(mSeen.informative, QStringLiteral("Save  close now"));

    PressWhenShown("OK");
    mFactory.RunMessageBoxEx("Title", "Smith & Jones", "", "", "", "");
    EXPECT_TRUE(mSeen.informative.isEmpty());

    // A text of nothing but '&' shows no informative text either.
    PressWhenShown("OK");
    mFactory.RunMessageBoxEx("Title", "Smith & Jones", "&&", "", "", "");
    EXPECT_TRUE(mSeen.informative.isEmpty());
}

// The boxes really run modally: the user's click or key ends the run.
class OMDialogFactoryModalRunTest : public ::testing::Test
{
protected:
    // Once the box is up, hands it to act.
    static void WhenShown(std::function<void(QMessageBox&)> act)
    {
        // A zero timer fires once an event loop runs, and the next one to run is the box's own.
        // WhenShown must therefore be called before the box is opened, since that call blocks. The
        // action is copied into the timer because this function returns first.
        QTimer::singleShot(0, [act] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                act(*box);
        });
    }

    static void PressKey(QMessageBox& box, int key)
    {
        // The key goes straight to the box, whose key handling turns Return into its default
        // button and Escape into its escape button. sendEvent delivers at once, so the event can
        // live on the stack.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&box, &press);
    }

    OMDialogFactory mFactory;
};

TEST_F(OMDialogFactoryModalRunTest, ClickOnAButtonEndsTheRun)
{
    bool wasCurrent = false;
    WhenShown([&](QMessageBox& box) {
        // Read before the click, because the click ends the run and the factory then drops its
        // current alert.
        wasCurrent = mFactory.GetCurrentAlert() == &box;
        FindMessageBoxButton(box, "No")->click();
    });
    EXPECT_EQ(mFactory.RunMessageBox("Question", "", 3, kQuestionDialogType, nullptr, "", ""),
              OVDialogFactory::kNoAnswer);
    EXPECT_TRUE(wasCurrent);
    EXPECT_EQ(mFactory.GetCurrentAlert(), nullptr);
}

TEST_F(OMDialogFactoryModalRunTest, ReturnPressesTheFirstButtonAndEscapeTheLast)
{
    WhenShown([](QMessageBox& box) { PressKey(box, Qt::Key_Return); });
    EXPECT_EQ(mFactory.RunMessageBox("Question", "", 3, kQuestionDialogType, nullptr, "", ""),
              OVDialogFactory::kYesAnswer);

    WhenShown([](QMessageBox& box) { PressKey(box, Qt::Key_Escape); });
    EXPECT_EQ(mFactory.RunMessageBox("Question", "", 3, kQuestionDialogType, nullptr, "", ""),
              OVDialogFactory::kCancelAnswer);

    // "Cancel" is passed second and "Don't Save" last, so Escape follows the cancel button here
    // and not the order of the titles.
    WhenShown([](QMessageBox& box) { PressKey(box, Qt::Key_Escape); });
    EXPECT_EQ(mFactory.RunMessageBoxEx("Title", "Close?", "", "Save", "Cancel", "Don't Save"),
              OVDialogFactory::kExAlternateButtonAnswer);
}

} // namespace
