/*
 * Answers the key navigators' questions about the pane's text and carries out their moves. Offsets
 * come from range specs that the text resolves, and character tests read single bytes. The text is
 * fetched from the pane on each call, so no offset is cached between moves; without a pane or text
 * the queries fall back to defaults and the moves do nothing.
 */
#include "OVTextNavigatorImp.h"

#include "OVAnchoredRangeSpec.h"
#include "OVMacRoman.h"
#include "OVParagraphRangeSpec.h"
#include "OVRangeSpec.h"
#include "OVScrollable.h"
#include "OVSelectionRangeSpec.h"
#include "OVTextInterface.h"
#include "OVTextPane.h"
#include "OVWordRangeSpec.h"

namespace {

constexpr unsigned char kNavigatorReturnByte = 13;
constexpr unsigned char kNavigatorApostrophe = 0x27;
// Mac OS Roman curly quotes: double open and close, single open and close.
constexpr unsigned char kNavigatorDoubleOpen = 0xD2;
constexpr unsigned char kNavigatorDoubleClose = 0xD3;
constexpr unsigned char kNavigatorSingleOpen = 0xD4;
constexpr unsigned char kNavigatorSingleClose = 0xD5;

} // namespace

OVTextNavigatorImp::~OVTextNavigatorImp() = default;

bool OVTextNavigatorImp::IsBlankByte(unsigned char byte)
{
    // Leaving out the return keeps a skip over blanks from running through a paragraph break.
    return byte != kNavigatorReturnByte && OVMacRoman::IsSpace(byte);
}

bool OVTextNavigatorImp::IsPunctuationByte(unsigned char byte)
{
    // Tested before the general punctuation check, so that a word such as don't stays whole with a
    // straight or a curly apostrophe.
    if (byte == kNavigatorApostrophe || byte == kNavigatorSingleOpen ||
        byte == kNavigatorSingleClose)
        return false;
    if (byte == kNavigatorDoubleOpen || byte == kNavigatorDoubleClose)
        return true;
    return OVMacRoman::IsPunct(byte);
}

OVTextInterface* OVTextNavigatorImp::GetText() const
{
    return mPane ? mPane->GetTextInterface() : nullptr;
}

int OVTextNavigatorImp::GetSelectionStart() const
{
    OVTextInterface* text = GetText();
    return text ? text->GetRange(OVSelectionRangeSpec()).mStart : 0;
}

int OVTextNavigatorImp::GetMovingEnd() const
{
    OVTextInterface* text = GetText();
    return text ? text->GetRange(OVAnchoredRangeSpec(true)).mStart : 0;
}

int OVTextNavigatorImp::GetDocumentEnd() const
{
    OVTextInterface* text = GetText();
    return text ? text->GetTextLength() : 0;
}

void OVTextNavigatorImp::ScrollToCaret()
{
    if (OVScrollable* scrollable = mPane ? mPane->GetScrollable() : nullptr)
        scrollable->ScrollToCaret();
}

void OVTextNavigatorImp::ScrollView(int code)
{
    // The engine's vertical verbs: a page up (2, down as -2), to the top (3)
    // and to the bottom (4).
    int verb = 0;
    // The handlers' codes are not the engine's verbs: code 4, a page up, becomes 2. An unlisted
    // code returns before the pane is touched.
    switch (code) {
    case 3:
        verb = -2;
        break;
    case 4:
        verb = 2;
        break;
    case 5:
        verb = 3;
        break;
    case 6:
        verb = 4;
        break;
    default:
        return;
    }
    if (mPane)
        mPane->ScrollByUnits(0, verb);
}

void OVTextNavigatorImp::SelectRange(int offset)
{
    if (!mPane)
        return;
    // The selection is set before the scroll, which goes to wherever the caret then is.
    mPane->SetSelection(OVRangeSpec(offset, offset), true);
    ScrollToCaret();
}

void OVTextNavigatorImp::ExtendSelectionBy(int count)
{
    OVTextInterface* text = GetText();
    if (!text)
        return;
    // Without the engine's mouse tracking: the engine keeps the anchor and
    // moves the end that moved last, in either direction.
    text->ExtendSelectionBy(count, false);
    ScrollToCaret();
}

void OVTextNavigatorImp::ExtendSelectionTo(int offset)
{
    // The text extends by a signed distance: from a moving end at 10 to offset 4 the count is -6.
    ExtendSelectionBy(offset - GetMovingEnd());
}

int OVTextNavigatorImp::ParagraphStartAt(int p) const
{
    OVTextInterface* text = GetText();
    return text ? text->GetRange(OVParagraphRangeSpec(OVParagraphRangeSpec::kWithReturn,
                                                      OVRangeSpec(p, p)))
                      .mStart
                : 0;
}

int OVTextNavigatorImp::ParagraphEndAt(int p) const
{
    OVTextInterface* text = GetText();
    // For abc and its return at offsets 0 to 3 the end is 3, before the return.
    return text ? text->GetRange(OVParagraphRangeSpec(OVParagraphRangeSpec::kWithoutReturn,
                                                      OVRangeSpec(p, p)))
                      .mEnd
                : 0;
}

bool OVTextNavigatorImp::IsAtParagraphStart(int p) const
{
    return p == ParagraphStartAt(p);
}

bool OVTextNavigatorImp::IsAtParagraphEnd(int p) const
{
    return p == ParagraphEndAt(p);
}

int OVTextNavigatorImp::WordStartAt(int p) const
{
    OVTextInterface* text = GetText();
    // Without a text p comes back unchanged, where the paragraph queries give 0.
    return text ? text->GetRange(OVWordRangeSpec(OVRangeSpec(p, p), false)).mStart : p;
}

int OVTextNavigatorImp::WordEndAt(int p) const
{
    OVTextInterface* text = GetText();
    return text ? text->GetRange(OVWordRangeSpec(OVRangeSpec(p, p), false)).mEnd : p;
}

unsigned char OVTextNavigatorImp::ByteAt(int p) const
{
    OVTextInterface* text = GetText();
    // The offset at the text's length holds no byte: in a text of 5, offsets 0 to 4 are read and 5
    // gives 0.
    if (!text || p < 0 || p >= text->GetTextLength())
        return 0;
    return static_cast<unsigned char>(text->GetCharAt(p));
}

bool OVTextNavigatorImp::IsBlankAt(int p) const
{
    return IsBlankByte(ByteAt(p));
}

bool OVTextNavigatorImp::IsPunctuationAt(int p) const
{
    return IsPunctuationByte(ByteAt(p));
}

bool OVTextNavigatorImp::IsBlankBefore(int p) const
{
    // Looks at the byte left of the offset: for 3 it is byte 2, and offset 0 has none.
    return !IsAtDocumentStart(p) && IsBlankAt(p - 1);
}

bool OVTextNavigatorImp::IsPunctuationBefore(int p) const
{
    return !IsAtDocumentStart(p) && IsPunctuationAt(p - 1);
}
