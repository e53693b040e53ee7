/*
 * Adapts a Qt widget to the text engine held in mEdit, which keeps the text, selection and scroll
 * position and does the drawing. Qt events are translated into the engine's own keys, mouse events
 * and commands, and the engine is then told to redraw. Typed and composed text goes through
 * InsertText, while named keys go through HandleKey. Gaining the focus activates the engine;
 * losing it announces the end of editing before deactivating it, so that listeners can read and
 * commit the text. Most input is dropped while the widget is disabled.
 */
#include "OMSceneSummaryEditView.h"

#include "OMCaretWakingEvent.h"
#include "OMCommandBOOLImp.h"
#include "OMModifierKeys.h"
#include "OMMouseTranslator.h"
#include "OMQuireTextEdit.h"
#include "OMStringConversion.h"
#include "OVClipboard.h"
#include "OVCommandUIObject.h"
#include "OVContextMenu.h"
#include "OVContextMenuItem.h"
#include "OVFontSpec.h"
#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVKeyMap.h"
#include "OVMacRoman.h"
#include "OVNotificationCenter.h"
#include "OVRangeSpec.h"
#include "OVTextScrapType.h"
#include "OVTimeHandler.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace {

// UpdateCommand tests these ids as one range from cut to select all, so they have to stay
// consecutive.
constexpr int kCutCommand = 12;
constexpr int kCopyCommand = 13;
constexpr int kPasteCommand = 14;
constexpr int kDeleteCommand = 15;
constexpr int kSelectAllCommand = 16;

// The keys that reach the edit as named keys rather than as typed text.
constexpr std::pair<int, int> kNamedKeys[] = {
    {Qt::Key_Return, 0x20004}, {Qt::Key_Enter, 0x20004},  {Qt::Key_Backspace, 0x20005},
    {Qt::Key_Delete, 0x20006}, {Qt::Key_Up, 0x20000},     {Qt::Key_Down, 0x20001},
    {Qt::Key_Left, 0x20002},   {Qt::Key_Right, 0x20003},  {Qt::Key_Home, 0x20009},
    {Qt::Key_End, 0x2000A},    {Qt::Key_PageUp, 0x2000B}, {Qt::Key_PageDown, 0x2000C}};

constexpr int kEscapeCharacter = 27;
constexpr int kEscapeKeyCode = 53;

constexpr std::pair<const char*, int> kActionCommands[] = {{"cut:", kCutCommand},
                                                           {"copy:", kCopyCommand},
                                                           {"paste:", kPasteCommand},
                                                           {"delete:", kDeleteCommand},
                                                           {"selectAll:", kSelectAllCommand}};

void PostNotification(const char* name, const void* sender)
{
    // FindInstance can return null once the centre is gone at quit, and the post is then skipped.
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->Post(name, sender);
}

OVKeyEvent MakeKeyEvent(const QKeyEvent& event, const OVKey& key)
{
    // The modifiers are read through the named constants of OMModifierKeys.h, so the key event
    // carries command, option and shift in the sense the rest of the program uses.
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    return OVKeyEvent(modifiers.testFlag(kCommandModifier), modifiers.testFlag(kOptionModifier),
                      modifiers.testFlag(kShiftModifier), OVTimeHandler::GetTicks(), key);
}

} // namespace

OMSceneSummaryEditView::OMSceneSummaryEditView(QWidget* parent)
    : QWidget(parent), mEdit(std::make_unique<OMQuireTextEdit>(this))
{
    setFocusPolicy(Qt::StrongFocus);
    // Without this attribute Qt would not send the composed text that inputMethodEvent inserts.
    setAttribute(Qt::WA_InputMethodEnabled);
    // Qt no longer clears the background before a paint, so the engine's drawing has to cover the
    // whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    mEdit->Setup({0, 0, width(), height()}, std::string(), true);
    // Plain, in the window's own font, like the title field beside it: the
    // engine's default face would show the summary in bold italic.
    // The family as resolved: an alias such as "Sans Serif" is no family of
    // the font list the engine draws from.
    const QFontInfo shown(font());
    // The engine takes whole point sizes, so a resolved size of 9.75 becomes 10.
    mEdit->SetFont(OVFontSpec(QStringToStdString(shown.family()),
                              static_cast<std::int32_t>(std::lround(shown.pointSizeF())), 0,
                              OVColor(0, 0, 0), OVColor(65535, 65535, 65535), 0, 0));
}

OMSceneSummaryEditView::~OMSceneSummaryEditView()
{
    // The edit goes first: nothing it draws may reach a half-gone view.
    mEdit->Deactivate();
    mEdit.reset();
}

std::string OMSceneSummaryEditView::GetText() const
{
    return mEdit->GetText();
}

void OMSceneSummaryEditView::SetText(const std::string& text)
{
    // The selection is saved and put back, cut to the new length: a selection of 5 to 12 becomes 5
    // to 8 when the new text has 8 characters. The length is read back from the engine so that the
    // limit fits the text it really holds.
    const OVGenericRange<int> selection = mEdit->GetSelection();
    mEdit->SetText(text);
    const int length = static_cast<int>(mEdit->GetText().size());
    mEdit->Select(OVRangeSpec(std::min(selection.mStart, length), std::min(selection.mEnd, length)),
                  false);
    mEdit->SetScrollPosition({0, 0});
    mEdit->SetNeedsDisplay();
}

bool OMSceneSummaryEditView::IsFocused() const
{
    // A window remembers its focus widget while inactive, so both tests are needed to tell whether
    // typing lands here.
    return window()->isActiveWindow() && window()->focusWidget() == this;
}

// ---- Menus and commands ----

OVContextMenuItems OMSceneSummaryEditView::GetContextMenuItems() const
{
    const OVGenericRange<int> selection = mEdit->GetSelection();
    // A bare caret has equal ends, which disables Cut and Copy.
    const bool selected = selection.mEnd > selection.mStart;
    return {std::make_shared<OVContextMenuItem>(" Cut", kCutCommand, selected, false, "command"),
            std::make_shared<OVContextMenuItem>(" Copy", kCopyCommand, selected, false, "command"),
            std::make_shared<OVContextMenuItem>(
                " Paste", kPasteCommand, OVClipboard::HasData(kTextScrapType), false, "command")};
}

void OMSceneSummaryEditView::HandleContextMenu(const QPoint& point)
{
    // The event's point is relative to this widget, while the menu is placed in window
    // coordinates.
    const QPoint inWindow = mapTo(window(), point);
    OVContextMenu menu;
    const OVContextMenuItem chosen =
        menu.PopUp(OVGenericPoint<int>(inWindow.x(), inWindow.y()), GetContextMenuItems(), true);
    // An id other than cut, copy or paste falls through ExecuteCommand without effect.
    ExecuteCommand(chosen.GetCommandId());
    mEdit->SetNeedsDisplay();
}

void OMSceneSummaryEditView::ExecuteCommand(int commandId)
{
    if (!isEnabled())
        return;
    switch (commandId) {
    case kCutCommand:
    case kCopyCommand:
        mEdit->ExecuteCommand(commandId);
        break;
    // Paste has its own engine call here and in PerformAction, unlike the other commands.
    case kPasteCommand:
        mEdit->Paste();
        break;
    default:
        return;
    }
    mEdit->SetNeedsDisplay();
}

bool OMSceneSummaryEditView::ValidateAction(const std::string& action) const
{
    bool enabled = false;
    if (!isEnabled())
        return false;
    // ForAction gives the item a tag and a pointer to the local flag, and release() hands the
    // object to the item. The engine then answers through the item. If it sets nothing, the result
    // stays false.
    OVCommandUIObject item(OMCommandBOOLImp::ForAction(action, &enabled).release());
    mEdit->ValidateCommand(item);
    return enabled;
}

bool OMSceneSummaryEditView::RespondsToAction(const std::string& action) const
{
    // Only the name counts here; whether the action can run now is the question ValidateAction
    // answers.
    for (const auto& [name, command] : kActionCommands)
        if (action == name)
            return true;
    return false;
}

bool OMSceneSummaryEditView::PerformAction(const std::string& action, QAction*)
{
    if (!isEnabled())
        return false;
    for (const auto& [name, command] : kActionCommands) {
        if (action != name)
            continue;
        if (command == kPasteCommand)
            mEdit->Paste();
        else
            mEdit->ExecuteCommand(command);
        mEdit->SetNeedsDisplay();
        // True means the action was recognised and passed on, not that the text changed.
        return true;
    }
    return false;
}

bool OMSceneSummaryEditView::UpdateCommand(OVCommandUIObject& command)
{
    const int tag = command.GetTag();
    // Returning false leaves the command to someone else. For an id in the range the answer is
    // true even when the widget is disabled, because the item's state has then been settled.
    if (tag < kCutCommand || tag > kSelectAllCommand)
        return false;
    if (!isEnabled()) {
        command.SetEnabled(false);
        return true;
    }
    mEdit->ValidateCommand(command);
    return true;
}

// ---- Keys ----

bool OMSceneSummaryEditView::event(QEvent* event)
{
    // The caret is woken before the event is dispatched, so keys that are consumed below count as
    // well.
    if (WakesTheCaret(*event))
        mEdit->WakeCaret();
    // Tab and Shift+Tab only ever move the focus.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // Shift+Tab can arrive as Backtab or as Tab with Shift; both give false here and move
            // backward, while a plain Tab gives true and moves forward.
            if (isEnabled())
                focusNextPrevChild(key->key() == Qt::Key_Tab &&
                                   !key->modifiers().testFlag(Qt::ShiftModifier));
            // Accepted even if the focus did not move, so a tab character never reaches the text.
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void OMSceneSummaryEditView::keyPressEvent(QKeyEvent* event)
{
    if (!isEnabled())
        return;
    // Named keys are tried before the modifier and text tests. Return carries a control character
    // that the text test would turn away, and an arrow with the command key still reaches the
    // engine with its command flag set.
    for (const auto& [qtKey, keyId] : kNamedKeys) {
        if (event->key() == qtKey) {
            HandleKey(MakeKeyEvent(*event, OVKey(keyId)));
            event->accept();
            return;
        }
    }
    if (event->key() == Qt::Key_Escape) {
        HandleKey(MakeKeyEvent(*event, OVKey(kEscapeCharacter, kEscapeKeyCode)));
        event->accept();
        return;
    }
    // Command keys belong to the menus.
    if (event->modifiers() & (kCommandModifier | kControlModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    // Control characters below 0x20 and 0x7F are not text; the base class ignores such keys, which
    // passes them on to the parent.
    if (text.isEmpty() || text.front().unicode() < 0x20 || text.front().unicode() == 0x7F) {
        QWidget::keyPressEvent(event);
        return;
    }
    InsertText(text);
    event->accept();
}

void OMSceneSummaryEditView::HandleKey(const OVKeyEvent& event)
{
    mEdit->HandleKeyEvent(event);
    mEdit->SetNeedsDisplay();
}

void OMSceneSummaryEditView::inputMethodEvent(QInputMethodEvent* event)
{
    // Only committed text is inserted. A composition still in progress has an empty commit string
    // and changes nothing.
    if (isEnabled() && !event->commitString().isEmpty())
        InsertText(event->commitString());
    event->accept();
}

void OMSceneSummaryEditView::InsertText(const QString& text)
{
    // Each character is typed, so the field's font stays uniform.
    const std::string roman = OVMacRoman::FromUtf8(text.toStdString());
    // Mac Roman uses one byte per character, so each byte is one keystroke. The cast keeps upper
    // codes positive: é is 0x8E and must arrive as 142, not as -114 where char is signed.
    for (const char c : roman)
        mEdit->TypeKey(OVKey(static_cast<unsigned char>(c), OVKeyMap::kCharacterKeyId));
    // Scrolling once after the loop is enough, since only the final caret position has to be
    // visible.
    mEdit->ScrollToSelection();
    mEdit->SetNeedsDisplay();
}

// ---- Mouse ----

void OMSceneSummaryEditView::mousePressEvent(QMouseEvent* event)
{
    if (!isEnabled())
        return;
    if (event->button() == Qt::RightButton) {
        // The menu follows as a context-menu event.
        window()->activateWindow();
        // The press is not passed to the engine, so the selection that Cut and Copy work on
        // survives the right click.
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    // Focus comes first, so the engine is activated before it handles the press.
    setFocus(Qt::MouseFocusReason);
    mEdit->MouseDown(OMMouseTranslator::MakeMouseEvent(*event, 1));
    mEdit->SetNeedsDisplay();
    event->accept();
}

void OMSceneSummaryEditView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this in place of the second press, so MouseDown is not called for it and the word
    // selection stands on its own.
    if (!isEnabled() || event->button() != Qt::LeftButton)
        return;
    mEdit->SelectWordAtPoint(
        OVGenericPoint<int>(event->position().toPoint().x(), event->position().toPoint().y()));
    mEdit->SetNeedsDisplay();
    event->accept();
}

void OMSceneSummaryEditView::mouseMoveEvent(QMouseEvent* event)
{
    // For a move, button() is empty and the held buttons are in buttons(); without a held left
    // button the pointer merely passes over.
    if (!isEnabled() || !(event->buttons() & Qt::LeftButton))
        return;
    mEdit->MouseDragged(OMMouseTranslator::MakeMouseEvent(*event, 1));
    mEdit->SetNeedsDisplay();
}

void OMSceneSummaryEditView::mouseReleaseEvent(QMouseEvent* event)
{
    // A right press never reached the engine's MouseDown, so its release must not reach MouseUp
    // either.
    if (event->button() != Qt::LeftButton)
        return;
    mEdit->MouseUp(OMMouseTranslator::MakeMouseEvent(*event, 1));
    mEdit->SetNeedsDisplay();
}

void OMSceneSummaryEditView::contextMenuEvent(QContextMenuEvent* event)
{
    // Taken even when disabled, so that no menu of a parent shows instead.
    event->accept();
    if (!isEnabled())
        return;
    HandleContextMenu(event->pos());
}

void OMSceneSummaryEditView::wheelEvent(QWheelEvent* event)
{
    // Accepted before the notch test, so even a turn too small to scroll here does not scroll the
    // parent.
    event->accept();
    // Whole notches only: a part of one scrolls nothing.
    constexpr double kNotch = 120.0;
    // Truncation goes toward zero: 60 gives 0 and scrolls nothing, -120 gives -1. After that only
    // the sign matters, so 240 scrolls by one unit just as 120 does.
    const int delta = static_cast<int>(std::trunc(event->angleDelta().y() / kNotch));
    if (delta == 0)
        return;
    // One line toward the end for a turn toward the writer.
    mEdit->ScrollByUnits(0, delta < 0 ? -1 : 1);
    mEdit->SetNeedsDisplay();
}

// ---- Focus ----

void OMSceneSummaryEditView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (!isEnabled())
        return;
    mEdit->Activate();
    mEdit->SetNeedsDisplay();
    // The sender is null, so an observer learns that a summary view gained the focus but not which
    // one.
    PostNotification(kGainedFocusNotification, nullptr);
}

void OMSceneSummaryEditView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // The view's own menu keeps the editing open.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    // Posted before Deactivate and with this view as sender, because OMEditingEndWatch listens for
    // this pointer and its callback may read the text at once.
    PostNotification(kDidEndEditingNotification, this);
    mEdit->Deactivate();
    mEdit->SetNeedsDisplay();
    PostNotification(kLostFocusNotification, nullptr);
}

void OMSceneSummaryEditView::changeEvent(QEvent* event)
{
    // The engine does not see Qt's enabled state, so it is asked to redraw when that changes.
    if (event->type() == QEvent::EnabledChange)
        mEdit->SetNeedsDisplay();
    QWidget::changeEvent(event);
}

// ---- Drawing ----

void OMSceneSummaryEditView::paintEvent(QPaintEvent*)
{
    // The engine paints first, otherwise its opaque drawing would cover the focus frame. The
    // painter is opened only afterwards, as a widget cannot have two active painters.
    mEdit->Paint();
    if (IsFocused()) {
        QPainter painter(this);
        QPen pen(palette().color(QPalette::Highlight));
        pen.setWidth(2);
        painter.setPen(pen);
        // The pen is 2 wide and centred on the path, so an inset of 1 keeps it whole: at width 100
        // the sides cover 0 to 2 and 98 to 100.
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

void OMSceneSummaryEditView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The engine keeps its own bounds in widget coordinates, so they must follow each resize or
    // the text would be laid out for the old size.
    mEdit->UpdateBounds({0, 0, width(), height()});
}
