/*
 * Picks the handler for each key pressed in a script pane. A key that RefusesKey turns down gets a
 * null handler before anything else is considered; the rest are sorted by key id and kind. Right
 * Arrow, the blank and the navigation keys get a script handler wrapped around the plain factory's
 * handler, which it owns as its fallback, while Tab gets one without a fallback.
 */
#include "OVScriptPaneKeyHandlerFactory.h"

#include "OVElement.h"
#include "OVEmbeddedRef.h"
#include "OVKey.h"
#include "OVNullKeyHandler.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVSPText.h"
#include "OVScriptPaneNavKeyHandler.h"
#include "OVScriptPaneRightArrowKeyHandler.h"
#include "OVScriptPaneSpaceKeyHandler.h"
#include "OVScriptPaneTabKeyHandler.h"
#include "OVTextDisplay.h"
#include "OVTextKeyEvent.h"
#include "OVTextPosition.h"

namespace {

constexpr int kScriptPaneTabKeyId = 0x20007;
constexpr int kScriptPaneRightArrowKeyId = 0x20003;
constexpr int kScriptPaneLeftArrowKeyId = 0x20002;
constexpr int kScriptPaneCharacterKeyId = 0x1FFFF;

} // namespace

OVScriptPaneKeyHandlerFactory::OVScriptPaneKeyHandlerFactory(
    OVSPText& text, OVNavigationKeyHandlerFactory* navigation)
    : OVKeyHandlerFactory(navigation), mText(text)
{}

OVKeyHandler* OVScriptPaneKeyHandlerFactory::CreateKeyHandler(OVTextPane* pane,
                                                              const OVKeyEvent& event)
{
    // The element at the selection's start stands for the whole selection when the key is judged.
    const OVTextKeyEvent textEvent(event, mText, mText.GetElementAt(kSelectionStartPosition));
    if (RefusesKey(textEvent))
        return new OVNullKeyHandler();
    const OVKey& key = event.GetKey();
    if (key.GetId() == kScriptPaneRightArrowKeyId)
        return new OVScriptPaneRightArrowKeyHandler(
            mText, event, OVKeyHandlerFactory::CreateKeyHandler(pane, event));
    // Left Arrow leaves before the arrow and page test below, so it gets the plain handler
    // whatever that test would say of it.
    if (key.GetId() == kScriptPaneLeftArrowKeyId)
        return OVKeyHandlerFactory::CreateKeyHandler(pane, event);
    // The cast gives null for a pane that is no text display, which the Tab handler accepts.
    if (key.GetId() == kScriptPaneTabKeyId)
        return new OVScriptPaneTabKeyHandler(dynamic_cast<OVTextDisplay*>(pane), mText, event);
    if (!key.IsArrowKey() && !key.IsPageKey()) {
        if (key.GetId() == kScriptPaneCharacterKeyId && key.GetChar() == ' ')
            return new OVScriptPaneSpaceKeyHandler(
                mText, event, OVKeyHandlerFactory::CreateKeyHandler(pane, event));
        return OVKeyHandlerFactory::CreateKeyHandler(pane, event);
    }
    return new OVScriptPaneNavKeyHandler(mText, event,
                                         OVKeyHandlerFactory::CreateKeyHandler(pane, event));
}

// First finds out whether the key is a Return or Tab that can be refused in this type of element,
// then lets it through in a blank paragraph, on a selected marker or at the paragraph's end.
bool OVScriptPaneKeyHandlerFactory::RefusesKey(const OVTextKeyEvent& event)
{
    OVSPText& text = event.GetText();
    const int type = OVElement::GetTypeCode(event.GetElement());
    const std::int32_t caret = text.GetSelection().mStart;
    const OVGenericRange<int> paragraph = text.GetParagraphTextRange(caret);
    std::int32_t end = paragraph.mEnd;

    const OVKey& key = event.GetKey();
    const bool splitting =
        type == OVElement::kSceneHeadingType || type == OVElement::kCharacterType ||
        type == OVElement::kParentheticalType || type == OVElement::kTransitionType;
    // Return at the very start of the paragraph is let through, since the caret must be past the
    // start.
    const bool returnRefused =
        key.IsEqual(OVKey(OVKey::kEnterKey)) && splitting && caret > paragraph.mStart;
    const bool tabRefused =
        key.GetId() == kScriptPaneTabKeyId &&
        ((type != OVElement::kActionType && type != OVElement::kSceneHeadingType) ||
         event.IsShiftDown());
    // A Parenthetical's closing parenthesis counts as outside it.
    if (end > 0 && type == OVElement::kParentheticalType && text.GetCharAt(end - 1) == ')')
        --end;
    if (text.IsParagraphBlank())
        return false;
    // Return on a selected omitted-scene marker asks about the scene, in
    // whatever paragraph the marker stands.
    const OVGenericRange<int> selection = text.GetSelection();
    if (returnRefused && selection.mEnd - selection.mStart == 2 &&
        text.GetEmbeddedRefAt(OVTextPosition(selection.mStart)).GetType() ==
            OVEmbeddedRef::kOmittedScene)
        return false;
    if (!returnRefused && !tabRefused)
        return false;
    // For a Parenthetical "(beat)" at 10 to 16 the end was lowered to 15, so the key is refused
    // with the caret at 14 but let through at 15, just before the closing parenthesis.
    return caret < end;
}
