#include "FormatMenu.h"
#include "FrontScript.h"
#include "HighlighterColor.h"
#include "LaunchedProgramTestSupport.h"
#include "OMAlignmentToolbarItem.h"
#include "OMAppDelegate.h"
#include "OMBookmarkCtrlToolbarItem.h"
#include "OMBookmarkToolbarItem.h"
#include "OMBookmarksToolbarItemMenuDelegate.h"
#include "OMChangeElementMenuDelegate.h"
#include "OMCocoaCommands.h"
#include "OMCommandRouting.h"
#include "OMCommandValidator.h"
#include "OMDisplayMgr.h"
#include "OMDocumentProxyObject.h"
#include "OMDocumentWindow.h"
#include "OMFontMenu.h"
#include "OMHighLighterToolbarItemSub.h"
#include "OMHighlighterToolbarItem.h"
#include "OMHighlighterToolbarItemSplitView.h"
#include "OMMainMenuBar.h"
#include "OMMenuLookup.h"
#include "OMOrvaneApp.h"
#include "OMQuireTextView.h"
#include "OMResponder.h"
#include "OMRevisionsCtrlToolbarItem.h"
#include "OMSPWindow.h"
#include "OMScriptToolbar.h"
#include "OMSegmentedControl.h"
#include "OMSegmentedControlStyleItem.h"
#include "OMSplitSegmentToolbarItem.h"
#include "OMSplitView.h"
#include "OMView.h"
#include "OMViewFactory.h"
#include "OVColor.h"
#include "OVCommandUIObject.h"
#include "OVDisplayMgr.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVMultiPageText.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVObserver.h"
#include "OVParDataFinder.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSceneNumberMgr.h"
#include "OVScript.h"
#include "OVTextDisplay.h"
#include "OVTextPosition.h"
#include "OVView.h"
#include "SplitViewNotifications.h"
#include "SplitViewTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QSplitterHandle>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Real script and text documents with their windows on the launched
// application: its delegate, display manager and menu bars.
class FrontDocumentMenusTest : public LaunchedProgramTest
{
protected:
    // The highlighter colour outlives a document and a test, so it goes back to bright yellow
    // after each one. The probe and the colour test both start by expecting that yellow and would
    // depend on test order without this.
    ~FrontDocumentMenusTest() override { SetCurrentHighlightColor(OVColor(65535, 65535, 0)); }

    // A new script shown and brought to the front, its text the paragraphs
    // (type, text), each closed by a return unless told otherwise.
    OMNSDocument* OpenScript(const std::vector<std::pair<int, std::string>>& paragraphs,
                             bool lastClosed = true)
    {
        // A failed creation is reported as a test failure and also returned as null, so a caller
        // can stop with its own assertion before it uses the document.
        OMNSDocument* document = OMNSDocument::DocumentWithBlankScriptDoc(true);
        EXPECT_NE(document, nullptr);
        if (!document)
            return nullptr;
        // An empty list leaves the blank script's own text in place, and lastClosed then has no
        // effect.
        if (!paragraphs.empty()) {
            OVScript& script = *ScriptOf(document);
            SetParagraphs(script, paragraphs);
            if (!lastClosed) {
                OVSPText& text = *script.GetText();
                // Removes just the final character, which is the last paragraph's return. The text
                // then ends inside a paragraph, the case where a selection cannot run on to a
                // following paragraph's start.
                text.DeleteText(OVRangeSpec(text.GetTextLength() - 1, text.GetTextLength()));
            }
        }
        BringToFront(document);
        return document;
    }

    // Shows the window, makes it Qt's active window and then reports the activation to the
    // document's window object. The order matters because the delegate and the menus are read
    // right after this returns, which is also why it settles last.
    void BringToFront(OMNSDocument* document)
    {
        QWidget* window = document->GetWindowWidget();
        window->show();
        QApplication::setActiveWindow(window);
        WindowOf(document)->PostActivated();
        Settle();
    }

    // The cast gives null when the document's proxy is of another type or absent, so a test that
    // dereferences the result relies on the document having this kind of proxy.
    static OMDocumentProxyObject* ProxyOf(OMNSDocument* document)
    {
        return dynamic_cast<OMDocumentProxyObject*>(document->GetOMDocument()->GetProxy());
    }
    // Indexes count from zero. The walk starts at offset 0 and steps to the end of each earlier
    // paragraph, since a paragraph's range includes its return and so ends where the next one
    // starts. For the shared script, "INT. LAB - NIGHT" has 16 characters and a return, so index 1
    // starts at 17; indexes 2 to 5 start at 38, 43, 58 and 75.
    static std::int32_t ParagraphStart(OMNSDocument* document, int index)
    {
        OVSPText& text = *ScriptOf(document)->GetText();
        std::int32_t start = 0;
        for (int each = 0; each < index; ++each)
            start = text.GetParagraphRange(start).mEnd;
        return start;
    }
    static void Bookmark(OMNSDocument* document, int paragraph, const std::string& name)
    {
        // The bookmark is anchored at the paragraph's first character, so the offsets the menu and
        // the proxy report can be compared with ParagraphStart directly.
        ScriptOf(document)->GetText()->GetTextData().mSceneNumberMgr.SetNumberString(
            OVSceneNumberMgr::kBookmark, name, OVTextPosition(ParagraphStart(document, paragraph)));
    }
    static void PutCaret(OMNSDocument* document, std::int32_t offset)
    {
        // A range whose start and end are equal selects nothing and so stands for a caret.
        WindowOf(document)->GetTextDisplay()->SetSelection(OVRangeSpec(offset, offset), false);
    }

    // Finds the menu by its tag rather than its title, so a change of wording does not break the
    // lookup. The window must already have its main menu bar.
    static QMenu* FormatMenuOf(OMNSDocument* document)
    {
        QMenuBar* bar = OMMainMenuBar::FindIn(document->GetWindowWidget());
        for (QAction* top : bar->actions())
            if (top->data().toInt() == kFormatMenuTag)
                return top->menu();
        return nullptr;
    }
    // Looks only at the Format menu's own entries, not inside its submenus, and returns null when
    // no entry carries the tag.
    static QAction* FormatItem(OMNSDocument* document, int tag)
    {
        for (QAction* item : FormatMenuOf(document)->actions())
            if (item->data().toInt() == tag)
                return item;
        return nullptr;
    }
    // The menu as a writer opens it.
    static void Open(QMenu& menu) { emit menu.aboutToShow(); }

    // Separators become "-" so that one comparison covers both the wording and the grouping of a
    // menu. The text is the raw action text, in which a literal ampersand appears doubled.
    static std::vector<std::string> Titles(const QMenu& menu)
    {
        std::vector<std::string> titles;
        for (const QAction* item : menu.actions())
            titles.push_back(item->isSeparator() ? "-" : item->text().toStdString());
        return titles;
    }
    // Keeps menu order and repeats, so two checked items of the same name give two entries.
    static std::vector<std::string> CheckedTitles(const QMenu& menu)
    {
        std::vector<std::string> titles;
        for (const QAction* item : menu.actions())
            if (item->isChecked())
                titles.push_back(item->text().toStdString());
        return titles;
    }
};

namespace {

// Scene heading, action, character, dialogue, then a second scene.
const std::vector<std::pair<int, std::string>> kFrontDocumentScript{
    {OVElement::kSceneHeadingType, "INT. LAB - NIGHT"},
    {OVElement::kActionType, "Rain on the windows."},
    {OVElement::kCharacterType, "MARA"},
    {OVElement::kDialogueType, "We start over."},
    {OVElement::kSceneHeadingType, "EXT. ROOF - DAWN"},
    {OVElement::kActionType, "She looks down."},
};

// Gives the names in list order and without menu escaping. It reads the script anew on each call,
// so a rename made by a test is included.
std::vector<std::string> ElementNamesOf(OVScript& script)
{
    std::vector<std::string> names;
    for (const OVElement& element : script.GetElementList().GetElements())
        names.push_back(element.GetName());
    return names;
}

// A widget that takes performChangeElement:, to stand for the script
// view's controller in the chain.
class ChangeElementTakingWidget : public QWidget, public OMResponder
{
public:
    explicit ChangeElementTakingWidget(QWidget* parent) : QWidget(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
    }
    // Claims this one action and refuses the rest, so Change Element becomes enabled because of
    // this widget while other commands are not affected by it.
    bool RespondsToAction(const std::string& action) const override
    {
        return action == kChangeElementAction;
    }
    bool PerformAction(const std::string&, QAction* item) override
    {
        // The name is read from the item's property, not its text, because the text has ampersands
        // doubled for display. A null item records an empty name.
        mChosen = item ? item->property(kElementNameProperty).toString().toStdString() : "";
        return true;
    }
    // Holds the last name received and stays empty until an element has been chosen.
    std::string mChosen;
};

// A text view that validates the text commands as it is told.
class ValidatingQuireTextView : public OMQuireTextView
{
public:
    explicit ValidatingQuireTextView(QWidget* parent) : OMQuireTextView(parent) {}
    // Answers from mStates by command tag. For a tag that is not in the map it returns false and
    // leaves the command untouched, which is how a test makes a command unknown to the view.
    bool UpdateCommand(OVCommandUIObject& command) override
    {
        const auto known = mStates.find(command.GetTag());
        if (known == mStates.end())
            return false;
        command.SetEnabled(known->second.first);
        command.SetChecked(known->second.second);
        return true;
    }
    // id -> (enabled, checked)
    std::map<int, std::pair<bool, bool>> mStates;
};

// A scene pane (index cards, outline) standing in for the scene views'.
class ToolbarScenePane : public OMView
{
public:
    explicit ToolbarScenePane(std::int16_t type) : OMView(MakeWidget()), mType(type) {}
    std::int16_t GetPanelType() const override { return mType; }
    // The display pane is a member, so the pointer stays valid only as long as this view does.
    OVDisplayPane* GetDisplayPane() override { return &mDisplayPane; }

    std::int16_t mType;
    SplitViewTesting::ModeDisplayPane mDisplayPane;

private:
    // Static because it runs while the base class is being constructed, before the members of this
    // class exist. The widget accepts focus so that the pane can become the active one.
    static QWidget* MakeWidget()
    {
        auto* widget = new QWidget;
        widget->setFocusPolicy(Qt::StrongFocus);
        return widget;
    }
};

} // namespace

// ---- The probe ----

class FrontDocumentMenusProbe : public FrontDocumentMenusTest
{
};

// Bookmarks "B1" on paragraph 5 and "B2" on paragraph 2 list B2 then B1;
// choosing B1 selects paragraph 5; with the caret in a Dialogue paragraph
// Change Element checks "Dialogue"; a new highlighter colour redraws the
// highlighter button in it.
TEST_F(FrontDocumentMenusProbe, BookmarksElementsAndHighlighter)
{
    // The paragraph numbers in the description above count from one, while Bookmark and
    // ParagraphStart count from zero. Paragraph 5 is therefore index 4 here.
    OMNSDocument* document = OpenScript(kFrontDocumentScript);
    ASSERT_NE(document, nullptr);
    // The later paragraph gets its bookmark first, so a menu that listed bookmarks in the order
    // they were made would show B1 before B2 and fail.
    Bookmark(document, 4, "B1");
    Bookmark(document, 1, "B2");

    OMScriptToolbar* toolbar = OMScriptToolbar::FindIn(document->GetWindowWidget());
    ASSERT_NE(toolbar, nullptr);
    QMenu& bookmarks = *toolbar->GetBookmarkItem()->GetMenu();
    Open(bookmarks);
    EXPECT_EQ(Titles(bookmarks),
              (std::vector<std::string>{"Bookmarks", "B2", "B1", "-", "Edit Bookmarks\u2026"}));
    // Item 0 is the "Bookmarks" heading and item 1 is B2, so item 2 is B1. Choosing it should
    // select from 58 to 75, the whole fifth paragraph with its return.
    bookmarks.actions().at(2)->trigger();
    const OVGenericRange<int> selected = WindowOf(document)->GetTextDisplay()->GetSelection();
    EXPECT_EQ(selected.mStart, ParagraphStart(document, 4));
    EXPECT_EQ(selected.mEnd, ParagraphStart(document, 5));

    // Two characters into the dialogue, at offset 45, keeps the caret clear of both paragraph
    // boundaries, so there is no doubt which paragraph it belongs to.
    PutCaret(document, ParagraphStart(document, 3) + 2);
    QMenu& elements = *FormatItem(document, kChangeElementMenuTag)->menu();
    Open(elements);
    EXPECT_EQ(CheckedTitles(elements), (std::vector<std::string>{"Dialogue"}));

    QToolButton& button = *toolbar->GetHighlighter()->GetHighlightAction();
    // The picture has to be taken before the colour changes, because the same button is redrawn
    // afterwards. Pixel (25, 25) is the middle of the 50 by 50 picture.
    const QImage before = button.icon().pixmap(QSize(50, 50)).toImage();
    SetCurrentHighlightColor(OVColor(0, 65535, 0));
    Settle();
    const QImage after = button.icon().pixmap(QSize(50, 50)).toImage();
    // The marker's body shows the colour through the picture.
    EXPECT_EQ(QColor(before.pixel(25, 25)), QColor(255, 255, 0));
    // Colour parts run to 65535 in OVColor and to 255 in QColor, so a full green of 65535 is read
    // back as 255.
    EXPECT_EQ(QColor(after.pixel(25, 25)), QColor(0, 255, 0));
}

// ---- Proxies and the delegate ----

TEST_F(FrontDocumentMenusTest, EachDocumentHasAProxyThatTheDelegateFollows)
{
    OMNSDocument* script = OpenScript(kFrontDocumentScript);
    OMDocumentProxyObject* scriptProxy = ProxyOf(script);
    ASSERT_NE(scriptProxy, nullptr);
    EXPECT_TRUE(scriptProxy->IsAvailable());
    EXPECT_EQ(scriptProxy->GetTitle().toStdString(), script->GetDisplayName());
    EXPECT_EQ(mDelegate->GetActiveDocumentProxy(), scriptProxy);

    OMNSDocument* text = OMNSDocument::DocumentWithBlankTextDoc(true);
    ASSERT_NE(text, nullptr);
    int changes = 0;
    // The notifier must stay in a named variable, since Qt ends the subscription when it is
    // destroyed. It is added while the script is still active and does not run at once, so the
    // count starts at 0.
    const QPropertyNotifier counting =
        mDelegate->BindableActiveDocument().addNotifier([&changes] { ++changes; });
    BringToFront(text);
    EXPECT_EQ(mDelegate->GetActiveDocumentProxy(), ProxyOf(text));
    // One change means the delegate went straight from the script's proxy to the text's. Passing
    // through null on the way would have counted as two.
    EXPECT_EQ(changes, 1);
    // The same proxy again changes nothing.
    ProxyOf(text)->Activated();
    // The repeat is reported by both routes, through the proxy and directly to the delegate, and
    // neither may notify the property's listeners again.
    mDelegate->DocumentActivated(ProxyOf(text));
    EXPECT_EQ(changes, 1);

    // A title change reaches the proxy.
    int titleChanges = 0;
    const QPropertyNotifier titles =
        scriptProxy->BindableTitle().addNotifier([&titleChanges] { ++titleChanges; });
    // The script is behind the text document at this point, so this also shows that a proxy
    // follows its title while its document is not the active one.
    script->SetDocumentTitle("Second Draft");
    EXPECT_EQ(scriptProxy->GetTitle().toStdString(), "Second Draft");
    EXPECT_EQ(titleChanges, 1);

    // Closing the active document clears the delegate's.
    text->Close();
    Settle();
    // The script is still open, yet the active proxy becomes null: closing the active document
    // does not by itself promote another one. The clearing is the second counted change.
    EXPECT_EQ(mDelegate->GetActiveDocumentProxy(), nullptr);
    EXPECT_EQ(changes, 2);
}

TEST_F(FrontDocumentMenusTest, TheProxyListsTheScriptsElementsAndTheTextPanel)
{
    OMNSDocument* script = OpenScript(kFrontDocumentScript);
    OVScript& model = *ScriptOf(script);
    // Action is left out of find; an element the set does not hold counts.
    model.GetText()->GetTextData().mElementsUseList.SetFlag("action", false);
    OMDocumentProxyObject& proxy = *ProxyOf(script);
    // The find flag was set directly in the model, so the test posts a panel change and settles
    // before it reads the proxy's list.
    OVNotificationCenter::Instance()->Post(SplitViewNotifications::kActivePanelChanged);
    Settle();

    const QVariantList elements = proxy.GetElements();
    const std::vector<std::string> names = ElementNamesOf(model);
    // This has to stop the test on a mismatch, because the loop below indexes both lists with the
    // same counter.
    ASSERT_EQ(static_cast<std::size_t>(elements.size()), names.size());
    for (std::size_t index = 0; index < names.size(); ++index) {
        const QVariantMap entry = elements.at(static_cast<int>(index)).toMap();
        EXPECT_EQ(entry.value("description").toString().toStdString(), names[index]);
        // The flag is stored under "action" in lower case and must still apply to the element
        // named "Action". The other names have no stored flag and are expected to read as true.
        EXPECT_EQ(entry.value("find").toBool(), names[index] != "Action") << names[index];
    }
    // Listing the elements adds nothing to the stored find set.
    EXPECT_EQ(model.GetText()->GetTextData().mElementsUseList.GetMembers().size(), 1U);
    EXPECT_TRUE(proxy.IsTextPanelActive());

    // A text document lists no elements, but shows its text.
    OMNSDocument* text = OMNSDocument::DocumentWithBlankTextDoc(true);
    BringToFront(text);
    // A text document must give empty lists here rather than fail, since a proxy is asked the same
    // questions whatever kind of document it stands for.
    EXPECT_TRUE(ProxyOf(text)->GetElements().isEmpty());
    EXPECT_TRUE(ProxyOf(text)->IsTextPanelActive());
    EXPECT_TRUE(ProxyOf(text)->CopyParDataType(OVSceneNumberMgr::kBookmark).isEmpty());
}

TEST_F(FrontDocumentMenusTest, TheProxyCopiesBookmarksInTextOrder)
{
    OMNSDocument* script = OpenScript(kFrontDocumentScript, false);
    // Adjacent paragraphs, and the last one without its return.
    Bookmark(script, 5, "Last");
    Bookmark(script, 1, "Rain");
    Bookmark(script, 2, "Mara");
    // The bookmarks were made in the order 5, 1, 2 and must come back by position, at offsets 17,
    // 38 and 75. The one at 75 shows that a last paragraph with no return is not skipped.
    const QVariantList items = ProxyOf(script)->CopyParDataType(OVSceneNumberMgr::kBookmark);
    const std::vector<std::pair<std::string, int>> expected{{"Rain", ParagraphStart(script, 1)},
                                                            {"Mara", ParagraphStart(script, 2)},
                                                            {"Last", ParagraphStart(script, 5)}};
    ASSERT_EQ(static_cast<std::size_t>(items.size()), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        const QVariantMap entry = items.at(static_cast<int>(index)).toMap();
        EXPECT_EQ(entry.value("description").toString().toStdString(), expected[index].first);
        EXPECT_EQ(entry.value("offset").toInt(), expected[index].second);
    }
}

// ---- The highlighter colour ----

namespace {

class HighlighterColorRecorder : public OVObserver
{
public:
    // Stores just the name, one entry per delivery, so a notification sent twice would show up as
    // two entries.
    void Notify(const OVNotification& notification) override
    {
        mNames.push_back(notification.GetName());
    }
    std::vector<std::string> mNames;
};

} // namespace

TEST_F(FrontDocumentMenusTest, TheHighlighterColourIsKeptAndAnnounced)
{
    // The fixture leaves the first colour, bright yellow.
    const OVColor first = GetCurrentHighlightColor();
    EXPECT_EQ(first.GetRed(), 65535);
    EXPECT_EQ(first.GetGreen(), 65535);
    EXPECT_EQ(first.GetBlue(), 0);

    HighlighterColorRecorder recorder;
    // The observer is registered by address and lives on the stack, so it must be removed before
    // the test returns.
    OVNotificationCenter::Instance()->AddObserver(&recorder, kHighlighterColorChangedNotification);
    SetCurrentHighlightColor(OVColor(1, 2, 3));
    Settle();
    // With parts as small as 1, 2 and 3, a colour reduced to 8 bits on the way would not come back
    // as 3.
    EXPECT_EQ(GetCurrentHighlightColor().GetBlue(), 3);
    EXPECT_EQ(recorder.mNames, (std::vector<std::string>{"Highlighter Color Changed"}));
    OVNotificationCenter::Instance()->RemoveObserver(&recorder, std::string());
}

// ---- The front script and the paragraph-data finder ----

TEST_F(FrontDocumentMenusTest, TheFrontScriptIsTheFrontScriptDocumentsOnly)
{
    // These two checks must come before a document is opened. They cover a missing display manager
    // and one that has no front document.
    EXPECT_EQ(GetFrontScript(nullptr), nullptr);
    EXPECT_EQ(GetFrontScript(), nullptr);
    OMNSDocument* script = OpenScript(kFrontDocumentScript);
    EXPECT_EQ(GetFrontScript(), ScriptOf(script));
    OMNSDocument* text = OMNSDocument::DocumentWithBlankTextDoc(true);
    BringToFront(text);
    // The script is still open behind the text document. The result is null because the front
    // document decides, not the nearest script below it.
    EXPECT_EQ(GetFrontScript(OVDisplayMgr::Instance()), nullptr);
}

TEST_F(FrontDocumentMenusTest, TheFinderSelectsAnItemsParagraphWithoutItsReturn)
{
    OMNSDocument* script = OpenScript(kFrontDocumentScript);
    Bookmark(script, 3, "Speech");
    OVTextDisplay* display = WindowOf(script)->GetTextDisplay();
    OVParDataFinder finder;
    finder.CollectAll(OVSceneNumberMgr::kBookmark, display);
    ASSERT_EQ(finder.GetItemCount(), 1U);
    EXPECT_EQ(finder.GetKind(), OVSceneNumberMgr::kBookmark);
    // The item runs from 43 up to but not including 57, the position of the return before the next
    // paragraph at 58. This differs from choosing a bookmark in the toolbar menu, which takes the
    // return as well.
    OVParDataFinder::SelectItem(*finder.GetItem(0), display);
    EXPECT_EQ(display->GetSelection().mStart, ParagraphStart(script, 3));
    EXPECT_EQ(display->GetSelection().mEnd, ParagraphStart(script, 4) - 1);
    // With one item the only valid index is 0, and an index past the end must throw rather than
    // return null.
    EXPECT_THROW(finder.GetItem(1), std::out_of_range);

    // Nothing to collect from no display, or from a kind nobody set.
    finder.CollectAll(OVSceneNumberMgr::kLabel, display);
    // The same finder held one bookmark a moment ago, so a count of 0 shows that collecting
    // replaces the earlier items instead of adding to them.
    EXPECT_EQ(finder.GetItemCount(), 0U);
    finder.CollectAll(OVSceneNumberMgr::kBookmark, nullptr);
    EXPECT_EQ(finder.GetItemCount(), 0U);
}

// ---- The Format menu ----

TEST_F(FrontDocumentMenusTest, TheFontMenuListsTheInstalledFamilies)
{
    OMNSDocument* script = OpenScript({});
    QAction* font = FormatItem(script, kFontMenuTag);
    ASSERT_NE(font, nullptr);
    ASSERT_NE(font->menu(), nullptr);
    const QStringList families = QFontDatabase::families();
    const QList<QAction*> items = font->menu()->actions();
    // Equal counts are required before the loop, which pairs item and family by index and so
    // checks the order too.
    ASSERT_EQ(items.size(), families.size());
    EXPECT_TRUE(families.contains("Courier Orvane"));
    for (int index = 0; index < items.size(); ++index) {
        QString title = families.at(index);
        // Qt takes a single ampersand in an action's text as the mark of a shortcut letter, so a
        // family name that contains one must be doubled to show it.
        title.replace("&", "&&");
        EXPECT_EQ(items.at(index)->text(), title);
        // The family items share one tag and one action, so neither can tell which font was
        // chosen.
        EXPECT_EQ(items.at(index)->data().toInt(), kFontMenuItemTag);
        EXPECT_EQ(GetMenuItemAction(*items.at(index)), kSetFontAction);
        EXPECT_TRUE(items.at(index)->shortcut().isEmpty());
    }
    // Pins the whole top level of the menu, separators included. Adding, moving or renaming an
    // entry means updating this list.
    EXPECT_EQ(Titles(*FormatMenuOf(script)),
              (std::vector<std::string>{"Font", "Change Element", "Style", "Size", "Alignment",
                                        "Line Spacing", "Leading", "Space Before", "Text Color",
                                        "Background Color", "Highlighter", "-", "Page Break Before",
                                        "Show Invisibles", "Toggle Case", "-", "Dual Dialogue", "-",
                                        "Revert Paragraph"}));
}

TEST_F(FrontDocumentMenusTest, ChangeElementIsEnabledWhenSomeoneTakesIt)
{
    OMNSDocument* script = OpenScript(kFrontDocumentScript);
    QMenu& format = *FormatMenuOf(script);
    QAction& changeElement = *FormatItem(script, kChangeElementMenuTag);
    // The script pane's controller takes it from its text view.
    TextViewOf(script)->setFocus();
    Settle();
    Open(format);
    EXPECT_TRUE(changeElement.isEnabled());

    // Nobody takes it from a widget outside the pane.
    auto* outside = new QWidget(script->GetWindowWidget());
    // The widget sits in the same window but outside the script pane, so the document stays in
    // front and only the focus differs from the case before.
    outside->setFocusPolicy(Qt::StrongFocus);
    outside->show();
    outside->setFocus();
    Settle();
    Open(format);
    EXPECT_FALSE(changeElement.isEnabled());

    auto* taker = new ChangeElementTakingWidget(script->GetWindowWidget());
    taker->show();
    taker->setFocus();
    Settle();
    Open(format);
    EXPECT_TRUE(changeElement.isEnabled());

    // The elements are enabled while it takes them; one chosen reaches the
    // taker with its name.
    QMenu& elements = *changeElement.menu();
    Open(elements);
    EXPECT_TRUE(elements.actions().at(3)->isEnabled());
    // Item 3 is compared with the script's fourth element name, so the check does not depend on
    // what that element is called.
    elements.actions().at(3)->trigger();
    EXPECT_EQ(taker->mChosen, ElementNamesOf(*ScriptOf(script)).at(3));
    // The taker is deleted and the focus moved elsewhere before the menu is opened again, so that
    // nothing left in the chain accepts the action.
    delete taker;
    outside->setFocus();
    Settle();
    Open(elements);
    // The item is looked up again after reopening rather than kept from before, so the check does
    // not rely on the menu reusing its actions.
    EXPECT_FALSE(elements.actions().at(3)->isEnabled());
    delete outside;
}

TEST_F(FrontDocumentMenusTest, ChangeElementListsTheFrontScriptsElements)
{
    OMNSDocument* script = OpenScript(kFrontDocumentScript);
    OVScript& model = *ScriptOf(script);
    QMenu& elements = *FormatItem(script, kChangeElementMenuTag)->menu();

    // Two elements of one name are both checked; "&" shows as itself.
    model.GetElementList().GetElements().at(0).SetName("R&D");
    model.GetElementList().GetElements().at(6).SetName("Action");
    // Offset 18, one character into the action paragraph, makes "Action" the name to be checked.
    PutCaret(script, ParagraphStart(script, 1) + 1);
    Open(elements);
    std::vector<std::string> expected;
    for (const std::string& name : ElementNamesOf(model))
        expected.push_back(name == "R&D" ? "R&&D" : name);
    EXPECT_EQ(Titles(elements), expected);
    // Qt derives the icon text by taking the shortcut marks out of the text, so "R&&D" comes back
    // as the "R&D" a writer sees.
    EXPECT_EQ(elements.actions().at(0)->iconText().toStdString(), "R&D");
    // The check mark goes by element name, so the renamed element is checked along with the
    // original one although the caret's paragraph has a single type.
    EXPECT_EQ(CheckedTitles(elements), (std::vector<std::string>{"Action", "Action"}));
    for (const QAction* item : elements.actions()) {
        EXPECT_EQ(item->data().toInt(), kChangeElementMenuTag);
        EXPECT_EQ(GetMenuItemAction(*item), kChangeElementAction);
    }

    // Without a front script the submenu is empty.
    OMNSDocument* text = OMNSDocument::DocumentWithBlankTextDoc(true);
    BringToFront(text);
    // This is still the script window's own menu. It comes up empty because its contents follow
    // the front document, not the window the menu belongs to.
    Open(elements);
    EXPECT_TRUE(elements.actions().isEmpty());
}

TEST_F(FrontDocumentMenusTest, AnEmptyScriptListsEveryElementAndNoBookmarks)
{
    OMNSDocument* script = OpenScript({});
    OVSPText& text = *ScriptOf(script)->GetText();
    // Clears whatever a blank script starts with. The assertion after it makes sure the menus
    // really are opened on a text of length 0, where the caret has no paragraph content to lie in.
    text.DeleteText(OVRangeSpec(0, text.GetTextLength()));
    ASSERT_EQ(text.GetTextLength(), 0);
    QMenu& elements = *FormatItem(script, kChangeElementMenuTag)->menu();
    Open(elements);
    EXPECT_EQ(Titles(elements), ElementNamesOf(*ScriptOf(script)));
    // Without this check, two empty lists would compare equal and the test would pass with no
    // elements listed at all.
    EXPECT_FALSE(ElementNamesOf(*ScriptOf(script)).empty());

    QMenu& bookmarks =
        *OMScriptToolbar::FindIn(script->GetWindowWidget())->GetBookmarkItem()->GetMenu();
    Open(bookmarks);
    EXPECT_EQ(Titles(bookmarks),
              (std::vector<std::string>{"Bookmarks", "No Bookmarks", "-", "Edit Bookmarks\u2026"}));
}

// ---- The toolbar ----

TEST_F(FrontDocumentMenusTest, TheToolbarHoldsItsItemsInOrder)
{
    OMNSDocument* script = OpenScript(kFrontDocumentScript);
    OMScriptToolbar& toolbar = *OMScriptToolbar::FindIn(script->GetWindowWidget());
    std::vector<std::string> names;
    // Separators are left out, as are actions that have no widget in the toolbar, so the names
    // compared are those of the real controls in display order.
    for (QAction* item : toolbar.GetToolBar()->actions())
        if (QWidget* widget = toolbar.GetToolBar()->widgetForAction(item);
            widget && !item->isSeparator())
            names.push_back(widget->objectName().toStdString());
    EXPECT_EQ(names, (std::vector<std::string>{
                         "styleControl", "alignmentControl", "revisionsControl", "bookmarkControl",
                         "bookmarksPopUp", "highlighterSplitView", "splitControl"}));
    // Segment order matters beyond appearance: other tests here address segments by index, such as
    // index 1 of the style control for tag 403.
    const struct
    {
        OMSegmentedControl* mControl;
        std::vector<int> mTags;
    } controls[] = {
        {toolbar.GetStyleItem()->GetSegmentedControl(), {402, 403, 404, 1906, 1903}},
        {toolbar.GetAlignmentItem()->GetSegmentedControl(), {412, 413, 414, 415}},
        {toolbar.GetBookmarkCtrlItem()->GetSegmentedControl(), {2303, 2300, 2302}},
        {toolbar.GetSplitItem()->GetSegmentedControl(), {50306, 50305, 50304}},
    };
    for (const auto& control : controls) {
        std::vector<int> tags;
        for (int index = 0; index < control.mControl->GetSegmentCount(); ++index)
            tags.push_back(control.mControl->GetSegmentTag(index));
        EXPECT_EQ(tags, control.mTags) << control.mControl->objectName().toStdString();
    }
}

TEST_F(FrontDocumentMenusTest, BookmarkAndHighlighterFollowTheActivePane)
{
    OMNSDocument* script = OpenScript(kFrontDocumentScript);
    OMScriptToolbar& toolbar = *OMScriptToolbar::FindIn(script->GetWindowWidget());
    toolbar.Validate();
    EXPECT_TRUE(toolbar.GetBookmarkItem()->GetPopUpButton()->isEnabled());
    EXPECT_TRUE(toolbar.GetHighlighter()->GetHighlightAction()->isEnabled());
    // The pop-up offers the highlighter's colours, " None" first.
    EXPECT_TRUE(toolbar.GetHighlighter()->GetHighlightColorOptions()->isEnabled());
    // The space in front of "None" is part of the title and must be kept for the comparison to
    // hold.
    EXPECT_EQ(toolbar.GetHighlighter()->GetHighlighterMenu()->actions().front()->text(), " None");

    // The maker is shared by the program and replaces the real scene views with plain panes. It is
    // cleared again at the end so that later tests do not get these panes.
    OMViewFactory::SetSceneViewMaker(
        [](std::int16_t type, OMSplitView&) { return new ToolbarScenePane(type); });
    OMSplitView& split = *WindowOf(script)->GetSplitView();
    for (const std::int16_t scenes : {OVView::kIndexCardPanel, OVView::kOutlinePanel}) {
        ASSERT_TRUE(split.SetPanel(1, scenes, 3));
        Settle();
        // The enabled states are not read until the toolbar has been validated against the new
        // pane; before that they could still be those of the script panel.
        toolbar.Validate();
        EXPECT_FALSE(toolbar.GetBookmarkItem()->GetPopUpButton()->isEnabled()) << scenes;
        EXPECT_FALSE(toolbar.GetHighlighter()->GetHighlightAction()->isEnabled()) << scenes;
    }

    // With the script beside the cards and the cards active, bookmarks are
    // listed but cannot be chosen, nor the last item.
    ASSERT_TRUE(split.SetPanel(1, OVView::kScriptPanel, 0));
    split.SetSplitOrientation(OVSplitView::kStacked);
    ASSERT_TRUE(split.SetPanel(2, OVView::kIndexCardPanel, 3));
    ASSERT_TRUE(split.ActivatePane(split.GetSecondPane()));
    Settle();
    // The checks that follow mean something only if the cards are the active pane, so a wrong
    // active pane stops the test here.
    ASSERT_EQ(split.GetActivePane(), split.GetSecondPane());
    Bookmark(script, 2, "Mara");
    QMenu& menu = *toolbar.GetBookmarkItem()->GetMenu();
    Open(menu);
    EXPECT_EQ(Titles(menu)[1], "Mara");
    EXPECT_FALSE(menu.actions().at(1)->isEnabled());
    EXPECT_FALSE(menu.actions().last()->isEnabled());

    // A hidden window is left alone.
    script->GetWindowWidget()->hide();
    // The loop above left the button disabled, and validating it while the window is hidden must
    // not turn it on.
    toolbar.GetBookmarkItem()->Validate();
    EXPECT_FALSE(toolbar.GetBookmarkItem()->GetPopUpButton()->isEnabled());
    OMViewFactory::SetSceneViewMaker({});
}

TEST_F(FrontDocumentMenusTest, TheBookmarksMenuFrameAndItsBadInput)
{
    OMNSDocument* script = OpenScript(kFrontDocumentScript, false);
    OMScriptToolbar& toolbar = *OMScriptToolbar::FindIn(script->GetWindowWidget());
    QMenu& menu = *toolbar.GetBookmarkItem()->GetMenu();
    Open(menu);
    EXPECT_EQ(Titles(menu),
              (std::vector<std::string>{"Bookmarks", "No Bookmarks", "-", "Edit Bookmarks\u2026"}));
    // "No Bookmarks" is only a placeholder, so it must not be possible to choose it.
    EXPECT_FALSE(menu.actions().at(1)->isEnabled());

    // "&" shows as itself; the last paragraph, without a return, selects to
    // the text's end.
    Bookmark(script, 5, "R&D");
    Open(menu);
    // The size is 4 both before and after the first bookmark, because the bookmark takes the
    // placeholder's position instead of joining it.
    ASSERT_EQ(menu.actions().size(), 4);
    EXPECT_EQ(menu.actions().at(1)->iconText().toStdString(), "R&D");
    // The item carries the paragraph's starting offset, 75 here, as its data.
    EXPECT_EQ(menu.actions().at(1)->data().toInt(), ParagraphStart(script, 5));
    menu.actions().at(1)->trigger();
    const OVGenericRange<int> selected = WindowOf(script)->GetTextDisplay()->GetSelection();
    EXPECT_EQ(selected.mStart, ParagraphStart(script, 5));
    // There is no return to include, so the selection runs from 75 to 90, the text's length, and
    // not one position beyond it.
    EXPECT_EQ(selected.mEnd, ScriptOf(script)->GetText()->GetTextLength());

    // A secure text lists them disabled.
    WindowOf(script)->GetQuireText()->SetReadOnly(true);
    Open(menu);
    EXPECT_FALSE(menu.actions().at(1)->isEnabled());
    EXPECT_FALSE(menu.actions().last()->isEnabled());
    // Makes the text writable again before the fixture takes the document down.
    WindowOf(script)->GetQuireText()->SetReadOnly(false);
}

TEST_F(FrontDocumentMenusTest, TheSegmentedControlsValidateAgainstTheTextView)
{
    OMNSDocument* script = OpenScript(kFrontDocumentScript);
    OMScriptToolbar& toolbar = *OMScriptToolbar::FindIn(script->GetWindowWidget());
    OMSegmentedControl& style = *toolbar.GetStyleItem()->GetSegmentedControl();
    OMSegmentedControl& revisions = *toolbar.GetRevisionsItem()->GetSegmentedControl();
    OMSegmentedControl& bookmarks = *toolbar.GetBookmarkCtrlItem()->GetSegmentedControl();

    // The script's text view answers the style commands: its plain text
    // clears the italic segment. Its pane answers the bookmark and revision
    // commands: both controls are enabled.
    TextViewOf(script)->setFocus();
    Settle();
    style.setEnabled(true);
    // The italic segment is selected by hand against the plain text, so the test can tell a
    // validation that clears it from one that does nothing.
    style.SetSegmentSelected(1, true);
    toolbar.Validate();
    EXPECT_TRUE(style.isEnabled());
    EXPECT_FALSE(style.IsSegmentSelected(1));
    EXPECT_TRUE(bookmarks.isEnabled());
    EXPECT_TRUE(revisions.isEnabled());

    // Away from the text view: disabled, selections cleared except the
    // revisions'.
    revisions.SetSegmentSelected(0, true);
    // A tool button can hold the focus but is no text view, so the commands find nobody in the
    // pane to answer them while the window stays in front.
    auto* other = new QToolButton(script->GetWindowWidget());
    other->setFocusPolicy(Qt::StrongFocus);
    other->show();
    other->setFocus();
    Settle();
    toolbar.Validate();
    EXPECT_FALSE(style.isEnabled());
    // An index of -1 means that no segment is selected.
    EXPECT_EQ(style.GetSelectedSegment(), -1);
    EXPECT_TRUE(revisions.IsSegmentSelected(0));
    delete other;
}

TEST_F(FrontDocumentMenusTest, TheStyleControlShowsWhatTheTextViewAnswers)
{
    QWidget window;
    auto* view = new ValidatingQuireTextView(&window);
    OMSegmentedControl* control = new OMSegmentedControl(&window);
    for (int tag : {402, 403, 404, 1906, 1903})
        control->AddSegment(QString::number(tag), QString(), tag);
    // Declared after the window, so it is destroyed first. The window then deletes its children,
    // the control and the view, once nothing here refers to them.
    OMSegmentedControlStyleItem item(control);
    window.show();
    // The window must be active and the view focused, as the commands are answered by the view
    // that has the focus.
    QApplication::setActiveWindow(&window);
    view->setFocus();
    Settle();

    // The last command's enabled state is the control's; checked commands
    // select their segments, unchecked ones clear theirs.
    const struct
    {
        std::map<int, std::pair<bool, bool>> mStates;
        bool mEnabled;
        std::vector<bool> mSelected;
    } cases[] = {
        {{{402, {true, true}},
          {403, {true, false}},
          {404, {true, true}},
          {1906, {true, false}},
          {1903, {true, false}}},
         true,
         {true, false, true, false, false}},
        {{{402, {true, false}},
          {403, {true, true}},
          {404, {true, false}},
          {1906, {true, false}},
          {1903, {false, false}}},
         false,
         {false, true, false, false, false}},
        // A command the view does not know counts as disabled and leaves
        // its segment as it was.
        {{{402, {true, true}}}, false, {true, true, false, false, false}},
    };
    // The cases share one control and depend on their order. The last one answers only 402, so
    // segment 0 becomes selected, segment 1 keeps the selection the second case gave it, and the
    // unanswered 1903 leaves the control disabled.
    for (const auto& each : cases) {
        view->mStates = each.mStates;
        item.Validate();
        // In the second case four commands are enabled and the control is still disabled, because
        // 1903 is validated last and decides.
        EXPECT_EQ(control->isEnabled(), each.mEnabled);
        std::vector<bool> selected;
        for (int index = 0; index < control->GetSegmentCount(); ++index)
            selected.push_back(control->IsSegmentSelected(index));
        EXPECT_EQ(selected, each.mSelected);
    }
}

TEST_F(FrontDocumentMenusTest, TheHighlighterButtonAndItsDivider)
{
    OMNSDocument* script = OpenScript(kFrontDocumentScript);
    OMHighlighterToolbarItem& highlighter =
        *OMScriptToolbar::FindIn(script->GetWindowWidget())->GetHighlighter();
    OMHighlighterToolbarItemSplitView& split = *highlighter.GetSplitView();
    ASSERT_EQ(split.count(), 2);
    EXPECT_EQ(split.widget(0), highlighter.GetHighlightAction());
    EXPECT_EQ(split.widget(1), highlighter.GetHighlightColorOptions());
    EXPECT_EQ(split.handleWidth(), 0);
    // Qt numbers a splitter's handles by the widget that follows them, so the divider between the
    // two buttons is handle 1. With no width and disabled, it cannot be dragged.
    EXPECT_FALSE(split.handle(1)->isEnabled());
    EXPECT_EQ(highlighter.GetHighlighterOverflowMenuItem()->menu(),
              highlighter.GetHighlighterMenu());

    // The picture at each scale: 50 points, the colour inside the marker,
    // nothing outside it.
    SetCurrentHighlightColor(OVColor(65535, 0, 0));
    for (const double scale : {1.0, 2.0}) {
        const QImage image = OMHighlighterToolbarItem::TintedHighlighterImage(scale);
        ASSERT_FALSE(image.isNull());
        // The image is measured in pixels, so it is 50 wide at scale 1 and 100 at scale 2. The
        // samples are taken at half the size, (25, 25) and (50, 50), to land on the same point of
        // the marker.
        EXPECT_EQ(image.width(), static_cast<int>(50 * scale));
        EXPECT_EQ(QColor(image.pixel(image.width() / 2, image.height() / 2)), QColor(255, 0, 0));
        // An alpha of 0 near the corner shows that the tint is kept to the marker and does not
        // fill the whole square.
        EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0);
    }

    // Taken down, it no longer follows the colour.
    highlighter.Shutdown();
    SetCurrentHighlightColor(OVColor(0, 0, 65535));
    Settle();
    // Red was the colour before the shutdown and blue came after it. Still finding red after
    // settling shows that the button no longer reacts to the change.
    const QImage shown = highlighter.GetHighlightAction()->icon().pixmap(QSize(50, 50)).toImage();
    EXPECT_EQ(QColor(shown.pixel(25, 25)), QColor(255, 0, 0));
}
