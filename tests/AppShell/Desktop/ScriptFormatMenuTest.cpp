#include "ColorMenuColors.h"
#include "HighlighterColor.h"
#include "LaunchedProgramTestSupport.h"
#include "OMCommandRouting.h"
#include "OMContextMenuImp.h"
#include "OMDocumentCommandResponder.h"
#include "OMDocumentWindow.h"
#include "OMMainMenuBar.h"
#include "OMMenuCommandUIObject.h"
#include "OMQuireCommandFactory.h"
#include "OMQuireTextPP.h"
#include "OMQuireTextView.h"
#include "OMSPSplitView.h"
#include "OMScriptToolbar.h"
#include "OMSegmentedControl.h"
#include "OMSplitSegmentToolbarItem.h"
#include "OMSplitView.h"
#include "OMTextContextMenu.h"
#include "OVColor.h"
#include "OVCommandUIObject.h"
#include "OVDocumentRangeSpec.h"
#include "OVEmbeddedRef.h"
#include "OVFontDesc.h"
#include "OVFontMenuCommand.h"
#include "OVFontSizeMenuCommand.h"
#include "OVNotHandledCommand.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVObserver.h"
#include "OVParagraphDesc.h"
#include "OVParagraphRangeSpec.h"
#include "OVQuireUndo.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVSecureScriptPaneCommandFactory.h"
#include "OVSpaceBeforeMenuCommand.h"
#include "OVTextDisplay.h"
#include "OVTextPaneCommandHandler.h"
#include "OVTextPosition.h"
#include "OVUndoMgr.h"
#include "OVUsageEvent.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// What the notification centre tells: usage events by name, and the posts
// of one notification with their senders.
class FormatMenuListener : public OVObserver
{
public:
    // The callback is optional. It runs inside Notify, while the post is still being delivered, so
    // a test can sample the document at the very moment of the announcement rather than after the
    // command has finished.
    explicit FormatMenuListener(std::function<void()> onHighlighter = {})
        : mOnHighlighter(std::move(onHighlighter))
    {
        OVNotificationCenter::Instance()->AddObserver(this, kUsageEventNotification);
        OVNotificationCenter::Instance()->AddObserver(this, kHighlighterColorChangedNotification);
    }
    // The centre was given this object's address, and the tests keep the listener on the stack, so
    // it has to be taken out before that storage goes.
    ~FormatMenuListener() override
    {
        OVNotificationCenter::Instance()->RemoveObserver(this, std::string());
    }
    // A usage event carries its name in the argument, so the argument is what is kept. For a
    // highlighter post the sender is stored before the callback runs, so the callback already sees
    // the current post in the list.
    void Notify(const OVNotification& notification) override
    {
        if (notification.GetName() == kUsageEventNotification)
            mEvents.push_back(notification.GetArgument());
        if (notification.GetName() == kHighlighterColorChangedNotification) {
            // Kept as a bare address for comparison and not dereferenced here; the highlighter
            // test expects it to be null.
            mHighlighterSenders.push_back(notification.mSender);
            if (mOnHighlighter)
                mOnHighlighter();
        }
    }
    // Matches the whole name exactly, over what has arrived since the listener was made or since a
    // test last cleared mEvents.
    bool Saw(const std::string& event) const
    {
        return std::find(mEvents.begin(), mEvents.end(), event) != mEvents.end();
    }

    std::vector<std::string> mEvents;
    std::vector<const void*> mHighlighterSenders;
    std::function<void()> mOnHighlighter;
};

// Real script windows on the launched application, with the program's
// context menu, command factory and document responder installed as at
// start-up; menus are read after they are shown.
class ScriptFormatMenuTest : public LaunchedProgramTest
{
protected:
    // The hooks go in before a window is opened, since OpenScript is called from the test body.
    // The destructor removes them in the reverse order.
    ScriptFormatMenuTest()
    {
        OMDocumentCommandResponder::Install();
        OMTextContextMenu::Install();
        OMQuireCommandFactory::Install();
    }
    // The menu runner and colour picker are emptied first because tests set lambdas that capture
    // their own locals by reference, such as the custom colour in the highlighter test; one left
    // behind would refer to a dead stack frame. The current highlight colour does not belong to a
    // document, so it is put back to a fixed value for the next test.
    ~ScriptFormatMenuTest() override
    {
        OMContextMenuImp::SetMenuRunner({});
        OMQuireTextView::SetColorPicker({});
        OMQuireCommandFactory::Remove();
        OMTextContextMenu::Remove();
        OMDocumentCommandResponder::Remove();
        SetCurrentHighlightColor(OVColor(65535, 65535, 0));
    }

    // Returns null when the blank document cannot be made, so callers assert on the result before
    // using it. On success the window is active, its text view has the focus and the caret stands
    // at offset 0.
    OMNSDocument* OpenScript(const std::vector<std::pair<int, std::string>>& paragraphs)
    {
        OMNSDocument* document = OMNSDocument::DocumentWithBlankScriptDoc(true);
        if (!document)
            return nullptr;
        // An empty list leaves the blank document as it was created, which is how the empty-text
        // test gets a length of 0.
        if (!paragraphs.empty())
            SetParagraphs(*ScriptOf(document), paragraphs);
        Activate(document);
        Select(document, 0, 0);
        return document;
    }
    // The order matters: the window is shown and made active, its activation is reported and the
    // pending events are run, and only then is the focus given. Key clicks and menu validation in
    // the tests rely on this state.
    static void Activate(OMNSDocument* document)
    {
        QWidget* window = document->GetWindowWidget();
        window->show();
        QApplication::setActiveWindow(window);
        WindowOf(document)->PostActivated();
        Settle();
        // Looked up after the window is shown, because the fallback in TextViewOf accepts visible
        // children only.
        if (OMQuireTextView* view = TextViewOf(document))
            view->setFocus();
        Settle();
    }
    static OVSPText& TextOf(OMNSDocument* document) { return *ScriptOf(document)->GetText(); }
    // Prefers the view that has the window's focus, so that with more than one pane the active one
    // is used. Otherwise the first visible text view is taken, and null is returned when there is
    // none.
    static OMQuireTextView* TextViewOf(OMNSDocument* document)
    {
        QWidget* focus = document->GetWindowWidget()->focusWidget();
        if (auto* view = dynamic_cast<OMQuireTextView*>(focus))
            return view;
        for (QWidget* child : document->GetWindowWidget()->findChildren<QWidget*>())
            if (auto* view = dynamic_cast<OMQuireTextView*>(child); view && view->isVisible())
                return view;
        return nullptr;
    }
    // Equal offsets give a caret. The selection is set on the display directly, so no mouse event
    // or menu is involved.
    static void Select(OMNSDocument* document, std::int32_t start, std::int32_t end)
    {
        DisplayOf(document).SetSelection(OVRangeSpec(start, end), false);
    }
    // Walks from offset 0, taking the end of one paragraph's full range as the start of the next,
    // then returns the text range of the one reached. For index 0 the loop does not run, and
    // kFormatScript gives 0 to 12 for "Hello there.". The index is not checked against the number
    // of paragraphs, so the caller must know that the paragraph exists.
    static OVGenericRange<int> ParagraphOf(OMNSDocument* document, int index)
    {
        OVSPText& text = TextOf(document);
        std::int32_t start = 0;
        for (int each = 0; each < index; ++each)
            start = text.GetParagraphRange(start).mEnd;
        return text.GetParagraphTextRange(start);
    }
    // Passes true as GetText's second argument. Tests that compare an action paragraph as it was
    // typed call GetText with false there instead; this helper is used on cues, which are written
    // in capitals anyway.
    static std::string ParagraphText(OMNSDocument* document, int index)
    {
        const OVGenericRange<int> range = ParagraphOf(document, index);
        return TextOf(document).GetText(OVRangeSpec(range), true, false);
    }
    static int UndoCount(OMNSDocument* document)
    {
        return TextOf(document).GetUndoMgr()->GetUndoCount();
    }
    // Gives -1 both when the stack has no top and when the top step is not an OVQuireUndo, so a
    // comparison with a real kind fails in either case.
    static int TopUndoKind(OMNSDocument* document)
    {
        const auto* top =
            dynamic_cast<const OVQuireUndo*>(TextOf(document).GetUndoMgr()->GetUndoTop());
        return top ? top->GetKind() : -1;
    }
    // Whether the command leaves its item enabled.
    static bool CommandEnables(const OVCommand& command)
    {
        // Asks the command directly, without a menu. The answer is read from the flag whose
        // address the UI object receives; it starts false, so a command that reports nothing
        // counts as disabled.
        QAction item;
        bool enabled = false;
        OVCommandUIObject state(new OMMenuCommandUIObject(&item, &enabled));
        command.UpdateUI(state);
        return enabled;
    }
    // Needs a window that contains an OMSPSplitView. The reference points into the window, so
    // tests may hold it across splits and swaps while the document stays open.
    static OMSplitView& SplitOf(OMNSDocument* document)
    {
        return *document->GetWindowWidget()->findChild<OMSPSplitView*>()->GetSplitView();
    }

    // The first item with the id in the window's menu bar, its menu shown
    // (so validated) first; null when none has it.
    static QAction* Item(OMNSDocument* document, int id, const QString& title = QString())
    {
        // Several items can share one id, as the font sizes do under 50011 and the named colours
        // under 50061, so the title picks one of them. Without a title the first match in menu
        // order is returned.
        QMenuBar* bar = OMMainMenuBar::FindIn(document->GetWindowWidget());
        return bar ? FindItemIn(bar->actions(), id, title) : nullptr;
    }
    // Searches depth first, looking at a menu's own items before going into its submenus. An item
    // without data reads as id 0, so a search for 0 needs a title to mean anything.
    static QAction* FindItemIn(const QList<QAction*>& items, int id, const QString& title)
    {
        for (QAction* item : items) {
            QMenu* menu = item->menu();
            if (!menu)
                continue;
            // Emitting the signal runs the slots that fill and validate the menu without opening
            // it on the screen. Without it the enabled and checked states, and items built on
            // demand, could be those of an earlier selection.
            emit menu->aboutToShow();
            for (QAction* each : menu->actions())
                if (!each->menu() && !each->isSeparator() && each->data().toInt() == id &&
                    (title.isEmpty() || each->text() == title))
                    return each;
            if (QAction* deeper = FindItemIn(menu->actions(), id, title))
                return deeper;
        }
        return nullptr;
    }
    // Chooses the item as a writer does; false when it was missing or
    // disabled.
    static bool Choose(OMNSDocument* document, int id, const QString& title = QString())
    {
        // The item is looked up afresh for each choice, so its state follows the current
        // selection. The enabled test is needed because triggering a disabled QAction does
        // nothing, which would otherwise pass for a choice that had no effect.
        QAction* item = Item(document, id, title);
        if (!item || !item->isEnabled())
            return false;
        item->trigger();
        Settle();
        return true;
    }
    static bool Enabled(OMNSDocument* document, int id, const QString& title = QString())
    {
        // A missing item counts as disabled too. That is why the secure-text test first asserts
        // that items 402 and 50011 are enabled before it expects them to be off.
        QAction* item = Item(document, id, title);
        return item && item->isEnabled();
    }
    static bool Checked(OMNSDocument* document, int id, const QString& title = QString())
    {
        QAction* item = Item(document, id, title);
        return item && item->isChecked();
    }

    // A right click at the offset's character: the menu's titles (separators
    // as "-") and enabled states are recorded, and the item titled choice,
    // if any, chosen.
    struct ContextMenuSeen
    {
        // This list and mEnabled run in step, one entry for an item at the top level of the menu.
        // Items of a submenu are not recorded, though they can be chosen.
        std::vector<std::string> mTitles;
        std::vector<bool> mEnabled;
        // Tells a menu that did not open from one that opened with no items.
        bool mShown = false;
    };
    ContextMenuSeen RightClick(OMNSDocument* document, QPoint inView, const QString& choice = {},
                               const char* shot = nullptr)
    {
        ContextMenuSeen seen;
        // The runner takes the place of the menu's own wait for the user: the action it returns is
        // the choice, and null closes the menu without one. It fills the local record by
        // reference, while the title and shot name are copied.
        OMContextMenuImp::SetMenuRunner([&seen, choice, shot](QMenu& menu, const QPoint& at) {
            seen.mShown = true;
            if (shot) {
                menu.popup(at);
                SaveFormatMenuShot(shot);
                menu.hide();
            }
            QAction* chosen = nullptr;
            // The loop does not stop at a match, because the remaining titles and states must
            // still be recorded. If a title occurs twice, the later item wins.
            for (QAction* item : menu.actions()) {
                seen.mTitles.push_back(item->isSeparator() ? "-" : item->text().toStdString());
                seen.mEnabled.push_back(item->isEnabled());
                if (!choice.isEmpty() && item->text() == choice)
                    chosen = item;
                // A submenu's items can be chosen too (the synonyms).
                if (item->menu() && !choice.isEmpty())
                    for (QAction* sub : item->menu()->actions())
                        if (sub->text() == choice)
                            chosen = sub;
            }
            return chosen;
        });
        QTest::mouseClick(TextViewOf(document), Qt::RightButton, Qt::NoModifier, inView);
        Settle();
        // The runner refers to this function's local record, so it must be gone before the
        // function returns.
        OMContextMenuImp::SetMenuRunner({});
        return seen;
    }
    // With ORVANE_FORMAT_MENU_SHOTS naming a folder (a run on a real
    // display), the screen is saved there as name.png.
    static void SaveFormatMenuShot(const char* name)
    {
        const QString folder = qEnvironmentVariable("ORVANE_FORMAT_MENU_SHOTS");
        if (folder.isEmpty())
            return;
        // Ten rounds of processing events and waiting 30 ms give the window system about 300 ms to
        // finish drawing before the grab.
        for (int round = 0; round < 10; ++round) {
            QApplication::processEvents();
            QTest::qWait(30);
        }
        QScreen* screen = QGuiApplication::primaryScreen();
        // Window id 0 grabs the whole screen, so popups that lie outside the script window are in
        // the picture. A failed save does not fail the test.
        if (screen)
            screen->grabWindow(0).save(folder + "/" + QString::fromLatin1(name) + ".png");
    }
    // Opens the window's menu with the title on the screen for a shot.
    static void ShootMenu(OMNSDocument* document, const QString& title, const char* name)
    {
        // Leaves before a menu is touched, so an ordinary run does not open popups that could take
        // the focus from the text.
        if (qEnvironmentVariable("ORVANE_FORMAT_MENU_SHOTS").isEmpty())
            return;
        QMenuBar* bar = OMMainMenuBar::FindIn(document->GetWindowWidget());
        // A window without a menu bar gives an empty list, and the loop is skipped.
        for (QAction* top : bar ? bar->actions() : QList<QAction*>())
            if (top->menu() && top->text() == title) {
                bar->setActiveAction(top);
                SaveFormatMenuShot(name);
                top->menu()->hide();
            }
    }
    // Gives a point in view coordinates two pixels inside the character's left edge and halfway
    // down its height, so the click falls on that character and not on its neighbour. A box at
    // (100, 40) with height 20 gives (102, 50).
    static QPoint PointOf(OMNSDocument* document, std::int32_t offset)
    {
        const OVGenericRect<int> rect = TextOf(document).GetCharRect(OVTextPosition(offset));
        return QPoint(rect.mX + 2, rect.mY + rect.mHeight / 2);
    }
};

namespace {

// The tests use literal offsets into the first paragraph: "Hello" is 0 to 5, "there" is 6 to 11
// and the paragraph's text ends at 12. The two speeches that follow each other are what Dual
// Dialogue needs to form a block. Changing these texts means changing the offsets too.
const std::vector<std::pair<int, std::string>> kFormatScript{
    {OVElement::kActionType, "Hello there."}, {OVElement::kCharacterType, "JOHN"},
    {OVElement::kDialogueType, "Hi."},        {OVElement::kCharacterType, "MARY"},
    {OVElement::kDialogueType, "Hey."},
};

// A bit counts only when it is set and also marked valid for the range. A range that is partly
// bold therefore gives false, so false means "not bold throughout" and not "no bold in it".
bool StyleOfRangeHas(OVSPText& text, std::int32_t start, std::int32_t end, std::int32_t bits)
{
    const OVFontDesc desc = text.GetFontDesc(OVRangeSpec(start, end));
    return (desc.GetStyle() & desc.GetValidStyles() & bits) == bits;
}

} // namespace

// ---- The probe ----

class ScriptFormatMenuProbe : public ScriptFormatMenuTest
{
};

// "Hello" made bold from the Format menu, "V.O." chosen from the context
// menu on the cue, the window split from the View menu and its panes
// swapped; two undos give back the cue, then the plain word.
TEST_F(ScriptFormatMenuProbe, BoldCueExtensionSplitSwapAndUndo)
{
    OMNSDocument* document = OpenScript(kFormatScript);
    ASSERT_NE(document, nullptr);
    OVSPText& text = TextOf(document);

    Select(document, 0, 5);
    ASSERT_TRUE(Choose(document, 402, "Bold"));
    EXPECT_TRUE(StyleOfRangeHas(text, 0, 5, OVQuireCmdHandler::kBold));
    EXPECT_FALSE(StyleOfRangeHas(text, 6, 11, OVQuireCmdHandler::kBold));
    ShootMenu(document, "Format", "format-menu");

    const std::int32_t cue = ParagraphOf(document, 1).mStart;
    const ContextMenuSeen seen =
        RightClick(document, PointOf(document, cue + 1), "V.O.", "context-menu");
    ASSERT_TRUE(seen.mShown);
    // The extension goes after the name in brackets, with a space before it, so the cue's own
    // letters are kept.
    EXPECT_EQ(ParagraphText(document, 1), "JOHN (V.O.)");

    OMSplitView& split = SplitOf(document);
    ASSERT_TRUE(Choose(document, 50305));
    EXPECT_EQ(split.GetSplitOrientation(), 2);
    // The panes are noted before the swap, so that the check afterwards compares identities: the
    // old second pane must now be first, and the old first pane second.
    OMView* first = split.GetMacFirstPane();
    OMView* second = split.GetMacSecondPane();
    ASSERT_TRUE(Choose(document, 50307));
    EXPECT_EQ(split.GetMacFirstPane(), second);
    EXPECT_EQ(split.GetMacSecondPane(), first);
    SaveFormatMenuShot("split-window");

    // Splitting and swapping came after the cue was changed, yet the first undo already gives back
    // the cue: the window's layout leaves no step on the text's undo stack. The bold word is still
    // there until the second undo.
    ASSERT_TRUE(Choose(document, 11));
    EXPECT_EQ(ParagraphText(document, 1), "JOHN");
    EXPECT_TRUE(StyleOfRangeHas(text, 0, 5, OVQuireCmdHandler::kBold));
    ASSERT_TRUE(Choose(document, 11));
    EXPECT_FALSE(StyleOfRangeHas(text, 0, 5, OVQuireCmdHandler::kBold));
}

// ---- Styles ----

TEST_F(ScriptFormatMenuTest, StyleItemsAreCheckedByTheSelectionsUniformStyle)
{
    OMNSDocument* document = OpenScript(kFormatScript);
    ASSERT_NE(document, nullptr);
    Select(document, 0, 5);
    // 401 is the plain item: it is checked while the selection has no style, and choosing 403
    // (italic) clears it.
    EXPECT_TRUE(Checked(document, 401));
    EXPECT_FALSE(Checked(document, 402));
    ASSERT_TRUE(Choose(document, 403));
    EXPECT_TRUE(Checked(document, 403));
    EXPECT_FALSE(Checked(document, 401));
    // Half italic: neither italic nor plain.
    Select(document, 0, 11);
    EXPECT_FALSE(Checked(document, 403));
    EXPECT_FALSE(Checked(document, 401));
    // Italic again over the mixed range adds it everywhere; once more
    // takes it off.
    ASSERT_TRUE(Choose(document, 403));
    EXPECT_TRUE(StyleOfRangeHas(TextOf(document), 0, 11, OVQuireCmdHandler::kItalic));
    ASSERT_TRUE(Choose(document, 403));
    EXPECT_TRUE(Checked(document, 401));
}

TEST_F(ScriptFormatMenuTest, BoldOnACaretMakesOnlyTheNextTypedTextBold)
{
    // Inside a paragraph and at its end.
    for (const std::int32_t at : {5, 12}) {
        // A new document for each position, so the text typed in the first round cannot shift the
        // offsets of the second.
        OMNSDocument* document = OpenScript(kFormatScript);
        ASSERT_NE(document, nullptr);
        Select(document, at, at);
        ASSERT_TRUE(Choose(document, 402));
        // Choosing bold with a caret changes none of the existing text; the style waits for the
        // next typed characters.
        EXPECT_FALSE(StyleOfRangeHas(TextOf(document), 0, 12, OVQuireCmdHandler::kBold));
        QTest::keyClicks(TextViewOf(document), " Big");
        Settle();
        std::string expected = "Hello there.";
        // At 5 this gives "Hello Big there.", at 12 "Hello there. Big". The four typed characters
        // then occupy at to at + 4, which is the range that must be bold.
        expected.insert(static_cast<std::size_t>(at), " Big");
        // As typed: the element shows the paragraph in capitals.
        const OVGenericRange<int> action = ParagraphOf(document, 0);
        EXPECT_EQ(TextOf(document).GetText(OVRangeSpec(action), false, false), expected) << at;
        EXPECT_TRUE(StyleOfRangeHas(TextOf(document), at, at + 4, OVQuireCmdHandler::kBold)) << at;
        EXPECT_FALSE(StyleOfRangeHas(TextOf(document), 0, at, OVQuireCmdHandler::kBold)) << at;
    }
}

TEST_F(ScriptFormatMenuTest, ASecureTextDisablesStylesSizesAndFontsButNotAlignment)
{
    OMNSDocument* document = OpenScript(kFormatScript);
    ASSERT_NE(document, nullptr);
    Select(document, 0, 5);
    ASSERT_TRUE(Enabled(document, 402));
    ASSERT_TRUE(Enabled(document, 50011, "12"));
    // Read-only is what makes a text secure for this test. The items were seen enabled just
    // before, so their disabled state comes from this call.
    TextOf(document).SetReadOnly(true);
    for (const int id : {401, 402, 403, 404, 1903, 1906})
        EXPECT_FALSE(Enabled(document, id)) << id;
    EXPECT_FALSE(Enabled(document, 50011, "12"));
    EXPECT_FALSE(Enabled(document, 5009));
    for (const int id : {412, 413, 414, 415})
        EXPECT_TRUE(Enabled(document, id)) << id;
    // Alignment 0 is left: checked alone.
    EXPECT_TRUE(Checked(document, 412));
    EXPECT_FALSE(Checked(document, 413));
    TextOf(document).SetReadOnly(false);
}

// ---- Alignment from the toolbar ----

TEST_F(ScriptFormatMenuTest, CentringFromAToolbarBringsTheViewsWindowForward)
{
    OMNSDocument* back = OpenScript(kFormatScript);
    ASSERT_NE(back, nullptr);
    // Taken while the first window is in front; the second OpenScript then moves the activation
    // away, and the actions below are sent to a view in a window that is behind.
    OMQuireTextView* view = TextViewOf(back);
    OMNSDocument* front = OpenScript(kFormatScript);
    ASSERT_NE(front, nullptr);
    ASSERT_TRUE(QApplication::activeWindow() == front->GetWindowWidget());

    // Stands for the toolbar segment that sends the action; changeAlignment: takes the alignment
    // from the id in its data.
    QAction segment;
    segment.setData(414);
    ASSERT_TRUE(view->PerformAction("alignRight:", &segment));
    EXPECT_EQ(TextOf(back).GetParagraphSpec(OVRangeSpec(0, 0)).GetAlignment(), 2);
    EXPECT_TRUE(QApplication::activeWindow() == front->GetWindowWidget())
        << "right alignment leaves the window behind";

    // The view still answers true for an id that is not an alignment, so the unchanged value 2 is
    // what shows that nothing was done.
    segment.setData(999);
    ASSERT_TRUE(view->PerformAction("changeAlignment:", &segment));
    EXPECT_EQ(TextOf(back).GetParagraphSpec(OVRangeSpec(0, 0)).GetAlignment(), 2)
        << "an unknown segment does nothing";

    segment.setData(413);
    ASSERT_TRUE(view->PerformAction("changeAlignment:", &segment));
    // Lets the change of active window take effect before it is checked.
    Settle();
    EXPECT_EQ(TextOf(back).GetParagraphSpec(OVRangeSpec(0, 0)).GetAlignment(), 1);
    EXPECT_TRUE(QApplication::activeWindow() == back->GetWindowWidget());
}

// ---- Paragraph formats ----

TEST_F(ScriptFormatMenuTest, SpacingAndLeadingItemsSetAndCheckTheirValues)
{
    struct Case
    {
        // mSpacing says whether mValue is compared with the paragraph's spacing or with its
        // leading. The two are separate groups of items, and an item excludes others of its own
        // group only.
        int mId;
        bool mSpacing;
        std::int32_t mValue;
    };
    // The zero value comes last in its group, after non-zero ones, so reading 0 shows that the
    // item reset the paragraph and not merely that it was left at its default.
    const std::vector<Case> cases{{2001, true, 0x20000}, {2003, true, 0x18000}, {2000, true, 0},
                                  {2615, false, -2},     {2616, false, -1},     {2618, false, 1},
                                  {2617, false, 0}};
    OMNSDocument* document = OpenScript(kFormatScript);
    ASSERT_NE(document, nullptr);
    for (const Case& c : cases) {
        Select(document, 0, 3);
        ASSERT_TRUE(Choose(document, c.mId)) << c.mId;
        const OVParagraphDesc spec = TextOf(document).GetParagraphSpec(OVRangeSpec(0, 3));
        EXPECT_EQ(c.mSpacing ? spec.GetSpacing() : spec.GetLeading(), c.mValue) << c.mId;
        EXPECT_TRUE(Checked(document, c.mId)) << c.mId;
        for (const Case& other : cases) {
            if (other.mSpacing == c.mSpacing && other.mId != c.mId) {
                EXPECT_FALSE(Checked(document, other.mId)) << c.mId << " " << other.mId;
            }
        }
    }
}

TEST_F(ScriptFormatMenuTest, SpaceBeforeItemsAndTheOtherQuestion)
{
    OMNSDocument* document = OpenScript(kFormatScript);
    ASSERT_NE(document, nullptr);
    Select(document, 0, 3);
    ASSERT_TRUE(Choose(document, 50051, "2"));
    EXPECT_EQ(TextOf(document).GetSpaceBeforeLines(OVRangeSpec(0, 3)), 2);
    EXPECT_TRUE(Checked(document, 50051, "2"));
    EXPECT_FALSE(Checked(document, 50051, "1"));
    // 2101 is the item that asks for a number. It stays unchecked while one of the fixed titles,
    // here "2", describes the selection.
    EXPECT_FALSE(Checked(document, 2101));

    // Answers: beyond the range (clamped), then no number (nothing).
    struct Case
    {
        std::string mAnswer;
        std::int32_t mLines;
    };
    // The cases build on one another: "45" is cut to 30, "abc" is not a number and leaves that 30
    // in place, and "4" then sets 4.
    for (const Case& c : std::vector<Case>{{"45", 30}, {"abc", 30}, {"4", 4}}) {
        OVInputDialogResult answer;
        answer.mStatus = OVInputDialogResult::kConfirmed;
        answer.mText = c.mAnswer;
        // The answer has to be queued before the choice, because the question is asked while the
        // item is being triggered.
        mDialogs.Factory().mInputAnswers.push_back(answer);
        ASSERT_TRUE(Choose(document, 2101)) << c.mAnswer;
        EXPECT_EQ(TextOf(document).GetSpaceBeforeLines(OVRangeSpec(0, 3)), c.mLines) << c.mAnswer;
    }
    EXPECT_TRUE(Checked(document, 2101)) << "over 3 lines";
    // Paragraphs with different space before.
    Select(document, 0, ParagraphOf(document, 2).mEnd);
    EXPECT_TRUE(Checked(document, 2101));
}

TEST_F(ScriptFormatMenuTest, PageBreakBeforeIsOneUndoStepAndInvisiblesAreChecked)
{
    OMNSDocument* document = OpenScript(kFormatScript);
    ASSERT_NE(document, nullptr);
    const std::int32_t cue = ParagraphOf(document, 1).mStart;
    Select(document, cue, cue);
    // Steps are counted from here, so whatever is already on the stack does not matter.
    const int undos = UndoCount(document);
    EXPECT_FALSE(Checked(document, 1413));
    ASSERT_TRUE(Choose(document, 1413));
    EXPECT_TRUE(TextOf(document).GetParagraphSpec(OVRangeSpec(cue, cue)).GetNewPage());
    EXPECT_TRUE(Checked(document, 1413));
    EXPECT_EQ(UndoCount(document), undos + 1);
    ASSERT_TRUE(Choose(document, 11));
    EXPECT_FALSE(TextOf(document).GetParagraphSpec(OVRangeSpec(cue, cue)).GetNewPage());

    EXPECT_FALSE(Checked(document, 1102));
    ASSERT_TRUE(Choose(document, 1102));
    EXPECT_TRUE(TextOf(document).IsShowingInvisibles());
    EXPECT_TRUE(Checked(document, 1102));
}

TEST_F(ScriptFormatMenuTest, FontAndSizeItemsApplyTheirTitlesAsOneUndoStep)
{
    OMNSDocument* document = OpenScript(kFormatScript);
    ASSERT_NE(document, nullptr);
    FormatMenuListener listener;
    Select(document, 0, 5);
    const int undos = UndoCount(document);
    ASSERT_TRUE(Choose(document, 50011, "18"));
    EXPECT_EQ(TextOf(document).GetFontDesc(OVRangeSpec(0, 5)).GetSize(), 18);
    EXPECT_TRUE(Checked(document, 50011, "18"));
    EXPECT_FALSE(Checked(document, 50011, "12"));
    EXPECT_EQ(UndoCount(document), undos + 1);

    // With no title this is the first font in the menu, whichever fonts the machine has.
    QAction* font = Item(document, 50001);
    ASSERT_NE(font, nullptr);
    // A menu title doubles an ampersand so that it is not taken for a shortcut mark; the text
    // model holds the family name with a single one. The replacement works on a copy, so the
    // item's own title can still be used for the search below.
    const std::string family = font->text().replace("&&", "&").toStdString();
    ASSERT_TRUE(Choose(document, 50001, font->text()));
    EXPECT_TRUE(listener.Saw("Font"));
    EXPECT_EQ(TextOf(document).GetFontDesc(OVRangeSpec(0, 5)).GetFont(), family);
    EXPECT_EQ(UndoCount(document), undos + 2);
    EXPECT_EQ(TopUndoKind(document), OVQuireCmdHandler::kUndoFont);
}

// ---- Colours and the highlighter ----

TEST_F(ScriptFormatMenuTest, AHighlighterColourIsStoredAndAnnouncedBeforeTheTextChanges)
{
    OMNSDocument* document = OpenScript(kFormatScript);
    ASSERT_NE(document, nullptr);
    Select(document, 0, 5);
    std::vector<OVColor> backgroundsWhenAnnounced;
    // Records the text's background at the time of the post. Finding the old colour there shows
    // that the announcement comes before the text is changed.
    FormatMenuListener listener([&] {
        backgroundsWhenAnnounced.push_back(
            TextOf(document).GetFontDesc(OVRangeSpec(0, 5)).GetBackColor());
    });
    const OVColor before = TextOf(document).GetFontDesc(OVRangeSpec(0, 5)).GetBackColor();
    ASSERT_TRUE(Choose(document, 1454));
    EXPECT_EQ(GetCurrentHighlighterColor(), GetHighlightColorForCommand(1454));
    ASSERT_EQ(listener.mHighlighterSenders.size(), 1u);
    EXPECT_EQ(listener.mHighlighterSenders[0], nullptr);
    ASSERT_EQ(backgroundsWhenAnnounced.size(), 1u);
    EXPECT_EQ(backgroundsWhenAnnounced[0], before);
    EXPECT_EQ(TextOf(document).GetFontDesc(OVRangeSpec(0, 5)).GetBackColor(),
              GetHighlightColorForCommand(1454));
    EXPECT_TRUE(Checked(document, 1454));
    // 1464 is the custom colour item: it is unchecked while the current colour is one from the
    // table, and checked once the picker has supplied another.
    EXPECT_FALSE(Checked(document, 1464));

    // A custom colour from the panel: none of the table's.
    const OVColor custom(1000, 2000, 3000);
    // The picker writes its colour through the second parameter and returns true to accept it.
    // Returning false cancels, as in the later case.
    OMQuireTextView::SetColorPicker([&](const OVColor&, OVColor& picked) {
        picked = custom;
        return true;
    });
    ASSERT_TRUE(Choose(document, 1464));
    EXPECT_EQ(GetCurrentHighlighterColor(), custom);
    EXPECT_TRUE(Checked(document, 1464));
    // Cancelled: nothing changes.
    OMQuireTextView::SetColorPicker([](const OVColor&, OVColor&) { return false; });
    // The choice itself still succeeds, since the item exists and is enabled; the unchanged colour
    // is what shows the cancel.
    ASSERT_TRUE(Choose(document, 1464));
    EXPECT_EQ(GetCurrentHighlighterColor(), custom);
}

TEST_F(ScriptFormatMenuTest, TextColourItemsAreCheckedByTheSelectionsColour)
{
    OMNSDocument* document = OpenScript(kFormatScript);
    ASSERT_NE(document, nullptr);
    Select(document, 0, 5);
    // The named colours share id 50061, so the title decides which is chosen. 50062 asks the
    // picker, and is checked when the selection's colour did not come from a named item.
    ASSERT_TRUE(Choose(document, 50061, "Red"));
    EXPECT_EQ(TextOf(document).GetFontDesc(OVRangeSpec(0, 5)).GetTextColor(),
              GetColorByName("Red"));
    EXPECT_TRUE(Checked(document, 50061, "Red"));
    EXPECT_FALSE(Checked(document, 50061, "Blue"));
    EXPECT_FALSE(Checked(document, 50062));
    OMQuireTextView::SetColorPicker([](const OVColor&, OVColor& picked) {
        picked = OVColor(100, 200, 300);
        return true;
    });
    ASSERT_TRUE(Choose(document, 50062));
    EXPECT_TRUE(Checked(document, 50062));
    EXPECT_FALSE(Checked(document, 50061, "Red"));
}

// ---- Dual Dialogue ----

TEST_F(ScriptFormatMenuTest, DualDialogueIsEnabledOnACueWithTextOrABlock)
{
    OMNSDocument* document = OpenScript({{OVElement::kActionType, "Rain."},
                                         {OVElement::kCharacterType, "JOHN"},
                                         {OVElement::kDialogueType, "Hi."},
                                         {OVElement::kCharacterType, ""}});
    ASSERT_NE(document, nullptr);
    // Action and dialogue paragraphs do not offer the item, nor does a cue without text; of the
    // four, only "JOHN" does.
    const struct
    {
        int mParagraph;
        bool mEnabled;
    } cases[] = {{0, false}, {1, true}, {2, false}, {3, false}};
    for (const auto& c : cases) {
        const std::int32_t at = ParagraphOf(document, c.mParagraph).mStart;
        Select(document, at, at);
        EXPECT_EQ(Enabled(document, 5009), c.mEnabled) << c.mParagraph;
    }
}

TEST_F(ScriptFormatMenuTest, DualDialogueTogglesAsOneStepAndARefusalLeavesNoStep)
{
    OMNSDocument* document = OpenScript(kFormatScript);
    ASSERT_NE(document, nullptr);
    FormatMenuListener listener;
    const std::int32_t cue = ParagraphOf(document, 1).mStart;
    Select(document, cue, cue);
    const int undos = UndoCount(document);
    ASSERT_TRUE(Choose(document, 5009));
    EXPECT_TRUE(listener.Saw("Dual Dialogue"));
    // The paragraphs are replaced by one embedded block, which stands at the offset where the cue
    // began. That is why the same offset serves to select the block below.
    EXPECT_EQ(TextOf(document).GetEmbeddedRefAt(OVTextPosition(cue)).GetType(),
              OVEmbeddedRef::kDualDialogue);
    EXPECT_EQ(UndoCount(document), undos + 1);
    EXPECT_EQ(TopUndoKind(document), 1006);

    // The caret on the block: it becomes paragraphs again.
    Select(document, cue, cue);
    ASSERT_TRUE(Enabled(document, 5009));
    ASSERT_TRUE(Choose(document, 5009));
    EXPECT_EQ(ParagraphText(document, 1), "JOHN");
    // Turning the block back into paragraphs is a change of its own, so the count goes up by one
    // more instead of returning to the start.
    EXPECT_EQ(UndoCount(document), undos + 2);

    // One speech alone makes no block: nothing changes, no step is left.
    OMNSDocument* alone = OpenScript({{OVElement::kCharacterType, "ANN"},
                                      {OVElement::kDialogueType, "Alone."},
                                      {OVElement::kActionType, "Rain."}});
    ASSERT_NE(alone, nullptr);
    const std::string before = TextOf(alone).GetText(OVDocumentRangeSpec(), true, false);
    const int undosBefore = UndoCount(alone);
    Select(alone, 0, 0);
    // The item is enabled because the caret is on a cue with text, so the choice goes through. The
    // refusal comes later, in the command, and must leave both the text and the undo count as they
    // were.
    ASSERT_TRUE(Choose(alone, 5009));
    EXPECT_EQ(TextOf(alone).GetText(OVDocumentRangeSpec(), true, false), before);
    EXPECT_EQ(UndoCount(alone), undosBefore);
}

// ---- The factories ----

TEST_F(ScriptFormatMenuTest, TheQuireCommandFactoryMakesTheValueCommands)
{
    OMNSDocument* document = OpenScript(kFormatScript);
    ASSERT_NE(document, nullptr);
    OVQuireCommandFactory* factory = OVQuireCommandFactory::Instance();
    ASSERT_NE(factory, nullptr);
    OVTextDisplay* display = &DisplayOf(document);
    // The scale is not ten times the percentage: "79" gives 714 and "264" gives 2857, while "100"
    // gives 1000. Expected values must therefore be listed and not computed from the title.
    for (const auto& [percent, scale] :
         std::vector<std::pair<std::string, int>>{{"100", 1000}, {"79", 714}, {"264", 2857}}) {
        // The caller owns the command that the factory returns, hence the smart pointers here and
        // below.
        std::unique_ptr<OVCommandImp> zoom(factory->CreateCommand(140, display, percent));
        ASSERT_TRUE(zoom->Execute()) << percent;
        EXPECT_EQ(TextOf(document).GetScale(), scale) << percent;
    }
    const std::unique_ptr<OVCommandImp> font(factory->CreateCommand(50001, display, "Courier"));
    EXPECT_NE(dynamic_cast<OVFontMenuCommand*>(font.get()), nullptr);
    const std::unique_ptr<OVCommandImp> size(factory->CreateCommand(50011, display, "12"));
    EXPECT_NE(dynamic_cast<OVFontSizeMenuCommand*>(size.get()), nullptr);
    const std::unique_ptr<OVCommandImp> space(factory->CreateCommand(50051, display, "2"));
    EXPECT_NE(dynamic_cast<OVSpaceBeforeMenuCommand*>(space.get()), nullptr);
    // This factory has no command of its own for 5009. It returns a real object whose Execute
    // gives false, so a caller can tell that the id was not handled without testing for null.
    const std::unique_ptr<OVCommandImp> other(factory->CreateCommand(5009, display, ""));
    EXPECT_NE(dynamic_cast<OVNotHandledCommand*>(other.get()), nullptr);
    EXPECT_FALSE(other->Execute());
}

TEST_F(ScriptFormatMenuTest, ASecureScriptPaneDisablesClipboardDualDialogueAndNonSpeaking)
{
    OMNSDocument* document = OpenScript(kFormatScript);
    ASSERT_NE(document, nullptr);
    OVSecureScriptPaneCommandFactory secure;
    OVTextDisplay* pane = &DisplayOf(document);
    // With text selected, a disabled clipboard command cannot be put down to there being nothing
    // to cut or copy.
    Select(document, 0, 5);
    for (const int id : {12, 13, 14, 15, 5009, 1211}) {
        const OVCommand command = secure.CreateCommand(id, pane);
        // The command must be valid as well as disabled: the factory answers for the id itself
        // with something that turns the item off.
        EXPECT_TRUE(command.IsValid()) << id;
        EXPECT_FALSE(CommandEnables(command)) << id;
    }
    // These two stay enabled in the same pane, which shows that the factory does not turn off
    // whatever it is asked for.
    for (const int id : {2205, 2206}) {
        const OVCommand command = secure.CreateCommand(id, pane);
        EXPECT_TRUE(CommandEnables(command)) << id;
    }
    // Find and Go To go to the find window's command, as in any script.
    for (const int id : {1400, 1406})
        EXPECT_TRUE(secure.CreateCommand(id, pane).IsValid()) << id;
    // Insert Non-Speaking Character wants a scene: this script has no
    // heading, so it stays disabled.
    EXPECT_FALSE(Enabled(document, 1211));
}

// ---- The context menu ----

TEST_F(ScriptFormatMenuTest, AContextClickAdjustsTheSelection)
{
    OMNSDocument* document = OpenScript(kFormatScript);
    ASSERT_NE(document, nullptr);
    OVSPText& text = TextOf(document);
    const OVGenericRange<int> action = ParagraphOf(document, 0);
    // The box of the paragraph's last character, the full stop at offset 11; the click past the
    // text is measured from its right edge.
    const OVGenericRect<int> end = text.GetCharRect(OVTextPosition(action.mEnd - 1));

    // A word outside the selection becomes the selection.
    Select(document, 0, 0);
    RightClick(document, PointOf(document, 7));
    // Offset 7 is the "h" of "there". The word runs from 6 up to but not including 11, so the full
    // stop is left out.
    EXPECT_EQ(text.GetSelection(), OVGenericRange<int>(6, 11));
    // Inside the selection nothing changes.
    Select(document, 2, 9);
    RightClick(document, PointOf(document, 7));
    EXPECT_EQ(text.GetSelection(), OVGenericRange<int>(2, 9));
    // Past the paragraph's text the caret goes to its end.
    Select(document, 0, 0);
    // Forty pixels to the right of the last character but still at the height of its line, so the
    // click belongs to this paragraph and the caret goes to offset 12.
    RightClick(document, QPoint(end.mX + end.mWidth + 40, end.mY + end.mHeight / 2));
    EXPECT_EQ(text.GetSelection(), OVGenericRange<int>(action.mEnd, action.mEnd));
    // In a secure text nothing changes.
    Select(document, 0, 0);
    text.SetReadOnly(true);
    const ContextMenuSeen secure = RightClick(document, PointOf(document, 7));
    EXPECT_TRUE(secure.mShown);
    EXPECT_EQ(text.GetSelection(), OVGenericRange<int>(0, 0));
    text.SetReadOnly(false);
}

TEST_F(ScriptFormatMenuTest, TheContextMenusItemsFollowTheMenusAndTheParagraph)
{
    OMNSDocument* document = OpenScript(kFormatScript);
    ASSERT_NE(document, nullptr);
    // Gives the clipboard known text, so the menu does not depend on what it held before the test.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));

    // Nothing to undo: no separator at the top. An action paragraph ends
    // with the thesaurus, whose words for "Hello" open from Synonyms.
    ContextMenuSeen seen = RightClick(document, PointOf(document, 1));
    ASSERT_TRUE(seen.mShown);
    ASSERT_FALSE(seen.mTitles.empty());
    EXPECT_NE(seen.mTitles.front(), "-");
    EXPECT_EQ(seen.mTitles.back(), "Synonyms");
    EXPECT_TRUE(seen.mEnabled.back());
    EXPECT_NE(std::find(seen.mTitles.begin(), seen.mTitles.end(), "Cut"), seen.mTitles.end());
    EXPECT_NE(std::find(seen.mTitles.begin(), seen.mTitles.end(), "Insert ScriptNote"),
              seen.mTitles.end());
    EXPECT_EQ(std::find(seen.mTitles.begin(), seen.mTitles.end(), "V.O."), seen.mTitles.end());

    // After a change Undo leads, then a separator; a cue ends with the five
    // extensions.
    Select(document, 0, 5);
    ASSERT_TRUE(Choose(document, 402));
    const std::int32_t cue = ParagraphOf(document, 1).mStart;
    seen = RightClick(document, PointOf(document, cue + 1));
    // At least seven entries are needed before the first two and the last six are read; with
    // fewer, the iterator arithmetic below could leave the vector.
    ASSERT_GE(seen.mTitles.size(), 7u);
    // Searching backwards from position 0 finds the word only at the very start, so further text
    // after "Undo" in the title is accepted.
    EXPECT_EQ(seen.mTitles[0].rfind("Undo", 0), 0u) << seen.mTitles[0];
    EXPECT_EQ(seen.mTitles[1], "-");
    // The last six entries are the separator and the five extensions.
    const std::vector<std::string> extensions(seen.mTitles.end() - 6, seen.mTitles.end());
    EXPECT_EQ(extensions,
              (std::vector<std::string>{"-", "cont'd", "O.S.", "o.s.", "V.O.", "v.o."}));
}

// A synonym of the shipped thesaurus chosen from the context menu takes the
// place of the clicked word, and Undo takes it back in one step.
TEST_F(ScriptFormatMenuTest, ASynonymFromTheContextMenuReplacesTheWordAsOneUndoStep)
{
    OMNSDocument* document = OpenScript(kFormatScript);
    ASSERT_NE(document, nullptr);
    OVSPText& text = TextOf(document);
    Select(document, 0, 0);
    // The title belongs to an item in the Synonyms submenu, which RightClick searches along with
    // the top level.
    RightClick(document, PointOf(document, 1), QStringLiteral("howdy"));
    // "howdy" has five letters like "Hello", so the same range 0 to 12 covers the whole paragraph
    // before and after. The caret ends behind the new word, at 5.
    EXPECT_EQ(text.GetText(OVRangeSpec(0, 12), false, false), "howdy there.");
    EXPECT_EQ(text.GetSelection(), OVGenericRange<int>(5, 5));
    ASSERT_TRUE(Choose(document, 11));
    EXPECT_EQ(text.GetText(OVRangeSpec(0, 12), false, false), "Hello there.");
}

TEST_F(ScriptFormatMenuTest, AContextClickOnAnEmptyTextShowsTheMenuAndChangesNothing)
{
    OMNSDocument* document = OpenScript({});
    ASSERT_NE(document, nullptr);
    // There is no character whose box could be aimed at, so a fixed point in the view is clicked.
    const ContextMenuSeen seen = RightClick(document, QPoint(30, 30));
    EXPECT_TRUE(seen.mShown);
    EXPECT_EQ(TextOf(document).GetTextLength(), 0);
    EXPECT_EQ(TextOf(document).GetSelection(), OVGenericRange<int>(0, 0));
}

// ---- The split control ----

TEST_F(ScriptFormatMenuTest, TheViewMenuSplitsAndSwapsAndTheToolbarRecordsNoEvent)
{
    OMNSDocument* document = OpenScript(kFormatScript);
    ASSERT_NE(document, nullptr);
    OMSplitView& split = SplitOf(document);
    EXPECT_FALSE(Enabled(document, 50307)) << "Swap Panels unsplit";
    // 50306 is the unsplit item, checked while the window has a single pane.
    EXPECT_TRUE(Checked(document, 50306));

    FormatMenuListener listener;
    ASSERT_TRUE(Choose(document, 50304));
    // Orientation 1 comes from 50304 and 2 from 50305; 0 means unsplit.
    EXPECT_EQ(split.GetSplitOrientation(), 1);
    EXPECT_TRUE(listener.Saw("Split Horizontally"));
    EXPECT_TRUE(Enabled(document, 50307));
    EXPECT_TRUE(Checked(document, 50304));

    // The toolbar's segments: 0 unsplits, 1 splits side by side.
    OMScriptToolbar* toolbar = OMScriptToolbar::FindIn(document->GetWindowWidget());
    ASSERT_NE(toolbar, nullptr);
    OMSegmentedControl* control = toolbar->GetSplitItem()->GetSegmentedControl();
    // The menu choice above has already been recorded, so the list is emptied to make the last two
    // checks speak for the toolbar alone.
    listener.mEvents.clear();
    // Brings the control up to date with the split made from the menu before its segments are
    // clicked.
    toolbar->Validate();
    ASSERT_TRUE(control->isEnabled());
    QTest::mouseClick(control->GetSegment(1), Qt::LeftButton);
    Settle();
    EXPECT_EQ(split.GetSplitOrientation(), 2);
    QTest::mouseClick(control->GetSegment(0), Qt::LeftButton);
    Settle();
    EXPECT_EQ(split.GetSplitOrientation(), 0);
    EXPECT_FALSE(listener.Saw("Split Vertically"));
    EXPECT_FALSE(listener.Saw("Unsplit Panels"));
}

TEST_F(ScriptFormatMenuTest, ShowHideToolbarIsReportedAndTogglesTheToolbar)
{
    OMNSDocument* document = OpenScript(kFormatScript);
    ASSERT_NE(document, nullptr);
    QToolBar* bar = document->GetWindowWidget()->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    FormatMenuListener listener;
    // The item is found by its title; id 0 is also what an item without data reads as.
    QAction* item = Item(document, 0, "Show/Hide Toolbar");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    // Triggered directly and not through Choose, because the same action is used again to bring
    // the toolbar back.
    item->trigger();
    Settle();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(listener.Saw("ShowHide Toolbar"));
    item->trigger();
    Settle();
    EXPECT_TRUE(bar->isVisible());
}
