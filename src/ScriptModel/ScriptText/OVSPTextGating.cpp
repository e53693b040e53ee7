/*
 * Puts changes to the text and its settings before a command delegate before they take effect. The
 * editing methods first turn the range they are given into fixed start and end positions, pack a
 * command name and the values into a token, and call Offer(). When that returns false the method
 * ends without making the change; otherwise the OVMultiPageText version runs with the same
 * positions. The boolean after the command name says whether the command is also meant for the
 * others. A direct call to an OVMultiPageText method skips the offer, so an edit that must be
 * gated has to come through these methods.
 */
#include "OVSPText.h"

#include "OVException.h"

#include "OVColor.h"
#include "OVFontDesc.h"
#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVMemObject.h"
#include "OVParagraphSpec.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVRangeSpec.h"
#include "OVSPTextDelegateToken.h"
#include "OVStringUtilities.h"
#include "OVStyleSheetID.h"

#include <string>

namespace {

constexpr int kTabKey = 0x20007;

} // namespace

// The token and the base class can receive different strings here: the token carries the copy in
// sent, while the local edit uses text exactly as the caller passed it.
void OVSPText::ReplaceText(const std::string& text, const OVRangeSpec& range, bool keepFont,
                           bool refresh)
{
    // A spec such as kSelectionRangeSpec depends on the current selection, so it is resolved once
    // and both the token and the edit use that one result.
    const OVGenericRange<int> resolved = GetRange(range);
    // StraightenQuotesInRange() works in place on this copy, which leaves text untouched for the
    // base class call.
    std::string sent = text;
    if (mCommandDelegate != nullptr && UsesSmartQuotes() && !sent.empty())
        StraightenQuotesInRange(sent.data(), sent.data() + sent.size());
    OVSetTextToken token(mCommandDelegate, "SetText", true, sent, resolved, keepFont);
    if (!token.Offer())
        return;
    OVMultiPageText::ReplaceText(text, resolved, keepFont, refresh);
}

void OVSPText::InsertText(const std::string& text)
{
    const OVString sent(text);
    OVTypeTextToken token(mCommandDelegate, "TypeText", true, sent);
    if (!token.Offer())
        return;
    OVMultiPageText::InsertText(text);
}

void OVSPText::DeleteText(const OVRangeSpec& range)
{
    const OVGenericRange<int> resolved = GetRange(range);
    OVDeleteTextToken token(mCommandDelegate, "DeleteText", true, resolved);
    if (!token.Offer())
        return;
    OVMultiPageText::DeleteText(resolved);
}

// Returns the delegate's answer directly; unlike the setters here, it has no base class step to
// follow.
bool OVSPText::MayOfferScribefill()
{
    // A question, never sent to the others.
    OVScribefillEnabledToken token(mCommandDelegate, "ScribefillEnabled", false);
    return token.Offer();
}

void OVSPText::SetShowInvisibles(bool show)
{
    OVSwitchToken token(mCommandDelegate, "ShowInvisibles", true, show);
    if (!token.Offer())
        return;
    OVMultiPageText::SetShowInvisibles(show);
}

void OVSPText::SetUsesSmartQuotes(bool uses)
{
    OVSwitchToken token(mCommandDelegate, "SmartQuotes", true, uses);
    if (!token.Offer())
        return;
    OVMultiPageText::SetUsesSmartQuotes(uses);
}

void OVSPText::SetBackgroundColor(const OVColor& color)
{
    OVColorToken token(mCommandDelegate, "BackgroundColor", true, color);
    if (!token.Offer())
        return;
    OVMultiPageText::SetBackgroundColor(color);
}

void OVSPText::SetTextColor(const OVColor& color)
{
    // The command name is the string the delegate receives, and it need not match the method: text
    // colour travels as "ForegroundColor".
    OVColorToken token(mCommandDelegate, "ForegroundColor", true, color);
    if (!token.Offer())
        return;
    OVMultiPageText::SetTextColor(color);
}

void OVSPText::SetInvisiblesColor(const OVColor& color)
{
    OVColorToken token(mCommandDelegate, "InvisiblesColor", true, color);
    if (!token.Offer())
        return;
    OVMultiPageText::SetInvisiblesColor(color);
}

void OVSPText::SetFontDesc(const OVFontDesc& desc, const OVRangeSpec& range, bool undo,
                           bool markRevision)
{
    const OVGenericRange<int> resolved = GetRange(range);
    OVFontDescToken token(mCommandDelegate, "FontDesc", true, desc, resolved, undo);
    if (!token.Offer())
        return;
    OVMultiPageText::SetFontDesc(desc, resolved, undo, markRevision);
    // With revision mode on, a second pass lays the active revision's custom style over the same
    // range. It calls the base class directly and passes false for markRevision, so the mark is
    // neither offered as a command of its own nor marked again.
    OVRevisionMgr& revisions = mTextData.mRevisionMgr;
    if (markRevision && revisions.GetRevisionMode()) {
        const OVFontDesc mark = OVFontDesc::MakeCustomStyle(revisions.GetActiveRevision().GetID());
        OVMultiPageText::SetFontDesc(mark, resolved, true, false);
    }
}

bool OVSPText::ApplyFontDesc(const OVFontDesc& desc, const OVRangeSpec& range, std::int32_t undo)
{
    const OVGenericRange<int> resolved = GetRange(range);
    // The token takes undo as a plain yes or no, while the base class below still gets the full
    // integer.
    OVFontDescToken token(mCommandDelegate, "TheFontDesc", true, desc, resolved, undo != 0);
    if (!token.Offer())
        return false;
    return OVMultiPageText::ApplyFontDesc(desc, resolved, undo);
}

void OVSPText::SetParagraphSpec(const OVParagraphSpec& spec, const OVRangeSpec& range)
{
    const OVGenericRange<int> resolved = GetRange(range);
    OVParagraphDescToken token(mCommandDelegate, "ParagraphDesc", true, spec, resolved);
    if (!token.Offer())
        return;
    OVMultiPageText::SetParagraphSpec(spec, resolved);
}

void OVSPText::ApplyStyleSheet(const OVStyleSheetID& id, const OVRangeSpec& range)
{
    const OVGenericRange<int> resolved = GetRange(range);
    OVStyleSheetIDToken token(mCommandDelegate, "SetStyleSheetID", true, id, resolved);
    if (!token.Offer())
        return;
    OVMultiPageText::ApplyStyleSheet(id, resolved);
}

OVGenericRange<int> OVSPText::InsertQuireText(const OVTextInterface* source,
                                              const OVRangeSpec& range)
{
    const OVGenericRange<int> resolved = GetRange(range);
    // Writing the token leaves the source as it is; the argument is only
    // declared non-const because the stream interface is.
    auto* quireSource = const_cast<OVQuireText*>(dynamic_cast<const OVQuireText*>(source));
    // The cast yields null when source is not an OVQuireText, and the token is offered even then.
    // The base class is given the original source either way.
    OVPasteTextToken token(mCommandDelegate, "PasteText", true, quireSource, resolved);
    if (!token.Offer())
        return resolved;
    return OVMultiPageText::InsertQuireText(source, resolved);
}

// The resolved target range is the result both when the paste is declined and when the bytes
// cannot be read. Only OVException is absorbed; other exceptions still reach the caller.
OVGenericRange<int> OVSPText::PasteMemory(OVMemObject& memory, const OVRangeSpec& range)
{
    const OVGenericRange<int> resolved = GetRange(range);
    OVScrapMemoryPasteToken token(mCommandDelegate, "ScrapMemoryPaste", true, memory, resolved);
    if (!token.Offer())
        return resolved;
    // Clipboard bytes may come from any program: bytes that do not read as
    // a scrap paste nothing rather than fail the command.
    try {
        return OVMultiPageText::PasteMemory(memory, resolved);
    } catch (const OVException&) {
        return resolved;
    }
}

void OVSPText::KeyDown(OVKeyEvent& event)
{
    const OVKey key = event.GetKey();
    // This decides only whether the token goes to the others. Tab and keys with Command or Option
    // are still offered to the delegate, and still reach the base class if it agrees.
    bool send = !event.IsCommandDown() && !event.IsOptionDown() && key.GetId() != kTabKey;
    if (send && key.IsEqual(OVKey(OVKey::kEnterKey))) {
        // A Return that replaces a selection or only opens an empty
        // paragraph after this one is local editing.
        const OVGenericRange<int> selection = GetRange(kSelectionRangeSpec);
        const OVGenericRange<int> paragraph = GetRange(kParagraphTextRangeSpec);
        // For a paragraph at 10 to 20, Return with the caret at 15 splits it and is sent; with the
        // caret at 20, or with 12 to 15 selected, it stays local.
        send = selection.mStart == selection.mEnd && selection.mEnd != paragraph.mEnd;
    }
    OVCharTypedToken token(mCommandDelegate, "CharTyped", send, event.IsCommandDown(),
                           event.IsOptionDown(), event.IsShiftDown(), OVString(key.GetName()));
    if (!token.Offer())
        return;
    OVMultiPageText::KeyDown(event);
}
