/*
 * Drives the program's one Find/Replace window through its own widgets and the Edit menu of real
 * documents, then checks the text, the selection, the result label and the tabs. A test opens a
 * document through the fixture, which brings it to the front with the caret at offset 0, shows the
 * panel by a request number or a menu item, types and clicks, and reads the state back. The panel,
 * the find buffer and the notification centre are reached through process-wide accessors, so order
 * matters: bringing a document forward resets its caret, and a test sets its own selection after
 * that.
 */
#include "FindBuffer.h"
#include "FindReplaceParts.h"
#include "LaunchedProgramTestSupport.h"
#include "OMDocumentTypes.h"
#include "OMDocumentWindow.h"
#include "OMFindController.h"
#include "OMFindDialog.h"
#include "OMMainMenuBar.h"
#include "OMOrvaneApp.h"
#include "OMQuireTextView.h"
#include "OMQuireTextViewController.h"
#include "OMScriptViewController.h"
#include "OMStringConversion.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVObserver.h"
#include "OVPageRangeSpec.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSceneNumberMgr.h"
#include "OVScript.h"
#include "OVSet.h"
#include "OVString.h"
#include "OVTextDisplay.h"
#include "OVTextPosition.h"
#include "OVUndoMgr.h"
#include "OVUsageEvent.h"
#include "OVXMLStringKey.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The Find/Replace parts installed before the program launches and taken
// away after it quits, as the program's own start-up does.
struct StFindPanelPartsInstalled
{
    // The fixture names this struct as its first base. C++ builds bases in the order listed and
    // destroys them in reverse, so the parts are in place before LaunchedProgramTest's constructor
    // runs and go after its destructor. Swapping the two bases would break that.
    StFindPanelPartsInstalled() { InstallFindReplaceParts(); }
    ~StFindPanelPartsInstalled() { RemoveFindReplaceParts(); }
};

// Records the usage events posted.
class FindPanelUsageRecorder : public OVObserver
{
public:
    FindPanelUsageRecorder()
    {
        OVNotificationCenter::Instance()->AddObserver(this, kUsageEventNotification);
    }
    ~FindPanelUsageRecorder() override
    {
        // FindInstance can answer null, so a recorder that outlives the centre has nothing to
        // leave and does not touch it.
        if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
            centre->RemoveObserver(this, "");
    }
    void Notify(const OVNotification& notification) override
    {
        // Only the argument is kept, in the order of arrival, so a test can compare the whole list
        // and catch a missing, extra or misplaced event.
        mEvents.push_back(notification.GetArgument());
    }
    std::vector<std::string> mEvents;
};

// The launched program with its one Find/Replace window, real script and
// text windows, driven through the window's widgets and the Edit menu.
class FindPanelTest : private StFindPanelPartsInstalled, public LaunchedProgramTest
{
protected:
    // A new script in front with the paragraphs, the caret at the top.
    OMNSDocument* OpenScript(const std::vector<std::pair<int, std::string>>& paragraphs)
    {
        OMNSDocument* document = OMNSDocument::DocumentWithBlankScriptDoc(true);
        if (!document)
            return nullptr;
        // The paragraphs go in before the window is brought forward, so the panel first meets this
        // document with its text complete, and Bring's caret reset comes last.
        SetParagraphs(*ScriptOf(document), paragraphs);
        Bring(document);
        return document;
    }
    // A text document in front.
    OMNSDocument* OpenText()
    {
        OMNSDocument* document = OpenFile("Notes.ovx", TextXML());
        // A file that failed to open comes back as null, which the caller has to assert on before
        // using it.
        if (document)
            Bring(document);
        return document;
    }
    void Bring(OMNSDocument* document)
    {
        // The steps build on each other: the window is shown, made active and told so, and after
        // that the text view takes the focus. The caret goes to offset 0 at the very end, so any
        // selection made before a call to Bring is lost.
        QWidget* window = document->GetWindowWidget();
        window->show();
        QApplication::setActiveWindow(window);
        WindowOf(document)->PostActivated();
        Settle();
        if (OMQuireTextView* view = TextViewOf(document))
            view->setFocus();
        Settle();
        DisplayOf(document).SetSelection(OVRangeSpec(0, 0), false);
    }

    static std::string AllText(OMNSDocument* document)
    {
        // Tests use offsets found in this string directly as text positions. That holds because
        // the whole text is read from position 0 and their scripts are plain ASCII, one byte to a
        // character.
        OVSPText& text = *ScriptOf(document)->GetText();
        return text.GetText(OVRangeSpec(0, text.GetTextLength()), false, false);
    }
    static OVGenericRange<int> SelectionOf(OMNSDocument* document)
    {
        return DisplayOf(document).GetSelection();
    }

    static OMFindDialog& Panel()
    {
        // The cast result is dereferenced at once, so this may be called only while the launched
        // program holds its find dialog.
        return *dynamic_cast<OMFindDialog*>(GetOMOrvaneApp()->GetFindDialog());
    }
    static OMFindController& Window() { return *Panel().GetController(); }
    template <class Widget> static Widget* Child(const char* name)
    {
        // The lookup needs both the widget's type and its object name to match; a renamed widget,
        // or one of another class, gives null, and most callers use the result unchecked.
        return Window().findChild<Widget*>(QString::fromLatin1(name));
    }
    static QComboBox* Field(const char* name) { return Child<QComboBox>(name); }
    static QPushButton* Button(const char* name) { return Child<QPushButton>(name); }
    static QCheckBox* Box(const char* name) { return Child<QCheckBox>(name); }
    static QLineEdit* Line(const char* name) { return Child<QLineEdit>(name); }
    static QListWidget* List(const char* name) { return Child<QListWidget>(name); }
    static std::string Result() { return QStringToStdString(Child<QLabel>("resultLabel")->text()); }
    // Types into a combo box's or line's field as a writer does.
    static void TypeInto(QWidget* field, const QString& text)
    {
        // A combo box is not itself a line edit, so the first cast gives null for it and its inner
        // line edit is taken instead. Any other kind of widget would leave the pointer null.
        QLineEdit* line = qobject_cast<QLineEdit*>(field);
        if (auto* combo = qobject_cast<QComboBox*>(field))
            line = combo->lineEdit();
        line->selectAll();
        // The old text is selected and deleted by key before the new one is typed, so an empty
        // string leaves the field empty. Typing goes one character at a time: "99" passes through
        // "9" on its way.
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, text);
    }
    static void Click(QPushButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        // Settling here lets callers check the outcome directly after the click.
        Settle();
    }

    // The Edit menu's item of the action name, validated as when the menu
    // opens.
    static QAction* EditItem(OMNSDocument* document, const char* titleKey)
    {
        QMenuBar* bar = OMMainMenuBar::FindIn(document->GetWindowWidget());
        for (QAction* top : bar->actions()) {
            if (!top->menu() || top->text() != "Edit")
                continue;
            // The signal is emitted by hand so that the items are validated without a popup on the
            // screen; without it an item could still show the state of an earlier moment.
            emit top->menu()->aboutToShow();
            // The item's title is looked up from its string key, while the menu itself is found by
            // the literal title "Edit".
            const QString title = StdStringToQString(OVString(OVXMLStringKey(titleKey)).mString);
            for (QAction* item : top->menu()->actions())
                if (item->text() == title)
                    return item;
        }
        return nullptr;
    }
    static bool Choose(OMNSDocument* document, const char* titleKey)
    {
        QAction* item = EditItem(document, titleKey);
        // A missing item and a disabled one both answer false, and nothing is triggered. Callers
        // assert on the answer, so a failed choice is not mistaken for a command that did nothing.
        if (!item || !item->isEnabled())
            return false;
        item->trigger();
        Settle();
        return true;
    }
};

namespace {

// The counts the tests expect come from this text. Ignoring case it holds "cat" three times: twice
// in Action paragraphs, one of them as "Cat", and once in Dialogue. So Replace All reports 3 on
// the fresh script, 2 after one single replacement and 1 with Action unticked.
const std::vector<std::pair<int, std::string>> kFindPanelScript{
    {OVElement::kSceneHeadingType, "INT. BARN - DAY"},
    {OVElement::kActionType, "A cat sleeps in the hay."},
    {OVElement::kCharacterType, "MARA"},
    {OVElement::kDialogueType, "Where is the cat?"},
    {OVElement::kActionType, "The Cat yawns."},
};

} // namespace

TEST_F(FindPanelTest, TheWindowStartsHiddenAndBlankAndEachRequestShowsItsTab)
{
    OMNSDocument* document = OpenScript(kFindPanelScript);
    ASSERT_NE(document, nullptr);
    ASSERT_NE(GetOMOrvaneApp()->GetFindDialog(), nullptr);
    // The first showing.
    EXPECT_FALSE(Panel().IsVisible());
    EXPECT_TRUE(Field("findField")->currentText().isEmpty());
    EXPECT_TRUE(Field("replaceField")->currentText().isEmpty());
    for (const char* box : {"backwardsBox", "matchCaseBox", "wholeWordsBox"})
        EXPECT_FALSE(Box(box)->isChecked()) << box;
    EXPECT_EQ(Window().GetTabView()->currentIndex(), OMFindController::kFindTab);
    EXPECT_EQ(Window().GetGoToType(), 0);

    // The rows run in order on the same window, and the kind carries over between them. Request 0
    // expects kind 0 in the first row but 5 in the last, because it switches to the Find tab and
    // leaves the Go To kind alone. Requests 1, 9 and -1 expect the kind the row before them had,
    // so moving a row can change what is right for the next.
    struct Case
    {
        int request;
        int tab;
        int kind;
    } cases[] = {
        {0, 0, 0}, {3, 1, 1}, {1, 1, 1}, {2, 1, 0}, {4, 1, 2},  {5, 1, 3},
        {6, 1, 0}, {7, 1, 4}, {8, 1, 5}, {9, 1, 5}, {-1, 1, 5}, {0, 0, 5},
    };
    for (const Case& c : cases) {
        // A stale text is planted before each request; otherwise an empty label would prove
        // nothing about Show clearing it.
        Window().SetResultsLabel("old");
        Panel().Show(c.request);
        Settle();
        EXPECT_TRUE(Panel().IsVisible()) << c.request;
        EXPECT_EQ(Result(), "") << c.request;
        EXPECT_EQ(Window().GetTabView()->currentIndex(), c.tab) << c.request;
        EXPECT_EQ(Window().GetGoToType(), c.kind) << c.request;
        // A script offers six kinds whichever tab is shown; a text document offers one.
        EXPECT_EQ(Child<QComboBox>("goToTypeCombo")->count(), 6) << c.request;
    }
    EXPECT_GT(Panel().GetFrame().mWidth, 0);
    // Hidden and shown again, the window keeps its texts.
    TypeInto(Field("findField"), "cat");
    Panel().Hide();
    Panel().Show(0);
    EXPECT_EQ(Panel().GetFindText(), "cat");
}

TEST_F(FindPanelTest, FindReplaceAndReplaceAllThroughTheWindow)
{
    OMNSDocument* document = OpenScript(kFindPanelScript);
    ASSERT_NE(document, nullptr);
    Panel().Show(0);
    Settle();
    // Not found, then a match clears the label.
    TypeInto(Field("findField"), "zebra");
    Click(Button("findButton"));
    EXPECT_EQ(Result(), "Not found");
    TypeInto(Field("findField"), "cat");
    Click(Button("findButton"));
    EXPECT_EQ(Result(), "");
    // The start of the first match is kept because "dog" is as long as "cat": after the
    // replacement the same offset holds the new word, and the offsets behind it have not moved.
    const OVGenericRange<int> first = SelectionOf(document);
    EXPECT_EQ(AllText(document).substr(first.mStart, 3), "cat");

    // Replace replaces the found selection and selects the next one.
    TypeInto(Field("replaceField"), "dog");
    Click(Button("replaceButton"));
    EXPECT_EQ(AllText(document).substr(first.mStart, 3), "dog");
    // The selection has moved on to the Dialogue paragraph's "cat", which is still unreplaced.
    EXPECT_EQ(AllText(document).substr(SelectionOf(document).mStart, 3), "cat");

    // Replace All covers the whole text whatever Backwards says; the case of
    // each found text carries over.
    QTest::mouseClick(Box("backwardsBox"), Qt::LeftButton);
    // One of the three was replaced singly above, so two are left: the selected one in the
    // Dialogue and "Cat" in the last paragraph. With Backwards ticked, a search from the selection
    // towards the top would miss that last one.
    Click(Button("replaceAllButton"));
    EXPECT_EQ(Result(), "2 replaced");
    EXPECT_EQ(AllText(document).find("cat"), std::string::npos);
    // The search for "cat" above is case-sensitive and would not notice a leftover "Cat", so the
    // capitalised replacement is checked separately.
    EXPECT_NE(AllText(document).find("The Dog yawns."), std::string::npos);
    Click(Button("replaceAllButton"));
    EXPECT_EQ(Result(), "Not found");

    // An empty find text changes nothing.
    const std::string before = AllText(document);
    TypeInto(Field("findField"), "");
    Click(Button("replaceAllButton"));
    EXPECT_EQ(Result(), "Not found");
    Click(Button("findButton"));
    EXPECT_EQ(Result(), "Not found");
    EXPECT_EQ(AllText(document), before);

    // Histories: most recent first, one entry per text, none empty.
    TypeInto(Field("findField"), "zebra");
    Click(Button("findButton"));
    // "zebra" was searched first, then "cat", then "zebra" again. The repeat moves its entry to
    // the front instead of adding a second, and the empty searches in between left no entry.
    EXPECT_EQ(Window().GetFindHistory(), (std::vector<std::string>{"zebra", "cat"}));
    EXPECT_EQ(Window().GetReplaceHistory(), (std::vector<std::string>{"dog"}));
    EXPECT_EQ(Field("findField")->count(), 2);

    // A character Mac OS Roman cannot hold reaches the search as "?".
    // (Pasted: the test keyboard types ASCII only.)
    Field("findField")->lineEdit()->setText(QStringLiteral("c\u2603t"));
    EXPECT_EQ(Panel().GetFindText(), "c?t");
}

// Replace All is one step: one Undo brings every replaced text back, one
// Redo replaces them all again.
TEST_F(FindPanelTest, ReplaceAllIsOneUndoStep)
{
    OMNSDocument* document = OpenScript(kFindPanelScript);
    ASSERT_NE(document, nullptr);
    OVUndoMgr& undo = *ScriptOf(document)->GetText()->GetUndoMgr();
    Panel().Show(0);
    Settle();
    const std::string before = AllText(document);
    // The count is taken as a baseline, so steps left by filling the script do not matter; only
    // the difference of one does.
    const int steps = undo.GetUndoCount();
    TypeInto(Field("findField"), "cat");
    TypeInto(Field("replaceField"), "dog");
    Click(Button("replaceAllButton"));
    ASSERT_EQ(Result(), "3 replaced");
    // The replaced text is kept before the undo, so the redo can be compared with the whole text
    // and not just with a count.
    const std::string after = AllText(document);
    EXPECT_EQ(undo.GetUndoCount(), steps + 1);
    undo.Undo();
    EXPECT_EQ(AllText(document), before);
    undo.Redo();
    EXPECT_EQ(AllText(document), after);
}

TEST_F(FindPanelTest, TheElementListFollowsTheFrontScriptsSearchSet)
{
    OMNSDocument* document = OpenScript(kFindPanelScript);
    ASSERT_NE(document, nullptr);
    OVSPText& text = *ScriptOf(document)->GetText();
    const std::vector<OVElement>& elements = text.GetElementList()->GetElements();
    QListWidget* list = List("elementList");
    // Row and element index are the same thing in this list, which is what lets IndexOf pick the
    // row to untick below.
    ASSERT_EQ(list->count(), static_cast<int>(elements.size()));
    for (int row = 0; row < list->count(); ++row)
        EXPECT_EQ(QStringToStdString(list->item(row)->text()), elements[row].GetName());

    // Unticking Action is written to the set at once, and Find passes over
    // Action paragraphs.
    const std::string action = text.GetElementList()->GetAction()->GetName();
    const int actionRow = text.GetElementList()->IndexOf(text.GetElementList()->GetAction());
    list->item(actionRow)->setCheckState(Qt::Unchecked);
    // The use list is keyed by the element's name, not by its row.
    EXPECT_FALSE(text.GetTextData().mElementsUseList.IsOn(action));
    Panel().Show(0);
    TypeInto(Field("findField"), "cat");
    Click(Button("findButton"));
    const OVGenericRange<int> found = SelectionOf(document);
    // The caret starts at 0, so the first "cat" on the way is in an Action paragraph; landing in
    // the Dialogue shows that it was passed over.
    EXPECT_EQ(text.GetElementCopyAt(OVTextPosition(found.mStart)).GetName(),
              text.GetElementList()->GetDialogue()->GetName());
    Click(Button("replaceAllButton"));
    // Replace All honours the same set: two of the three matches are in Action paragraphs and
    // stay.
    EXPECT_EQ(Result(), "1 replaced");
}

TEST_F(FindPanelTest, AnotherFrontDocumentRefillsTheWindow)
{
    OMNSDocument* first = OpenScript(kFindPanelScript);
    ASSERT_NE(first, nullptr);
    Panel().Show(0);
    TypeInto(Field("findField"), "zebra");
    Click(Button("findButton"));
    ASSERT_EQ(Result(), "Not found");

    // A second script with one element fewer, its caret after the first cat.
    OMNSDocument* second = OpenScript(kFindPanelScript);
    ASSERT_NE(second, nullptr);
    OVElementList& elements = *ScriptOf(second)->GetText()->GetElementList();
    const std::size_t count = elements.GetElements().size();
    // The "Not found" belonged to the first script, so it has to go when another document comes to
    // the front.
    EXPECT_EQ(Result(), "");
    EXPECT_EQ(List("elementList")->count(), static_cast<int>(count));
    // Adding 3, the length of "cat", puts the caret just behind the first match.
    const std::int32_t afterFirstCat = static_cast<std::int32_t>(AllText(second).find("cat")) + 3;
    DisplayOf(second).SetSelection(OVRangeSpec(afterFirstCat, afterFirstCat), false);
    Bring(first);
    Bring(second);
    // Bring has put the caret back at 0, so it is set a second time; without this the search would
    // start at the top and stop at the first "cat".
    DisplayOf(second).SetSelection(OVRangeSpec(afterFirstCat, afterFirstCat), false);
    TypeInto(Field("findField"), "cat");
    Click(Button("findButton"));
    EXPECT_GT(SelectionOf(second).mStart, afterFirstCat);
    // The first script keeps the caret Bring gave it: the search acted on the front document
    // alone.
    EXPECT_EQ(SelectionOf(first), OVGenericRange<int>(0, 0));

    // A text document in front: no elements, only the Page kind.
    Panel().Show(5);
    OMNSDocument* notes = OpenText();
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(List("elementList")->count(), 0);
    EXPECT_EQ(Child<QComboBox>("goToTypeCombo")->count(), 1);
    EXPECT_EQ(Window().GetGoToType(), 0);
}

TEST_F(FindPanelTest, GoToMovesToPagesScenesBookmarksAndParagraphs)
{
    std::vector<std::pair<int, std::string>> paragraphs;
    for (int scene = 1; scene <= 40; ++scene) {
        paragraphs.push_back({OVElement::kSceneHeadingType, "INT. ROOM " + std::to_string(scene)});
        paragraphs.push_back({OVElement::kActionType, "Something happens here at length."});
    }
    OMNSDocument* document = OpenScript(paragraphs);
    ASSERT_NE(document, nullptr);
    OVSPText& text = *ScriptOf(document)->GetText();
    // The steps below need a second page, so a layout that fits all 80 paragraphs on one page
    // stops the test here.
    ASSERT_GE(text.GetPageCount(true), 2);
    Panel().Show(2);
    Settle();
    QPushButton* go = Button("goButton");
    // A label that names no page leaves Go disabled; nothing moves.
    TypeInto(Line("goToPageField"), "99");
    EXPECT_FALSE(go->isEnabled());
    // The default button follows what can be done: Next while Go is disabled, Go as soon as the
    // label names a page.
    EXPECT_TRUE(Button("nextButton")->isDefault());
    TypeInto(Line("goToPageField"), "2");
    EXPECT_TRUE(go->isEnabled());
    EXPECT_TRUE(go->isDefault());
    Click(go);
    // Page specs count from zero while the field takes the page's label, so "2" in the field is
    // index 1 here.
    const std::int32_t pageTwo = text.GetRange(OVPageRangeSpec(1)).mStart;
    EXPECT_EQ(SelectionOf(document), OVGenericRange<int>(pageTwo, pageTwo));

    // Scene: Go once a number is typed.
    Panel().Show(3);
    EXPECT_FALSE(go->isEnabled());
    TypeInto(Line("goToSceneField"), "1");
    EXPECT_TRUE(go->isEnabled());

    // Bookmarks: collected again before every move; Go needs a row; a
    // double-click goes there.
    OVSceneNumberMgr& numbers = text.GetTextData().mSceneNumberMgr;
    // The end of one paragraph serves as the start of the next. The inner call gives the start of
    // the second paragraph, the outer one the start of the third, which is the heading "INT. ROOM
    // 2".
    const std::int32_t third = text.GetParagraphRange(text.GetParagraphRange(0).mEnd).mEnd;
    numbers.SetNumberString(OVSceneNumberMgr::kBookmark, "Here", OVTextPosition(third));
    Panel().Show(5);
    QListWidget* bookmarks = List("bookmarksTable");
    ASSERT_EQ(bookmarks->count(), 1);
    EXPECT_FALSE(go->isEnabled());
    bookmarks->setCurrentRow(0);
    EXPECT_TRUE(go->isEnabled());
    // The caret is moved away first, so that finding it at the bookmark can only be the work of
    // the double click. The same is done again before Go.
    DisplayOf(document).SetSelection(OVRangeSpec(0, 0), false);
    Settle();
    // The click position is the centre of the row's rectangle, so the row must have been laid out
    // by now; an empty rectangle would send the clicks elsewhere.
    ASSERT_FALSE(bookmarks->visualItemRect(bookmarks->item(0)).isEmpty());
    // A double click is a press and release, then the double press.
    const QPoint row = bookmarks->visualItemRect(bookmarks->item(0)).center();
    QTest::mousePress(bookmarks->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseRelease(bookmarks->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(bookmarks->viewport(), Qt::LeftButton, {}, row);
    Settle();
    EXPECT_EQ(SelectionOf(document).mStart, third);
    DisplayOf(document).SetSelection(OVRangeSpec(0, 0), false);
    Click(go);
    EXPECT_EQ(SelectionOf(document).mStart, third) << "Go";

    // Paragraph and Revision never enable Go; Next finds the next paragraph
    // starting with the text, case and all.
    Panel().Show(4);
    EXPECT_FALSE(go->isEnabled());
    DisplayOf(document).SetSelection(OVRangeSpec(0, 0), false);
    TypeInto(Line("goToParStartField"), "INT. ROOM 3");
    // The text only has to begin the paragraph, so "INT. ROOM 3" would fit rooms 30 to 39 too;
    // from offset 0 the heading of room 3 comes first.
    Click(Button("nextButton"));
    EXPECT_EQ(AllText(document).substr(SelectionOf(document).mStart, 11), "INT. ROOM 3");
    // Without a starting text, the next paragraph of the chosen element.
    TypeInto(Line("goToParStartField"), "");
    QComboBox* element = Child<QComboBox>("elementsCombo");
    // The combo lists the elements in the element list's order, so an element's index there is its
    // row here.
    element->setCurrentIndex(text.GetElementList()->IndexOf(text.GetElementList()->GetAction()));
    Click(Button("nextButton"));
    EXPECT_EQ(AllText(document).substr(SelectionOf(document).mStart, 9), "Something");
    // No element chosen (the list emptied under it): Next does nothing.
    const OVGenericRange<int> before = SelectionOf(document);
    element->setCurrentIndex(-1);
    Click(Button("nextButton"));
    EXPECT_EQ(SelectionOf(document), before);
    Panel().Show(7);
    EXPECT_FALSE(go->isEnabled());
}

TEST_F(FindPanelTest, TheEditMenuFindsAndUsesTheSelection)
{
    // The recorder is made before the document opens, so it hears every usage event of the test,
    // and the list at the end must match in full.
    FindPanelUsageRecorder usage;
    OMNSDocument* document = OpenScript(kFindPanelScript);
    ASSERT_NE(document, nullptr);
    // Find Next waits for a find text.
    EXPECT_FALSE(EditItem(document, "kMenuFindNext")->isEnabled());
    EXPECT_EQ(EditItem(document, "kMenuFind")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    EXPECT_EQ(EditItem(document, "kMenuFindNext")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    EXPECT_EQ(EditItem(document, "kMenuUseSelectionForFind")->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_E));
    ASSERT_TRUE(Choose(document, "kMenuGoTo"));
    EXPECT_TRUE(Panel().IsVisible());
    EXPECT_EQ(Window().GetTabView()->currentIndex(), OMFindController::kGoToTab);
    Bring(document);
    ASSERT_TRUE(Choose(document, "kMenuFind"));
    EXPECT_EQ(Window().GetTabView()->currentIndex(), OMFindController::kFindTab);

    // Use Selection for Find: the selection without trailing blanks and
    // returns becomes the find text, and the next occurrence is selected.
    Bring(document);
    const std::string all = AllText(document);
    const auto firstCat = static_cast<std::int32_t>(all.find("cat"));
    // The selection is made after Bring, which would have reset it.
    DisplayOf(document).SetSelection(OVRangeSpec(firstCat, firstCat + 3), false);
    ASSERT_TRUE(Choose(document, "kMenuUseSelectionForFind"));
    EXPECT_EQ(Panel().GetFindText(), "cat");
    // Searching on from behind the first match gives the Dialogue's "cat", where the command is
    // expected to leave the selection.
    const auto secondCat = static_cast<std::int32_t>(all.find("cat", firstCat + 3));
    EXPECT_EQ(SelectionOf(document), OVGenericRange<int>(secondCat, secondCat + 3));
    const std::int32_t hayEnd = static_cast<std::int32_t>(all.find("hay.")) + 4;
    // The range covers five characters: the four of "hay." and the paragraph's end behind them.
    // The find text must come out as the four alone.
    DisplayOf(document).SetSelection(OVRangeSpec(hayEnd - 4, hayEnd + 1), false);
    ASSERT_TRUE(Choose(document, "kMenuUseSelectionForFind"));
    EXPECT_EQ(Panel().GetFindText(), "hay.");

    // Find Next is enabled now and finds with the window's options.
    Bring(document);
    DisplayOf(document).SetSelection(OVRangeSpec(0, 0), false);
    // Setting the text directly replaces the "hay." left by the previous command and posts no
    // usage event.
    Panel().SetFindText("cat");
    ASSERT_TRUE(Choose(document, "kMenuFindNext"));
    EXPECT_EQ(SelectionOf(document), OVGenericRange<int>(firstCat, firstCat + 3));
    // Four commands of the test appear here in the order chosen, and Find Next is not among them.
    EXPECT_EQ(usage.mEvents,
              (std::vector<std::string>{"Go To", "Find", "Find Selection", "Find Selection"}));
}

TEST_F(FindPanelTest, ThePlacardsShowTheirGoToKinds)
{
    OMNSDocument* document = OpenScript(kFindPanelScript);
    ASSERT_NE(document, nullptr);
    OMScriptViewController* controller = nullptr;
    // The loop assigns in its condition and stops at the first widget that casts. If none does,
    // the last failed cast leaves null for the assertion below.
    for (QWidget* child : document->GetWindowWidget()->findChildren<QWidget*>())
        if ((controller = dynamic_cast<OMScriptViewController*>(child)))
            break;
    ASSERT_NE(controller, nullptr);
    controller->PerformGotoPageCommand();
    Settle();
    // Kind 0 is also what the window starts with, so the change to the Go To tab is what shows the
    // page command at work; the scene command then has to change the kind to 1.
    EXPECT_EQ(Window().GetTabView()->currentIndex(), OMFindController::kGoToTab);
    EXPECT_EQ(Window().GetGoToType(), 0);
    controller->PerformGotoSceneCommand();
    Settle();
    EXPECT_EQ(Window().GetGoToType(), 1);
}

TEST_F(FindPanelTest, WithoutADocumentOnlyTheUsageEventHappens)
{
    FindPanelUsageRecorder usage;
    Panel().SetFindText("cat");
    Panel().FindSelection();
    Panel().Find();
    // FindSelection posts its event before or without finding anything to search, while Find posts
    // none; the find text set above survives both calls.
    EXPECT_EQ(usage.mEvents, std::vector<std::string>{"Find Selection"});
    EXPECT_EQ(Panel().GetFindText(), "cat");
    EXPECT_EQ(List("elementList")->count(), 0);
}

TEST_F(FindPanelTest, TheFindTextIsSharedThroughTheProcessFindBuffer)
{
    OMNSDocument* document = OpenScript(kFindPanelScript);
    ASSERT_NE(document, nullptr);
    Panel().Show(0);
    TypeInto(Field("findField"), "cat");
    Click(Button("findButton"));
    EXPECT_EQ(GetFindBuffer(), "cat");
    TypeInto(Field("findField"), "hay");
    Click(Button("replaceAllButton"));
    // Replace All hands its find text to the buffer just as Find does.
    EXPECT_EQ(GetFindBuffer(), "hay");
    // Another window left a text there: the program coming back to the
    // front takes it; an empty buffer changes nothing.
    SetFindBuffer("barn");
    // The signal is emitted by hand in place of a real switch between programs. The field still
    // holds "hay" at this point, so reading "barn" shows that the buffer's text replaced it.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(Panel().GetFindText(), "barn");
    SetFindBuffer("");
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(Panel().GetFindText(), "barn");
}

// ---- The probe ----

class FindPanelProbe : public FindPanelTest
{
};

// A three-page script holding "cat" three times: Edit > Find..., "cat" by
// "dog", Replace All reads "3 replaced" and the saved file reopens with three
// "dog" and no "cat"; Edit > Go To..., Page, "2", Go puts the caret at page
// 2's first character.
TEST_F(FindPanelProbe, ReplaceAllThenGoToPageTwo)
{
    std::vector<std::pair<int, std::string>> paragraphs;
    for (int scene = 1; scene <= 45; ++scene) {
        paragraphs.push_back({OVElement::kSceneHeadingType, "INT. ROOM " + std::to_string(scene)});
        // The remainder is zero for scenes 15, 30 and 45, which gives exactly three paragraphs
        // with "cat" spread over the script.
        paragraphs.push_back(
            {OVElement::kActionType, scene % 15 == 0 ? "The cat watches." : "Nothing stirs."});
    }
    OMNSDocument* document = OpenScript(paragraphs);
    ASSERT_NE(document, nullptr);
    OVSPText& text = *ScriptOf(document)->GetText();
    ASSERT_GE(text.GetPageCount(true), 3);

    ASSERT_TRUE(Choose(document, "kMenuFind"));
    TypeInto(Field("findField"), "cat");
    TypeInto(Field("replaceField"), "dog");
    Click(Button("replaceAllButton"));
    EXPECT_EQ(Result(), "3 replaced");

    const std::string path = mFolder / "Probe.ovx";
    ASSERT_TRUE(
        document->SaveToURL(path, kNativeDocumentType, OMNSDocument::SaveOperation::kSaveAs));
    // The saved bytes are opened under another name, so the check reads what was written to disk
    // and not the document still open in memory.
    OMNSDocument* reopened = OpenFile("Probe copy.ovx", ReadWholeFile(path));
    ASSERT_NE(reopened, nullptr);
    std::string saved = AllText(reopened);
    int dogs = 0;
    // The search resumes one character further on; "dog" cannot overlap itself, so each occurrence
    // is counted once.
    for (std::size_t at = saved.find("dog"); at != std::string::npos;
         at = saved.find("dog", at + 1))
        ++dogs;
    EXPECT_EQ(dogs, 3);
    EXPECT_EQ(saved.find("cat"), std::string::npos);

    // The reopened copy is another document, so the original is brought back to the front for Go
    // to act on. Its caret returns to 0, which makes the move to page 2 visible.
    Bring(document);
    ASSERT_TRUE(Choose(document, "kMenuGoTo"));
    QComboBox* kinds = Child<QComboBox>("goToTypeCombo");
    kinds->setCurrentIndex(0);
    TypeInto(Line("goToPageField"), "2");
    Click(Button("goButton"));
    // The page's start is read after the replacement, from the text as it now stands.
    const std::int32_t pageTwo = text.GetRange(OVPageRangeSpec(1)).mStart;
    EXPECT_EQ(SelectionOf(document), OVGenericRange<int>(pageTwo, pageTwo));
}
