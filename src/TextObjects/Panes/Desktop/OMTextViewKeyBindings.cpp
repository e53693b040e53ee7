/*
 * Turns a Qt key and its modifiers into the key, flags and redraw request that a text view gives
 * its pane, or into nothing when the keystroke has no editing action. FindTextViewKeyAction first
 * reduces the modifiers to three flags, settles Return and Enter by rule, and looks the rest up in
 * a constant table of rows. The table is searched for an exact match of key and held flags, so a
 * combination without a row of its own has no action. Nothing here keeps state between calls.
 */
#include "OMTextViewKeyBindings.h"

#include "OMModifierKeys.h"
#include "OMQuireTextView.h"
#include "OVKey.h"

namespace {

// The arrows are numbered from kFirstArrowKey in the order up, down, left, right, and Home, End,
// Page Up and Page Down from kFirstPageKey likewise; the rows rely on that order to send the right
// key.
constexpr int kUpArrowKeyId = OVKey::kFirstArrowKey;
constexpr int kDownArrowKeyId = OVKey::kFirstArrowKey + 1;
constexpr int kLeftArrowKeyId = OVKey::kFirstArrowKey + 2;
constexpr int kRightArrowKeyId = OVKey::kFirstArrowKey + 3;
// Qt's Backspace rows send this id, and its Delete key sends the forward one.
constexpr int kDeleteKeyId = 0x20005;
constexpr int kForwardDeleteKeyId = 0x20006;
constexpr int kTabKeyId = 0x20007;
constexpr int kEscapeKeyId = 0x20008;
constexpr int kHomeKeyId = OVKey::kFirstPageKey;
constexpr int kEndKeyId = OVKey::kFirstPageKey + 1;
constexpr int kPageUpKeyId = OVKey::kFirstPageKey + 2;
constexpr int kPageDownKeyId = OVKey::kFirstPageKey + 3;

constexpr unsigned kBindShift = OMQuireTextView::kShiftFlag;
constexpr unsigned kBindOption = OMQuireTextView::kOptionFlag;
constexpr unsigned kBindCommand = OMQuireTextView::kCommandFlag;

// Modifiers of a row, as Mac flags: which of Shift, Option and Command are
// held, exactly.
struct KeyBindingRow
{
    int mQtKey;
    // Compared for equality, not as a mask: the row for Up with Shift does not match when Command
    // is held as well, so each combination needs its own row.
    unsigned mHeld;
    // What is sent may differ from what was held. Option with Backspace sends Command, Shift with
    // Backspace sends no flag, and a Backtab without Shift gains it, so both ways of reporting a
    // back tab end the same. Shift with Page Up sends no flag but the Shift key's code. The redraw
    // request is set on the arrow rows without Shift and on no others.
    OMTextViewKeyAction mAction;
};

// The Mac's standard bindings of the keys that type nothing, each as the
// key its responder action sends.
const KeyBindingRow kKeyBindingRows[] = {
    // moveUp:, moveUpAndModifySelection:, moveToBeginningOfParagraph:,
    // moveToBeginningOfDocument:, moveParagraphBackwardAndModifySelection:,
    // moveToBeginningOfDocumentAndModifySelection:
    {Qt::Key_Up, 0, {kUpArrowKeyId, 0, -1, true}},
    {Qt::Key_Up, kBindShift, {kUpArrowKeyId, kBindShift, -1, false}},
    {Qt::Key_Up, kBindOption, {kUpArrowKeyId, kBindOption, -1, true}},
    {Qt::Key_Up, kBindCommand, {kUpArrowKeyId, kBindCommand, -1, true}},
    {Qt::Key_Up, kBindOption | kBindShift, {kUpArrowKeyId, kBindOption | kBindShift, -1, false}},
    {Qt::Key_Up, kBindCommand | kBindShift, {kHomeKeyId, kBindShift, -1, false}},
    {Qt::Key_Down, 0, {kDownArrowKeyId, 0, -1, true}},
    {Qt::Key_Down, kBindShift, {kDownArrowKeyId, kBindShift, -1, false}},
    {Qt::Key_Down, kBindOption, {kDownArrowKeyId, kBindOption, -1, true}},
    {Qt::Key_Down, kBindCommand, {kDownArrowKeyId, kBindCommand, -1, true}},
    {Qt::Key_Down,
     kBindOption | kBindShift,
     {kDownArrowKeyId, kBindOption | kBindShift, -1, false}},
    {Qt::Key_Down, kBindCommand | kBindShift, {kEndKeyId, kBindShift, -1, false}},
    // moveLeft:, moveLeftAndModifySelection:, moveWordLeft:,
    // moveToLeftEndOfLine: and their selecting forms
    {Qt::Key_Left, 0, {kLeftArrowKeyId, 0, -1, true}},
    {Qt::Key_Left, kBindShift, {kLeftArrowKeyId, kBindShift, -1, false}},
    {Qt::Key_Left, kBindOption, {kLeftArrowKeyId, kBindOption, -1, true}},
    {Qt::Key_Left, kBindCommand, {kLeftArrowKeyId, kBindCommand, -1, true}},
    {Qt::Key_Left,
     kBindOption | kBindShift,
     {kLeftArrowKeyId, kBindOption | kBindShift, -1, false}},
    {Qt::Key_Left,
     kBindCommand | kBindShift,
     {kLeftArrowKeyId, kBindCommand | kBindShift, -1, false}},
    {Qt::Key_Right, 0, {kRightArrowKeyId, 0, -1, true}},
    {Qt::Key_Right, kBindShift, {kRightArrowKeyId, kBindShift, -1, false}},
    {Qt::Key_Right, kBindOption, {kRightArrowKeyId, kBindOption, -1, true}},
    {Qt::Key_Right, kBindCommand, {kRightArrowKeyId, kBindCommand, -1, true}},
    {Qt::Key_Right,
     kBindOption | kBindShift,
     {kRightArrowKeyId, kBindOption | kBindShift, -1, false}},
    {Qt::Key_Right,
     kBindCommand | kBindShift,
     {kRightArrowKeyId, kBindCommand | kBindShift, -1, false}},
    // scrollToBeginningOfDocument:, moveToBeginningOfDocumentAndModifySelection:
    {Qt::Key_Home, 0, {kHomeKeyId, 0, -1, false}},
    {Qt::Key_Home, kBindShift, {kHomeKeyId, kBindShift, -1, false}},
    {Qt::Key_End, 0, {kEndKeyId, 0, -1, false}},
    {Qt::Key_End, kBindShift, {kEndKeyId, kBindShift, -1, false}},
    // Ctrl with Home and End, as keyboards here use them: to the start and
    // end of the text, extending the selection with Shift.
    {Qt::Key_Home, kBindCommand, {kHomeKeyId, kBindCommand, -1, false}},
    {Qt::Key_Home, kBindCommand | kBindShift, {kHomeKeyId, kBindCommand | kBindShift, -1, false}},
    {Qt::Key_End, kBindCommand, {kEndKeyId, kBindCommand, -1, false}},
    {Qt::Key_End, kBindCommand | kBindShift, {kEndKeyId, kBindCommand | kBindShift, -1, false}},
    // scrollPageUp:, pageUpAndModifySelection: (the plain entry with the
    // Shift key's code)
    {Qt::Key_PageUp, 0, {kPageUpKeyId, 0, -1, false}},
    {Qt::Key_PageUp, kBindShift, {kPageUpKeyId, 0, kShiftKeyCode, false}},
    {Qt::Key_PageDown, 0, {kPageDownKeyId, 0, -1, false}},
    {Qt::Key_PageDown, kBindShift, {kPageDownKeyId, 0, kShiftKeyCode, false}},
    // insertTab:, insertBacktab:
    {Qt::Key_Tab, 0, {kTabKeyId, 0, -1, false}},
    {Qt::Key_Tab, kBindShift, {kTabKeyId, kBindShift, -1, false}},
    {Qt::Key_Backtab, kBindShift, {kTabKeyId, kBindShift, -1, false}},
    {Qt::Key_Backtab, 0, {kTabKeyId, kBindShift, -1, false}},
    // deleteBackward:, deleteWordBackward:, deleteToBeginningOfLine:
    {Qt::Key_Backspace, 0, {kDeleteKeyId, 0, -1, false}},
    {Qt::Key_Backspace, kBindShift, {kDeleteKeyId, 0, -1, false}},
    {Qt::Key_Backspace, kBindOption, {kDeleteKeyId, kBindCommand, -1, false}},
    {Qt::Key_Backspace, kBindCommand, {kDeleteKeyId, kBindCommand, -1, false}},
    // deleteForward:, deleteWordForward:
    {Qt::Key_Delete, 0, {kForwardDeleteKeyId, 0, -1, false}},
    {Qt::Key_Delete, kBindShift, {kForwardDeleteKeyId, 0, -1, false}},
    {Qt::Key_Delete, kBindOption, {kForwardDeleteKeyId, kBindCommand, -1, false}},
    // cancelOperation:
    {Qt::Key_Escape, 0, {kEscapeKeyId, 0, -1, false}},
};

// Keeps the three modifiers the rows know and drops the rest, such as Qt::KeypadModifier, so an
// arrow reported as a keypad key still equals its plain row.
unsigned HeldFlags(Qt::KeyboardModifiers modifiers)
{
    unsigned held = 0;
    if (modifiers.testFlag(kShiftModifier))
        held |= kBindShift;
    if (modifiers.testFlag(kOptionModifier))
        held |= kBindOption;
    if (modifiers.testFlag(kCommandModifier))
        held |= kBindCommand;
    return held;
}

} // namespace

std::optional<OMTextViewKeyAction> FindTextViewKeyAction(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const unsigned held = HeldFlags(modifiers);
    // insertNewline: sends a line break (Enter with Shift) only while
    // exactly Shift is held; with any other modifiers a plain Enter.
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) {
        if (held == kBindShift)
            return OMTextViewKeyAction{OVKey::kEnterKey, kBindShift, -1, false};
        return OMTextViewKeyAction{OVKey::kEnterKey, 0, -1, false};
    }
    // No two rows share both key and held flags, so their order does not affect the result.
    // Command and Shift with Up, for example, passes over the five Up rows before it, then yields
    // kHomeKeyId with Shift. Keep new rows distinct, or the later of two is never reached.
    for (const KeyBindingRow& row : kKeyBindingRows)
        if (row.mQtKey == qtKey && row.mHeld == held)
            return row.mAction;
    // Shift with Escape ends here, for instance, since Escape has a row for no modifiers alone.
    return std::nullopt;
}
