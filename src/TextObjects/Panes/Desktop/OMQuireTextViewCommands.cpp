// The Format menu, the colour menus, the clipboard items and the toolbar's
// style and alignment segments of a text view: each action builds a
// text-pane command handler, a colour command or a command of the pane's
// factory for the one use.

#include "OMQuireTextView.h"

#include "ColorMenuColors.h"
#include "HighlighterColor.h"
#include "OMQuireTextPP.h"
#include "OMStringConversion.h"
#include "OVColor.h"
#include "OVColorMenuCommand.h"
#include "OVCommandUIObject.h"
#include "OVFontDesc.h"
#include "OVHiliteColorMenuCommand.h"
#include "OVNumberText.h"
#include "OVQuireText.h"
#include "OVSelectionRangeSpec.h"
#include "OVTextPaneCommandFactory.h"
#include "OVTextPaneCommandHandler.h"
#include "OVUsageEvent.h"
#include "StUndoGroup.h"

#include <QAction>
#include <QColor>
#include <QColorDialog>
#include <QMenu>
#include <QVariant>

#include <array>
#include <string_view>

namespace {

// Tags the view validates itself, beyond the handler's own.
constexpr int kTextViewInvisiblesTag = 1102;
constexpr int kTextViewPageBreakTag = 1413;
constexpr int kTextViewFirstAlignTag = 412;
constexpr int kTextViewLastAlignTag = 415;
constexpr int kTextViewSizeTag = 1800;
constexpr int kTextViewSizeItemTag = 50011;
constexpr int kTextViewFontItemTag = 50001;
constexpr int kTextViewSpaceBeforeTag = 50051;
constexpr int kTextViewOtherSpaceBeforeTag = 2101;
constexpr int kTextViewTextColorTag = 5006;
constexpr int kTextViewTextColorItemTag = 50061;
constexpr int kTextViewOtherTextColorTag = 50062;
constexpr int kTextViewBackColorTag = 5010;
constexpr int kTextViewBackColorItemTag = 50101;
constexpr int kTextViewOtherBackColorTag = 50103;
constexpr int kTextViewEditableTag = 5007;
constexpr int kTextViewDualDialogueTag = 5009;
constexpr int kTextViewNonSpeakingTag = 1211;
// View > Page View, Speed View and Normal View: a script pane's display modes.
constexpr int kTextViewPageViewTag = 7102;
constexpr int kTextViewSpeedViewTag = 50308;
constexpr int kTextViewNormalViewTag = 50309;

struct TextViewValueAction
{
    std::string_view mAction;
    std::int32_t mValue;
};

// The order counts: changeAlignment: indexes this table with the tag less 412, so 414 picks the
// third entry, alignRight:. The spacing and leading tables are searched by name alone and may be
// reordered.
constexpr std::array<TextViewValueAction, 4> kTextViewAlignActions{{
    {"alignLeft:", OVQuireCmdHandler::kAlignLeft},
    {"alignCenter:", OVQuireCmdHandler::kAlignCenter},
    {"alignRight:", OVQuireCmdHandler::kAlignRight},
    {"alignFull:", OVQuireCmdHandler::kAlignFull},
}};

constexpr std::array<TextViewValueAction, 3> kTextViewSpacingActions{{
    {"singleSpace:", OVQuireCmdHandler::kSpacingSingle},
    {"oneAndOneHalfSpace:", OVQuireCmdHandler::kSpacingOneAndHalf},
    {"doubleSpace:", OVQuireCmdHandler::kSpacingDouble},
}};

constexpr std::array<TextViewValueAction, 4> kTextViewLeadingActions{{
    {"veryTightLeading:", OVQuireCmdHandler::kLeadingVeryTight},
    {"tightLeading:", OVQuireCmdHandler::kLeadingTight},
    {"regularLeading:", OVQuireCmdHandler::kLeadingRegular},
    {"looseLeading:", OVQuireCmdHandler::kLeadingLoose},
}};

// The spacing each spacing item stands for, by tag.
struct TextViewSpacingTag
{
    int mTag;
    std::int32_t mSpacing;
};

// The tags do not follow the order of the spacings: 2001 is double and 2003 one and a half, with
// no entry for 2002. A lookup by tag is therefore used rather than the offset sum that serves
// alignment and leading.
constexpr std::array<TextViewSpacingTag, 3> kTextViewSpacingTags{{
    {2000, OVQuireCmdHandler::kSpacingSingle},
    {2001, OVQuireCmdHandler::kSpacingDouble},
    {2003, OVQuireCmdHandler::kSpacingOneAndHalf},
}};
// UpdateCommand adds the offset from 2615 to kLeadingVeryTight, so the handler's four leading
// values have to be consecutive from there; 2617, for instance, becomes kLeadingVeryTight + 2.
constexpr int kTextViewFirstLeadingTag = 2615;
constexpr int kTextViewLastLeadingTag = 2618;

// The clipboard actions and the command ids they run.
struct TextViewCommandAction
{
    std::string_view mAction;
    int mCommand;
};

// These run through the pane's ExecuteCommand, not the text-pane handler. The last entry uses its
// menu tag, 1211, as the command id too, and UpdateCommand asks the pane about that same number.
constexpr std::array<TextViewCommandAction, 6> kTextViewCommandActions{{
    {"cut:", OVTextPaneCommandFactory::kCut},
    {"copy:", OVTextPaneCommandFactory::kCopy},
    {"paste:", OVTextPaneCommandFactory::kPaste},
    {"delete:", OVTextPaneCommandFactory::kClear},
    {"selectAll:", OVTextPaneCommandFactory::kSelectAll},
    {"insertNonSpeakingCharacter:", kTextViewNonSpeakingTag},
}};

// A name listed here needs a branch in RunCommandAction, and a branch there is out of
// PerformAction's reach until its name is listed. Keep the size equal to the number of names: a
// spare element would be an empty view, and RespondsToAction would then accept an empty action.
constexpr std::array<std::string_view, 17> kTextViewOtherActions{
    "processCommandFactoryCommand:",
    "insertPageBreak:",
    "toggleTextInvisibles:",
    "toggleCase:",
    "changeAlignment:",
    "spaceBefore:",
    "spaceBeforeOther:",
    "setStyle:",
    "setSize:",
    "setOtherSize:",
    "performSetFont:",
    "showFontDialog:",
    "setColor:",
    "textBackgroundColor:",
    "highlightText:",
    "setCustomColor:",
    "textCustomBackgroundColor:",
};

constexpr std::string_view kTextViewFindSelectionAction = "findSelection:";

// Returns a pointer into one of the constant tables, which stays good for the life of the program,
// or null when the name is absent. Callers use the result both as a yes or no and as the source of
// the value.
template <std::size_t N>
const TextViewValueAction* FindTextViewValueAction(const std::array<TextViewValueAction, N>& table,
                                                   std::string_view action)
{
    for (const TextViewValueAction& entry : table)
        if (entry.mAction == action)
            return &entry;
    return nullptr;
}

// A menu item's title as the program's text: "&&" stands for "&".
std::string TextViewTitleOf(const QAction* item)
{
    if (!item)
        return std::string();
    QString title = item->text();
    title.replace(QLatin1String("&&"), QLatin1String("&"));
    return QStringToStdString(title);
}

int TextViewTagOf(const QAction* item)
{
    // QVariant::toInt gives 0 for unset or non-numeric data, so such an item looks the same as no
    // item at all. changeAlignment: ignores a 0, since it lies outside 412 to 415.
    return item ? item->data().toInt() : 0;
}

// A menu item, as against a toolbar control's stand-in action.
bool IsTextViewMenuItem(const QAction* item)
{
    if (!item)
        return false;
    for (const QObject* owner : item->associatedObjects())
        if (qobject_cast<const QMenu*>(owner))
            return true;
    return false;
}

OMQuireTextView::DualDialogueValidator& TextViewDualDialogueValidator()
{
    // A function-local static is built on first use, so a setter may run early in start-up without
    // depending on the order of other statics. The one validator is shared by all text views and
    // is empty until one is set.
    static OMQuireTextView::DualDialogueValidator sValidator;
    return sValidator;
}

OMQuireTextView::FindSelectionHandler& TextViewFindSelectionHandler()
{
    static OMQuireTextView::FindSelectionHandler sHandler;
    return sHandler;
}

// The colour panel: the system's colour chooser, modal, with OK and Cancel.
bool RunTextViewColorPanel(const OVColor& current, OVColor& picked)
{
    const QColor start = QColor::fromRgbF(OVColor::ToFloatComponent(current.GetRed()),
                                          OVColor::ToFloatComponent(current.GetGreen()),
                                          OVColor::ToFloatComponent(current.GetBlue()));
    // The call blocks until the dialog closes and returns an invalid colour on Cancel; picked is
    // then left as the caller had it.
    const QColor chosen = QColorDialog::getColor(start);
    if (!chosen.isValid())
        return false;
    const QColor rgb = chosen.toRgb();
    // Scales 8-bit components to 16 bits so that both ends are exact: 255 * 257 is 65535 and 0
    // stays 0, where a factor of 256 would stop at 65280.
    picked = OVColor(rgb.red() * 257, rgb.green() * 257, rgb.blue() * 257);
    return true;
}

OMQuireTextView::ColorPicker& TextViewColorPicker()
{
    static OMQuireTextView::ColorPicker sPicker;
    return sPicker;
}

} // namespace

void OMQuireTextView::SetDualDialogueValidator(DualDialogueValidator validator)
{
    TextViewDualDialogueValidator() = std::move(validator);
}

// The handler serves all text views. While none is set, findSelection: is still accepted and
// reported as handled, but does nothing.
void OMQuireTextView::SetFindSelectionHandler(FindSelectionHandler handler)
{
    TextViewFindSelectionHandler() = std::move(handler);
}

// An empty picker brings back the system's colour panel. A picker takes the current colour, writes
// its choice to the second argument and returns true; on false the callers change no colour.
void OMQuireTextView::SetColorPicker(ColorPicker picker)
{
    TextViewColorPicker() = std::move(picker);
}

bool OMQuireTextView::RespondsToAction(const std::string& action) const
{
    for (const TextViewCommandAction& entry : kTextViewCommandActions)
        if (entry.mAction == action)
            return true;
    for (std::string_view name : kTextViewOtherActions)
        if (name == action)
            return true;
    return action == kTextViewFindSelectionAction ||
           FindTextViewValueAction(kTextViewAlignActions, action) ||
           FindTextViewValueAction(kTextViewSpacingActions, action) ||
           FindTextViewValueAction(kTextViewLeadingActions, action);
}

bool OMQuireTextView::PerformAction(const std::string& action, QAction* item)
{
    // HasText is tested before anything else touches the text, because RunCommandAction fetches
    // the text pointer and uses it unchecked. The refusal comes before activation, so a rejected
    // action does not move the focus either.
    if (!RespondsToAction(action) || !mPane->HasText())
        return false;
    if (IsTextViewMenuItem(item))
        ActivatePane();
    return RunCommandAction(action, item);
}

void OMQuireTextView::ActivatePane()
{
    if (QWidget* top = window()) {
        top->raise();
        top->activateWindow();
    }
    setFocus(Qt::OtherFocusReason);
}

void OMQuireTextView::ForceRedrawChanges()
{
    mPane->FlushDrawing();
}

// Tries the clipboard and other factory commands, then the actions with a fixed value, then the
// rest. Branches either return at once or drop out of the chain to the flush at the end. True
// means the action was dealt with, even when it changed nothing, such as a cancelled colour
// choice; false comes from an unknown name or from a factory command that reports false.
bool OMQuireTextView::RunCommandAction(const std::string& action, QAction* item)
{
    OVQuireText* text = mPane->GetQuireText();
    OVTextPaneCommandHandler handler(mPane.get(), text);
    const int tag = TextViewTagOf(item);

    for (const TextViewCommandAction& entry : kTextViewCommandActions) {
        if (entry.mAction != action)
            continue;
        const bool handled = mPane->ExecuteCommand(entry.mCommand);
        if (entry.mCommand == OVTextPaneCommandFactory::kSelectAll)
            mPane->Invalidate();
        return handled;
    }
    // The item's tag is itself the command id here, so one action name can serve a whole family of
    // factory commands.
    if (action == "processCommandFactoryCommand:")
        return mPane->ExecuteCommand(tag);
    if (const TextViewValueAction* align = FindTextViewValueAction(kTextViewAlignActions, action)) {
        // Centring from anywhere brings its text forward.
        if (align->mValue == OVQuireCmdHandler::kAlignCenter)
            ActivatePane();
        handler.SetAlignment(align->mValue);
    } else if (action == "changeAlignment:") {
        // Checked because the tag becomes an array index below. A tag out of range counts as
        // handled and changes nothing.
        if (tag < kTextViewFirstAlignTag || tag > kTextViewLastAlignTag)
            return true;
        // Going back through the name lets centring keep its activation: tag 413 gives index 1,
        // alignCenter:, which calls ActivatePane and then SetAlignment. The second pass matches
        // the alignment table, so it goes one level deep, and it does the flush.
        return RunCommandAction(
            std::string(
                kTextViewAlignActions[static_cast<std::size_t>(tag - kTextViewFirstAlignTag)]
                    .mAction),
            item);
    } else if (const TextViewValueAction* spacing =
                   FindTextViewValueAction(kTextViewSpacingActions, action)) {
        handler.SetSpacing(spacing->mValue);
    } else if (const TextViewValueAction* leading =
                   FindTextViewValueAction(kTextViewLeadingActions, action)) {
        handler.SetLeading(leading->mValue);
    } else if (action == "insertPageBreak:") {
        handler.InsertPageBreak();
        return true;
    } else if (action == "toggleTextInvisibles:") {
        handler.ToggleInvisibles();
        return true;
    } else if (action == "toggleCase:") {
        handler.ToggleCase();
        return true;
    } else if (action == "spaceBefore:") {
        handler.SetSpaceBefore(StringToInt(TextViewTitleOf(item)));
    } else if (action == "spaceBeforeOther:") {
        handler.SetOtherSpaceBefore();
    } else if (action == "setStyle:") {
        handler.ToggleStyle(OVTextPaneCommandHandler::StyleBitsOfTag(tag));
    } else if (action == "setSize:") {
        handler.SetFontSize(TextViewTitleOf(item));
    } else if (action == "setOtherSize:") {
        handler.SetOtherFontSize();
    } else if (action == "performSetFont:") {
        PostUsageEvent("Font");
        StUndoGroup group(text, OVQuireCmdHandler::kUndoFont);
        text->SetFontDesc(OVFontDesc::MakeFont(TextViewTitleOf(item)), OVSelectionRangeSpec(), true,
                          false);
    } else if (action == "showFontDialog:") {
        handler.ShowFontDialog();
        mPane->BindPaintSurface();
        return true;
    } else if (action == "setColor:") {
        const OVColor color = GetColorByName(TextViewTitleOf(item));
        // A negative red component marks a name that gave no colour; the action then counts as
        // handled and the text keeps the colour it had.
        if (color.GetRed() < 0)
            return true;
        SetTextColor(color);
        return true;
    } else if (action == "textBackgroundColor:") {
        const OVColor color = GetColorByName(TextViewTitleOf(item));
        if (color.GetRed() < 0)
            return true;
        SetHighlightColor(color);
        return true;
    } else if (action == "highlightText:") {
        if (tag == kHighlightCustomCommand) {
            OVColor picked;
            const ColorPicker& picker = TextViewColorPicker();
            const OVColor current = GetCurrentHighlighterColor();
            // The panel opens at the current highlighter colour, not at the selection's own as in
            // PickColorFor. Cancelling skips SetHighlightColor, so neither the current highlight
            // colour nor the text changes.
            if (picker ? picker(current, picked) : RunTextViewColorPanel(current, picked))
                SetHighlightColor(picked);
            return true;
        }
        SetHighlightColor(GetColorForCommand(tag));
        return true;
    } else if (action == "setCustomColor:") {
        PickColorFor(false);
        return true;
    } else if (action == "textCustomBackgroundColor:") {
        PickColorFor(true);
        return true;
    } else if (action == kTextViewFindSelectionAction) {
        if (const FindSelectionHandler& findSelection = TextViewFindSelectionHandler())
            findSelection(*this);
        return true;
    } else {
        return false;
    }
    // Reached by alignment, spacing, leading, space before, style, size and font. The colour
    // actions return sooner because SetTextColor and SetHighlightColor flush for themselves.
    ForceRedrawChanges();
    return true;
}

void OMQuireTextView::PickColorFor(bool background)
{
    OVQuireText* text = mPane->GetQuireText();
    const OVFontDesc desc = text->GetFontDesc(OVSelectionRangeSpec());
    const OVColor current = background ? desc.GetBackColor() : desc.GetTextColor();
    OVColor picked;
    const ColorPicker& picker = TextViewColorPicker();
    if (!(picker ? picker(current, picked) : RunTextViewColorPanel(current, picked)))
        return;
    if (background)
        SetHighlightColor(picked);
    else
        SetTextColor(picked);
}

void OMQuireTextView::SetTextColor(const OVColor& color)
{
    OVColorMenuCommand command(mPane->GetQuireText(), color);
    command.Execute();
    ForceRedrawChanges();
}

void OMQuireTextView::SetHighlightColor(const OVColor& color)
{
    // Observers such as the toolbar's highlighter read the new colour
    // before the text changes.
    SetCurrentHighlightColor(color);
    OVHiliteColorMenuCommand command(mPane->GetQuireText(), color);
    command.Execute();
    ForceRedrawChanges();
}

// Sets the item's enabled and checked state and returns true once the tag has been dealt with. The
// order matters: the handler goes first, and a tag it accepts goes no further; then come the tag
// ranges, the single tags and last the pane's own factory.
bool OMQuireTextView::UpdateCommand(OVCommandUIObject& command)
{
    OVQuireText* text = mPane->GetQuireText();
    if (!text)
        return false;
    OVTextPaneCommandHandler handler(mPane.get(), text);
    if (handler.UpdateCommand(command))
        return true;
    const int tag = command.GetTag();
    const bool secure = text->IsSecure();

    if (OVTextPaneCommandHandler::IsStyleTag(tag)) {
        handler.UpdateStyle(command, OVTextPaneCommandHandler::StyleBitsOfTag(tag));
        return true;
    }
    if (tag >= kTextViewFirstAlignTag && tag <= kTextViewLastAlignTag) {
        handler.UpdateAlignment(command, tag - kTextViewFirstAlignTag);
        return true;
    }
    for (const TextViewSpacingTag& entry : kTextViewSpacingTags) {
        if (tag == entry.mTag) {
            handler.UpdateSpacing(command, entry.mSpacing);
            return true;
        }
    }
    if (tag >= kTextViewFirstLeadingTag && tag <= kTextViewLastLeadingTag) {
        handler.UpdateLeading(command, tag - kTextViewFirstLeadingTag +
                                           OVQuireCmdHandler::kLeadingVeryTight);
        return true;
    }
    // This range is tested before the switch, so a highlight command that falls inside it does not
    // get to the cases further down.
    if (tag >= kFirstHighlightColorCommand && tag <= kLastHighlightColorCommand) {
        // Checked at the current colour, where the selection's size is
        // uniform.
        command.SetEnabled(true);
        const OVFontDesc desc = text->GetFontDesc(OVSelectionRangeSpec());
        command.SetChecked(desc.IsSizeValid() &&
                           GetHighlightColorForCommand(tag) == GetCurrentHighlighterColor());
        return true;
    }
    switch (tag) {
    case kTextViewInvisiblesTag:
        handler.UpdateInvisibles(command);
        return true;
    case kTextViewPageBreakTag:
        handler.UpdatePageBreak(command);
        return true;
    case kTextViewOtherSpaceBeforeTag:
        command.SetEnabled(true);
        handler.UpdateOtherSpaceBefore(command);
        return true;
    case kTextViewSpaceBeforeTag:
        // The tag does not carry a value, so the item's own text supplies it: an item reading 12
        // is compared as a space of 12. Size, font and colour items take their value from the text
        // in the same way.
        handler.UpdateSpaceBefore(command, StringToInt(command.GetText()));
        return true;
    case kHighlightBrightYellowCommand: {
        command.SetEnabled(true);
        const OVFontDesc desc = text->GetFontDesc(OVSelectionRangeSpec());
        command.SetChecked(desc.IsSizeValid() &&
                           GetHighlightColorForCommand(tag) == GetCurrentHighlighterColor());
        return true;
    }
    case kHighlightNoneCommand:
        command.SetEnabled(true);
        command.SetChecked(GetHighlightColorForCommand(tag) == GetCurrentHighlighterColor());
        return true;
    case kHighlightCustomCommand:
        command.SetEnabled(true);
        command.SetChecked(!IsHighlightMenuColor(GetCurrentHighlighterColor()));
        return true;
    case kTextViewSizeTag:
    case kTextViewSizeItemTag:
        handler.UpdateFontSize(command, StringToInt(command.GetText()));
        return true;
    case kTextViewFontItemTag:
        handler.UpdateFont(command, command.GetText());
        return true;
    case kTextViewTextColorTag:
    case kTextViewTextColorItemTag:
        handler.UpdateTextColor(command, GetColorByName(command.GetText()));
        return true;
    case kTextViewBackColorTag:
    case kTextViewBackColorItemTag:
        handler.UpdateHighlightColor(command, GetColorByName(command.GetText()));
        return true;
    case kTextViewOtherTextColorTag:
    case kTextViewOtherBackColorTag: {
        command.SetEnabled(true);
        const OVFontDesc desc = text->GetFontDesc(OVSelectionRangeSpec());
        const bool background = tag == kTextViewOtherBackColorTag;
        const bool uniform = background ? desc.IsBackgroundColorValid() : desc.IsTextColorValid();
        const OVColor color = background ? desc.GetBackColor() : desc.GetTextColor();
        // Checked when the selection mixes colours or its one colour is not in the palette. A
        // uniform colour at palette index 3 gives !true || 3 < 0, which is false, so the item
        // stays unchecked.
        command.SetChecked(!uniform || FindPaletteIndex(color) < 0);
        return true;
    }
    case kTextViewEditableTag:
        command.SetEnabled(!secure);
        return true;
    case kTextViewNonSpeakingTag:
    case kTextViewPageViewTag:
    case kTextViewSpeedViewTag:
    case kTextViewNormalViewTag:
        // Only a script pane's factory has the command; elsewhere the item
        // stays disabled rather than falling to a link that cannot run it.
        if (!mPane->UpdateCommand(command))
            command.SetEnabled(false);
        return true;
    case kTextViewDualDialogueTag: {
        const DualDialogueValidator& validator = TextViewDualDialogueValidator();
        // The first test keeps an empty validator from being called; with none set the item is
        // disabled.
        command.SetEnabled(validator && validator(*this));
        return true;
    }
    default:
        // The pane has the last word on a tag not known above, and its answer is passed back
        // unchanged.
        return mPane->UpdateCommand(command);
    }
}
