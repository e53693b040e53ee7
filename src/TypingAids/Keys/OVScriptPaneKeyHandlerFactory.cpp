#include "OVScriptPaneKeyHandlerFactory.h"

#include "OVElement.h"
#include "OVEmbeddedRef.h"
#include "OVKey.h"
#include "OVNullKeyHandler.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVSPText.h"
#include "OVScriptPaneTabKeyHandler.h"
#include "OVTextDisplay.h"
#include "OVTextKeyEvent.h"
#include "OVTextPosition.h"

namespace {

constexpr int kScriptPaneTabKeyId = 0x20007;

} // namespace

OVScriptPaneKeyHandlerFactory::OVScriptPaneKeyHandlerFactory(
    OVSPText& text, OVNavigationKeyHandlerFactory* navigation)
    : OVKeyHandlerFactory(navigation), mText(text)
{}

OVKeyHandler* OVScriptPaneKeyHandlerFactory::CreateKeyHandler(OVTextPane* pane,
                                                              const OVKeyEvent& event)
{
    const OVTextKeyEvent textEvent(event, mText, mText.GetElementAt(kSelectionStartPosition));
    if (RefusesKey(textEvent))
        return new OVNullKeyHandler();
    if (event.GetKey().GetId() == kScriptPaneTabKeyId)
        return new OVScriptPaneTabKeyHandler(dynamic_cast<OVTextDisplay*>(pane), mText, event);
    return OVKeyHandlerFactory::CreateKeyHandler(pane, event);
}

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
    return caret < end;
}
