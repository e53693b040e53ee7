/*
 * Drives the Spelling window through its widgets and checks what it shows and what it does to the
 * script, the engine's options and the user dictionary file. Each test opens the window over a
 * fresh text with OpenOver, with or without a walk under way, then finds the widgets by object
 * name and clicks or types as a user would. The scratch engine, dictionary and front text come
 * from the walk fixture. The window is a single shared instance, so TearDown destroys it before
 * the rest is taken down.
 */
#include "FileTestSupport.h"
#include "OMSpellCheckDialog.h"
#include "OMSpellingController.h"
#include "OVGlossaUserDictionary.h"
#include "OVOrvaneStrings.h"
#include "OVSPAutoSpellChecker.h"
#include "OVString.h"
#include "SpellCheckWalkTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <set>

// Counts the option changes the window posts.
class SpellingWindowOptionsRecorder : public OVObserver
{
public:
    SpellingWindowOptionsRecorder()
    {
        // Counting starts here, so a recorder made right before an action counts that action's
        // notifications and no earlier ones.
        OVNotificationCenter::Instance()->AddObserver(
            this, OVSpellCheckEngineImp::kOptionsChangedNotification);
    }
    ~SpellingWindowOptionsRecorder() override
    {
        if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
            centre->RemoveObserver(this, "");
    }
    void Notify(const OVNotification&) override { ++mPosted; }
    int mPosted = 0;
};

// The application's Spelling window over a real script window and the real
// engine, driven through its widgets.
class SpellingWindowTest : public SpellCheckWalkTest
{
protected:
    void TearDown() override
    {
        // Must come before the base TearDown, which deletes the display manager and the engine the
        // window uses.
        OMSpellCheckDialog::DestroyInstance();
        SpellCheckWalkTest::TearDown();
    }

    OMSpellingController& Window() const
    {
        return *OMSpellCheckDialog::GetInstance().GetController();
    }
    template <typename Widget> Widget& Part(const char* name) const
    {
        // Looks for both the class and the object name, so renaming a widget in the window breaks
        // the tests that ask for it.
        auto* widget = Window().findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return *widget;
    }
    QString Shown(const char* name) const { return Part<QLineEdit>(name).text(); }
    static QString MainText(const OVStringResourceID& id)
    {
        // Expected labels are read from the same string resources as the window's own, so a change
        // of wording does not break the tests.
        return QString::fromStdString(OVString(id).mString);
    }
    std::vector<std::string> ListedWords(const char* name) const
    {
        std::vector<std::string> words;
        auto& list = Part<QListWidget>(name);
        for (int row = 0; row < list.count(); ++row)
            words.push_back(list.item(row)->text().toStdString());
        return words;
    }
    OVGlossaUserDictionary& UserDictionary() const
    {
        // The engine returns the general dictionary type, while the tests also need the list and
        // path of this file-backed one.
        auto* dictionary = dynamic_cast<OVGlossaUserDictionary*>(
            OVSpellCheckEngineImp::Instance()->GetUserDictionary());
        EXPECT_NE(dictionary, nullptr);
        return *dictionary;
    }
    // One Action, the caret at its start, and Tools > Spelling… over it.
    void OpenOver(const std::string& text, bool start = true)
    {
        // Text and caret are set before the window is shown, because a walk started by the window
        // begins at the selection.
        Build({{OVElement::kActionType, text}});
        Select(0, 0);
        // With start false the window opens idle, its button reading "Start"; with true it goes
        // straight to the first problem.
        OMSpellCheckDialog::ShowSpellingWindow(start);
    }
    void ShowPage(int page) { Part<QTabWidget>("tabView").setCurrentIndex(page); }
};

TEST_F(SpellingWindowTest, EachProblemShowsItsLabelButtonsAndGuesses)
{
    // The third case needs the check for capitals; without it "then" would be no problem at all.
    OVSpellCheckEngineImp::Instance()->SetCheckCap(true);
    struct Case
    {
        const char* text;
        const char* word;
        const OVStringResourceID* label;
        const char* replaceTitle;
        // A repeated word and a missing capital are no unknown words, so there is nothing to add
        // to the user dictionary.
        bool learn;
        // Empty: only that the engine's own suggestions are shown.
        std::vector<std::string> guesses;
    } cases[] = {
        {"A cat sta on the mat.", "sta", &kOrvaneSpellingMisspelledLabelStr, "Replace", true, {}},
        {"I saw the the dog.", "the", &kOrvaneSpellingRepeatedLabelStr, "Delete", false, {}},
        // A missing capital offers one guess: the word capitalised.
        {"Fine. then it ends.",
         "then",
         &kOrvaneSpellingUncapitalizedLabelStr,
         "Replace",
         false,
         {"Then"}},
    };
    for (const Case& c : cases) {
        OpenOver(c.text);
        EXPECT_EQ(Shown("errorWord"), QString::fromLatin1(c.word)) << c.text;
        EXPECT_EQ(Part<QLabel>("problemLabel").text(), MainText(*c.label)) << c.text;
        EXPECT_EQ(Part<QPushButton>("replaceButton").text(), QString::fromLatin1(c.replaceTitle))
            << c.text;
        // The same button starts the walk and ignores a problem; its title follows the state of
        // the walk.
        EXPECT_EQ(Part<QPushButton>("startSkipButton").text(), QStringLiteral("Ignore")) << c.text;
        EXPECT_EQ(Part<QPushButton>("learnButton").isEnabled(), c.learn) << c.text;
        // For a misspelling the expected list is asked of the engine, as it depends on the
        // dictionary. The repeated word expects nothing in particular, so its list is not
        // compared.
        const std::vector<std::string> guesses =
            c.learn ? OVSpellCheckEngineImp::Instance()->GetSuggestions(c.word) : c.guesses;
        if (!guesses.empty()) {
            EXPECT_EQ(ListedWords("guessTable"), guesses) << c.text;
        }
    }
}

// Return presses Replace while a problem shows and Start otherwise.
TEST_F(SpellingWindowTest, ReturnPressesTheButtonTheWalkNeeds)
{
    // Opened without a walk, so the first Return has to start one.
    OpenOver("A cat sta on the mat.", false);
    EXPECT_TRUE(Part<QPushButton>("startSkipButton").isDefault());
    EXPECT_EQ(Part<QLabel>("problemLabel").text(), MainText(kOrvaneSpellingNoProblemLabelStr));
    // Return is pressed in the text field and reaches the window's default button, which is Start
    // at this point.
    QTest::keyClick(&Part<QLineEdit>("changeToField"), Qt::Key_Return);
    EXPECT_EQ(Shown("errorWord"), QStringLiteral("sta"));
    // With a problem showing, the default has moved from one button to the other, so the next
    // Return replaces instead of ignoring.
    EXPECT_TRUE(Part<QPushButton>("replaceButton").isDefault());
    EXPECT_FALSE(Part<QPushButton>("startSkipButton").isDefault());

    auto& changeTo = Part<QLineEdit>("changeToField");
    // The field is emptied first, so that the typed letters do not join what already stands there.
    changeTo.clear();
    QTest::keyClicks(&changeTo, QStringLiteral("sat"));
    QTest::keyClick(&changeTo, Qt::Key_Return);
    EXPECT_EQ(FirstParagraph(), "A cat sat on the mat.");
    // The walk has ended: the window answered the end and closed.
    EXPECT_FALSE(Asked().empty());
    EXPECT_FALSE(Window().isVisible());
}

// Typed text crosses into the script in Mac OS Roman; what it cannot hold
// becomes "?".
TEST_F(SpellingWindowTest, AReplacementTypedOutsideMacRomanArrivesWithQuestionMarks)
{
    OpenOver("A cat sta on the mat.");
    auto& changeTo = Part<QLineEdit>("changeToField");
    changeTo.clear();
    // Each letter travels as the text of its event with no key code, which allows letters that
    // have no key of their own.
    for (const QString& typed : {QStringLiteral("s"), QString::fromUtf8("\xC4\x85"),
                                 QStringLiteral("t"), QString::fromUtf8("\xC3\xA9")})
        QTest::sendKeyEvent(QTest::Click, &changeTo, Qt::Key_unknown, typed, Qt::NoModifier);
    // Four letters typed give four bytes: the second has no place in Mac OS Roman and becomes "?",
    // while the fourth has one and becomes the single byte 8E.
    EXPECT_EQ(Window().GetReplacement(), "s?t\x8E");
    QTest::mouseClick(&Part<QPushButton>("replaceButton"), Qt::LeftButton);
    // A hex escape runs on over every hex digit that follows it; here the blank after 8E ends it.
    EXPECT_EQ(FirstParagraph(), "A cat s?t\x8E on the mat.");
}

// A script's text always ends in its paragraph mark: with nothing else it
// is empty.
TEST_F(SpellingWindowTest, AnEmptyTextOpensTheWindowWithoutAWalk)
{
    OpenOver("");
    ASSERT_EQ(AllText(), "\r");
    EXPECT_TRUE(Window().isVisible());
    // The walk was asked for, but with nothing to check there is not even a final message.
    EXPECT_TRUE(Asked().empty());
    EXPECT_EQ(Part<QPushButton>("startSkipButton").text(), QStringLiteral("Start"));
    EXPECT_TRUE(Part<QPushButton>("startSkipButton").isEnabled());
    EXPECT_EQ(Part<QLabel>("problemLabel").text(), MainText(kOrvaneSpellingNoProblemLabelStr));
}

// Without a front text the window is emptied and disabled, and what is still
// enabled does nothing.
TEST_F(SpellingWindowTest, WithoutAFrontTextTheWindowIsEmptiedAndDisabled)
{
    OpenOver("A cat sta on the mat.");
    ASSERT_EQ(Shown("errorWord"), QStringLiteral("sta"));
    // The cast holds because SetUp installed this display manager. Clearing the pointer stands for
    // closing the last script while the window is open.
    static_cast<SpellWalkDisplayMgr*>(OVDisplayMgr::Instance())->mDisplay = nullptr;
    // The window is already open over "sta"; showing it again is what makes it look for the front
    // text anew.
    OMSpellCheckDialog::ShowSpellingWindow(true);
    EXPECT_TRUE(Window().isVisible());
    EXPECT_TRUE(Shown("errorWord").isEmpty());
    EXPECT_TRUE(Shown("changeToField").isEmpty());
    EXPECT_TRUE(ListedWords("guessTable").empty());
    for (const char* name : {"startSkipButton", "learnButton"})
        EXPECT_FALSE(Part<QPushButton>(name).isEnabled()) << name;
    EXPECT_FALSE(Part<QLineEdit>("changeToField").isEnabled());
    EXPECT_FALSE(Part<QListWidget>("guessTable").isEnabled());
    // These three may be enabled or not. Those that are get clicked, to show that they change
    // nothing without a front text.
    for (const char* name : {"skipAllButton", "replaceButton", "replaceAllButton"}) {
        if (Part<QPushButton>(name).isEnabled())
            QTest::mouseClick(&Part<QPushButton>(name), Qt::LeftButton);
    }
    // The fixture reads the script directly and not through the display manager, so it can still
    // see the text.
    EXPECT_EQ(FirstParagraph(), "A cat sta on the mat.");
}

TEST_F(SpellingWindowTest, EachOptionBoxStoresItsOptionAndTellsTheCheckers)
{
    OVSpellCheckEngineImp& engine = *OVSpellCheckEngineImp::Instance();
    struct Case
    {
        const char* box;
        // Asks the engine anew at each call, so the same function gives the value before and after
        // the click.
        std::function<bool()> option;
    } cases[] = {
        {"checkCap", [&] { return engine.GetCheckCap(); }},
        {"checkRepeat", [&] { return engine.GetCheckRepeat(); }},
        {"autoCheck", [&] { return engine.GetAutoCheck(); }},
    };
    OpenOver("A cat.", false);
    ShowPage(OMSpellingController::kOptionsTab);
    for (const Case& c : cases) {
        auto& box = Part<QCheckBox>(c.box);
        EXPECT_EQ(box.isChecked(), c.option()) << c.box;
        // The starting value is taken as it is and not assumed, so the check holds whether an
        // option starts on or off.
        const bool before = c.option();
        // A new recorder for each box, so that one box's notification cannot count for the next.
        SpellingWindowOptionsRecorder posted;
        // On the box itself: the widget is wider than its box and label.
        QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box.height() / 2));
        EXPECT_EQ(c.option(), !before) << c.box;
        // At least one is asked for, not exactly one.
        EXPECT_GE(posted.mPosted, 1) << c.box;
    }
}

TEST_F(SpellingWindowTest, AnotherLanguageIsStoredLoadedAndRechecksTheOpenScript)
{
    // A second language beside English, over the same word lists.
    const std::filesystem::path second = mSpellFolder / "Spelling and Thesaurus/Second";
    std::filesystem::create_directories(second);
    // With the same word lists under another name, what is tested is the switch of language and
    // not a difference in spelling.
    for (const char* file : {"en_US.aff", "en_US.dic"})
        std::filesystem::create_symlink(std::filesystem::path(ORVANE_SHIPPED_RESOURCES_DIR) /
                                            "Data/Spelling and Thesaurus/English" / file,
                                        second / file);
    OpenOver("A cat sta on the mat.", false);
    ShowPage(OMSpellingController::kOptionsTab);
    auto& menu = Part<QComboBox>("language");
    // Gathered in a set, so the order of the menu does not matter.
    std::set<QString> listed;
    for (int row = 0; row < menu.count(); ++row)
        listed.insert(menu.itemText(row));
    EXPECT_EQ(listed, (std::set<QString>{QStringLiteral("English"), QStringLiteral("Second")}));
    EXPECT_EQ(menu.currentText(), QStringLiteral("English"));

    auto* checker = dynamic_cast<OVSPAutoSpellChecker*>(Display().GetAutoSpellChecker().get());
    ASSERT_NE(checker, nullptr);
    // The whole text has to be checked, not just what shows, for the region left to check to
    // become empty.
    checker->SetVisibleOnly(false);
    // Runs the idle checking by hand, a chunk at a time. The limit of 100 passes ends the loop
    // should the region not shrink.
    for (int passes = 0; !checker->GetActiveRegion().empty() && passes < 100; ++passes)
        checker->Process(checker->GetChunkSize());
    // The region must be empty before the switch, or finding it filled afterwards would prove
    // nothing.
    ASSERT_TRUE(checker->GetActiveRegion().empty());

    SpellingWindowOptionsRecorder posted;
    menu.setCurrentIndex(menu.findText(QStringLiteral("Second")));
    EXPECT_EQ(posted.mPosted, 1);
    // The choice has to arrive in three places: the engine's current language, the stored
    // preference and the loaded word lists.
    EXPECT_EQ(OVSpellCheckEngineImp::Instance()->GetSpellingLanguage(), "Second");
    EXPECT_EQ(mSettings->mPreferences->mStrings["Spelling Language"], "Second");
    EXPECT_TRUE(OVSpellCheckEngineImp::Instance()->IsSpellingAvailable());
    // The open script is queued for checking again.
    EXPECT_FALSE(checker->GetActiveRegion().empty());
}

TEST_F(SpellingWindowTest, TheUserWordsPageEditsTheListAndStoresItWhenLeft)
{
    // Given out of order on purpose: the file keeps "zebu" first, while the page lists the words
    // sorted.
    ASSERT_TRUE(UserDictionary().SetWords({"zebu", "aardwolf"}));
    const std::string path = UserDictionary().GetPath();
    SpellWalkUsageRecorder usage;
    OpenOver("A cat.", false);
    ShowPage(OMSpellingController::kUserDictTab);
    EXPECT_EQ(ListedWords("userDictList"), (std::vector<std::string>{"aardwolf", "zebu"}));

    // New: an entry of the new-word text, ready to edit.
    QTest::mouseClick(&Part<QPushButton>("newWordButton"), Qt::LeftButton);
    auto& list = Part<QListWidget>("userDictList");
    const QString newWord = MainText(kOrvaneSpellingNewWordStr);
    // The new entry is the current one, so the edit goes to it and not to a word already there.
    ASSERT_NE(list.currentItem(), nullptr);
    EXPECT_EQ(list.currentItem()->text(), newWord);
    auto* editor = list.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // The placeholder text is selected so that typing replaces it instead of adding to it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("quokka"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate ends the edit from the event loop.
    QCoreApplication::processEvents();
    EXPECT_EQ(ListedWords("userDictList"),
              (std::vector<std::string>{"aardwolf", "quokka", "zebu"}));

    // Delete takes the selected entry out of the list.
    list.setCurrentRow(2);
    // Row 2 is "zebu" now that "quokka" has been sorted in between the two old words.
    QTest::mouseClick(&Part<QPushButton>("deleteWordButton"), Qt::LeftButton);
    EXPECT_EQ(ListedWords("userDictList"), (std::vector<std::string>{"aardwolf", "quokka"}));
    // One event for the word typed in and one for the word taken out, both posted before anything
    // is written.
    EXPECT_EQ(usage.mEvents, (std::vector<std::string>{"Learn Word", "Unlearn Word"}));
    // The file changes only as the page is left.
    EXPECT_EQ(ReadWholeFile(path), "zebu\naardwolf\n");
    ShowPage(OMSpellingController::kCheckTab);
    // Leaving the page writes the list as shown, so the file is now sorted too.
    EXPECT_EQ(ReadWholeFile(path), "aardwolf\nquokka\n");
}

TEST_F(SpellingWindowTest, TheUserWordsAreStoredAsTheWindowLosesTheFocusAndReadAsWordsArrive)
{
    ASSERT_TRUE(UserDictionary().SetWords({"aardwolf", "zebu"}));
    const std::string path = UserDictionary().GetPath();
    OpenOver("A cat.", false);
    ShowPage(OMSpellingController::kUserDictTab);
    QApplication::setActiveWindow(&Window());
    // Losing the focus is what is tested, so the window must really have it first.
    ASSERT_TRUE(Window().isActiveWindow());
    auto& list = Part<QListWidget>("userDictList");
    list.setCurrentRow(0);
    QTest::mouseClick(&Part<QPushButton>("deleteWordButton"), Qt::LeftButton);
    // The deletion shows in the list but has not reached the file yet.
    EXPECT_EQ(ReadWholeFile(path), "aardwolf\nzebu\n");
    QWidget other;
    other.show();
    // Activating another window takes the focus away while the user words page is still open, so
    // the writing cannot come from a change of page.
    QApplication::setActiveWindow(&other);
    ASSERT_FALSE(Window().isActiveWindow());
    EXPECT_EQ(ReadWholeFile(path), "zebu\n");

    // A word learned elsewhere shows at once.
    UserDictionary().AddWord("quokka");
    // The window hears of the new word through this notification, the one that learning from the
    // context menu posts as well. It reads the dictionary again and shows "quokka" sorted before
    // "zebu".
    OVNotificationCenter::Instance()->Post("Addition to User Dictionary", nullptr);
    EXPECT_EQ(ListedWords("userDictList"), (std::vector<std::string>{"quokka", "zebu"}));
}
