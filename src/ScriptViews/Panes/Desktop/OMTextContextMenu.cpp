/*
 * Builds the menu for one context click in a text view and carries out the choice. Show moves the
 * selection first, because BuildItems reads the paragraph type, spelling items and synonyms from
 * where the selection then stands. Only the command id travels from the chosen item to RunChoice,
 * which offers it to one handler after another until one takes it. Install hooks this into
 * OMQuireTextView through static callbacks, so a menu object lives just for the length of one
 * click, and Remove clears them again.
 */
#include "OMTextContextMenu.h"

#include "FrontScript.h"
#include "OMCommandRouting.h"
#include "OMCommandUtils.h"
#include "OMContextMenuItem.h"
#include "OMMenuLookup.h"
#include "OMQuireTextPP.h"
#include "OMQuireTextView.h"
#include "OMStringConversion.h"
#include "OVContextMenu.h"
#include "OVContextMenuItem.h"
#include "OVElement.h"
#include "OVEmbeddedRef.h"
#include "OVGenericPoint.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVString.h"
#include "OVTextPosition.h"
#include "OVWordRangeSpec.h"
#include "OVXMLStringKey.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>
#include <string>

namespace {

constexpr const char* kContextCommandKind = "command";
constexpr const char* kContextThesaurusKind = "thesaurus";
constexpr int kContextUndoTag = 11;
constexpr int kContextRedoTag = 28;
// The order here is the order in the menu, since BuildItems walks the array from front to back.
constexpr std::array<int, 5> kContextEditTags{12, 13, 14, 15, 16};
constexpr int kContextScriptNoteTag = 2400;
constexpr int kContextGeneralNoteTag = 2405;
constexpr int kContextNonSpeakingTag = 1211;

struct ContextExtension
{
    int mId;
    const char* mTitleKey;
    const char* mAction;
};

// The id ties the two halves together: BuildItems shows the title under it and RunChoice finds the
// action by it, so choosing 1506 sends "processAddOSExtension:". The ids must stay within
// kFirstExtensionId and kLastExtensionId in the header.
constexpr std::array<ContextExtension, 5> kContextExtensions{{
    {1505, "kContextExtensionContinued", "processAddCONTExtension:"},
    {1506, "kContextExtensionOS", "processAddOSExtension:"},
    {1507, "kContextExtensionOSLower", "processAddosExtension:"},
    {1508, "kContextExtensionVO", "processAddVOExtension:"},
    {1509, "kContextExtensionVOLower", "processAddvoExtension:"},
}};

std::string ContextMenuText(const char* key)
{
    return OVString(OVXMLStringKey(key)).mString;
}

std::shared_ptr<OVContextMenuItem> ContextCommandItem(const std::string& title, int id)
{
    return std::make_shared<OVContextMenuItem>(title, id, true, false, kContextCommandKind);
}

// Carries id 0, the value Show treats as nothing to run.
std::shared_ptr<OVContextMenuItem> ContextSeparator()
{
    return std::make_shared<OVContextMenuItem>("None", 0, false, false, std::string());
}

// A menu item's title as the program's text.
std::string ContextItemTitle(const QAction& item)
{
    // Qt writes a literal ampersand in an action's text as two, so "A && B" becomes "A & B" here.
    QString title = item.text();
    title.replace(QLatin1String("&&"), QLatin1String("&"));
    return QStringToStdString(title);
}

// The main menu with the tag, brought up to date for the window; null when
// there is none.
QMenu* UpdatedContextMenuSource(int tag, QWidget* window)
{
    // The update has to come before the items are read, because both their enabled state and their
    // titles are taken over into the context menu.
    QMenu* menu = MenuWithTag(tag);
    if (menu && window)
        UpdateMenu(*menu, window);
    return menu;
}

// A missing menu, a missing item and a disabled item all give null, so callers simply leave the
// entry out.
QAction* EnabledContextSourceItem(QMenu* menu, int tag)
{
    QAction* item = menu ? MenuItemWithTag(tag, menu) : nullptr;
    return item && item->isEnabled() ? item : nullptr;
}

} // namespace

OMTextContextMenu::OMTextContextMenu(OMQuireTextView& view, const QPoint& windowPoint)
    : mView(view), mWindowPoint(windowPoint)
{}

OVQuireText* OMTextContextMenu::GetText() const
{
    return mView.GetDisplayPane().GetQuireText();
}

void OMTextContextMenu::Show()
{
    AdjustSelectionForClick();
    const OVContextMenuItems items = BuildItems();
    OVContextMenu menu;
    const OVContextMenuItem chosen =
        menu.PopUp(OVGenericPoint<int>(mWindowPoint.x(), mWindowPoint.y()), items, false);
    if (chosen.GetCommandId() != 0)
        RunChoice(chosen.GetCommandId());
}

void OMTextContextMenu::AdjustSelectionForClick()
{
    OVQuireText* text = GetText();
    QWidget* window = mView.window();
    if (!text || !window || text->IsSecure())
        return;
    // The click arrives in window coordinates, while the hit test and the offset lookup work on a
    // point in the view.
    const QPoint inView = mView.mapFrom(window, mWindowPoint);
    const OVGenericPoint<int> point(inView.x(), inView.y());
    const std::int32_t hit = text->HitTest(point);
    // 3: outside the text; 1: on the selection.
    if (hit == 3 || hit == 1)
        return;
    const std::int32_t offset = text->GetOffsetAtViewPoint(point);
    if (offset < 0)
        return;
    // The end is exclusive: with a selection from 5 to 9, a click at offset 8 keeps it and one at
    // offset 9 goes on to select anew.
    const OVGenericRange<int> selection = text->GetSelection();
    if (offset >= selection.mStart && offset < selection.mEnd)
        return;
    OMQuireTextPP& pane = mView.GetDisplayPane();
    const std::int32_t length = text->GetTextLength();
    // The length test must come first so that no character is read past the text: in a text of 40
    // characters, offset 40 counts as a paragraph end without a lookup.
    const bool atParagraphEnd = offset >= length || text->GetCharAt(offset) == '\r';
    if (atParagraphEnd) {
        pane.SetSelection(OVRangeSpec(offset, offset), true);
    } else {
        // An empty range at the click is widened to the word around it, so the spelling and
        // synonym items that follow have a word to work on.
        const OVWordRangeSpec word(OVRangeSpec(offset, offset), false);
        pane.SetSelection(OVRangeSpec(text->GetRange(word)), true);
    }
    pane.Invalidate();
}

OVContextMenuItems OMTextContextMenu::BuildItems() const
{
    OVContextMenuItems items;
    QWidget* window = mView.window();

    // Undo and Redo get a separator of their own only if at least one of them is enabled. Disabled
    // items are left out rather than shown grey.
    QMenu* edit = UpdatedContextMenuSource(kEditMenuTag, window);
    bool undoOrRedo = false;
    for (const int tag : {kContextUndoTag, kContextRedoTag}) {
        if (QAction* item = EnabledContextSourceItem(edit, tag)) {
            items.push_back(ContextCommandItem(ContextItemTitle(*item), tag));
            undoOrRedo = true;
        }
    }
    if (undoOrRedo)
        items.push_back(ContextSeparator());
    for (const int tag : kContextEditTags)
        if (QAction* item = EnabledContextSourceItem(edit, tag))
            items.push_back(ContextCommandItem(ContextItemTitle(*item), tag));
    items.push_back(ContextSeparator());

    // The two note items use their own titles and borrow just the enabled state and the id from
    // the Production menu.
    QMenu* production = UpdatedContextMenuSource(kProductionMenuTag, window);
    if (EnabledContextSourceItem(production, kContextScriptNoteTag))
        items.push_back(
            ContextCommandItem(ContextMenuText("kContextInsertScriptNote"), kContextScriptNoteTag));
    if (EnabledContextSourceItem(production, kContextGeneralNoteTag))
        items.push_back(ContextCommandItem(ContextMenuText("kContextInsertGeneralNote"),
                                           kContextGeneralNoteTag));
    if (QAction* item = EnabledContextSourceItem(production, kContextNonSpeakingTag)) {
        items.push_back(ContextSeparator());
        std::string title = ContextMenuText("kContextInsertFormat");
        // The placeholder is two characters long and gives way to the menu item's current title,
        // so "Insert %@" with the title "X" reads "Insert X". A text without the placeholder is
        // shown unchanged.
        const std::string::size_type at = title.find("%@");
        if (at != std::string::npos)
            title.replace(at, 2, ContextItemTitle(*item));
        items.push_back(ContextCommandItem(title, kContextNonSpeakingTag));
    }

    // Any text that is not an OVSPText skips the paragraph rules and goes straight to the spelling
    // and synonym items. Cast lists and Character paragraphs return early and never get those.
    if (auto* script = dynamic_cast<OVSPText*>(GetText())) {
        const int type = script->GetElementTypeAt(OVTextPosition(script->GetSelection().mStart));
        if (type == OVElement::kCastListType)
            return items;
        if (type == OVElement::kCharacterType) {
            items.push_back(ContextSeparator());
            for (const ContextExtension& extension : kContextExtensions)
                items.push_back(
                    ContextCommandItem(ContextMenuText(extension.mTitleKey), extension.mId));
            return items;
        }
    }

    // The spelling items of the problem at the caret, after their own
    // separator; then the thesaurus's words for the word at the selection.
    OMQuireTextPP& pane = mView.GetDisplayPane();
    for (const auto& item : pane.GetContextMenuItems(GetText()))
        items.push_back(item);
    items.push_back(ContextSeparator());
    // Suggestions with id 0 are dropped, so a list holding nothing else counts as empty and gives
    // the disabled "no synonyms" entry instead of a submenu.
    OVContextMenuItems synonyms;
    for (const auto& item : pane.GetSuggestionItems(GetText()))
        if (item->GetCommandId() != 0)
            synonyms.push_back(item);
    if (synonyms.empty())
        items.push_back(std::make_shared<OVContextMenuItem>(ContextMenuText("kContextNoSynonyms"),
                                                            kSynonymsId, false, false,
                                                            kContextThesaurusKind));
    else
        items.push_back(std::make_shared<OMContextMenuItem>(ContextMenuText("kContextSynonyms"),
                                                            kSynonymsId, true, false, synonyms,
                                                            std::string(), kContextThesaurusKind));
    return items;
}

void OMTextContextMenu::RunChoice(int commandId) const
{
    // The order decides who wins when several could handle an id: the pane, then the main menu,
    // and the extension table last. An id that none of them knows is dropped silently.
    if (mView.GetDisplayPane().ExecuteCommand(commandId))
        return;
    if (PerformCommandWithID(commandId))
        return;
    for (const ContextExtension& extension : kContextExtensions) {
        if (extension.mId != commandId)
            continue;
        // The temporary action exists just to carry the action name; it belongs to no menu and is
        // gone once the call returns.
        QAction send;
        SetMenuItemAction(send, extension.mAction);
        PerformMenuItem(send, mView.window());
        return;
    }
}

bool OMTextContextMenu::CanToggleDualDialogue(OMQuireTextView& view)
{
    OVScript* script = GetFrontScript();
    if (!script)
        return false;
    OVSPText* text = script->GetText();
    if (!text)
        return false;
    // The embedded reference is checked before the element type, so a caret on a dual dialogue
    // block passes whatever type the paragraph there has.
    const std::int32_t start = text->GetSelection().mStart;
    if (text->GetEmbeddedRefAt(OVTextPosition(start)).GetType() == OVEmbeddedRef::kDualDialogue)
        return true;
    if (text->GetElementTypeAt(OVTextPosition(start)) != OVElement::kCharacterType)
        return false;
    const OVGenericRange<int> paragraph = text->GetParagraphTextRange(start);
    (void)view;
    // An empty Character paragraph, say from 12 to 12, is refused; one from 12 to 17 passes.
    return paragraph.mEnd > paragraph.mStart;
}

void OMTextContextMenu::Install()
{
    // The lambda captures nothing and builds its menu on the stack, so the installed provider
    // holds no view that could go away before it.
    OMQuireTextView::SetContextMenuProvider([](OMQuireTextView& view, const QPoint& windowPoint) {
        OMTextContextMenu menu(view, windowPoint);
        menu.Show();
    });
    OMQuireTextView::SetDualDialogueValidator(&OMTextContextMenu::CanToggleDualDialogue);
}

void OMTextContextMenu::Remove()
{
    // Empty callables take the place of both hooks, matching the two set in Install.
    OMQuireTextView::SetContextMenuProvider({});
    OMQuireTextView::SetDualDialogueValidator({});
}
