/*
 * Turns two consecutive speeches into one embedded item with two columns, and back. Insert finds
 * the passage and takes off its notes; BuildAndInsert then copies the speeches into the columns,
 * measures them, removes the originals and puts the item in their place. Expand does the reverse.
 * Both leave the selection at the result before the notes are anchored again, since anchoring goes
 * by the selection. Measuring and drawing share FormatColumn, so the same indent rules hold in
 * both.
 */
#include "OVEmbeddedDualDialogue.h"

#include "OVAssert.h"
#include "OVDialogFactory.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVGraphics.h"
#include "OVIStream.h"
#include "OVOStream.h"
#include "OVOrvaneStrings.h"
#include "OVParagraphDesc.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVSPParagraphDataMgr.h"
#include "OVSPText.h"
#include "OVScriptNoteMgr.h"
#include "OVString.h"
#include "OVTextLocker.h"
#include "QuireConversions.h"
#include "QuireDocuments.h"
#include "QuirePagination.h"
#include "QuireTextDrawing.h"

#include <algorithm>
#include <string>

namespace {

// The engine attribute of a text being printed.
constexpr std::uint32_t kPrintingAttribute = 0x200000;
constexpr std::int32_t kCentred = 1;

std::shared_ptr<OVQuireText> NewColumn()
{
    return std::make_shared<OVQuireText>(nullptr, nullptr);
}

// Why no block can be made: a message box with the text and an OK button in
// the warning style.
void Tell(const OVStringResourceID& id)
{
    OVDialogFactory::ShowMessageBox(std::string(OVString(id).GetCString()), std::string(),
                                    OVDialogFactory::kOKButtons, kCautionDialogType);
}

// The block's width: the General element's right indent less its left one
// (right indents count from the left edge); 0 without one.
std::int32_t BlockWidth(OVSPText* host)
{
    OVElementList* elements = host ? host->GetElementList() : nullptr;
    const OVElement* general = elements ? elements->GetGeneral() : nullptr;
    if (!general)
        return 0;
    const OVParagraphSpec& spec = general->GetParagraphSpec();
    // Indents of 108 and 540 give a block of 432 points.
    return spec.GetRightIndent() - spec.GetLeftIndent();
}

std::int32_t ColumnWidth(std::int32_t blockWidth)
{
    // A block of 432 points gives 432 / 2 - 9 = 207 for each column. A block narrower than the
    // gutter gives 0 instead of a negative width.
    return std::max(blockWidth / 2 - OVEmbeddedDualDialogue::kHalfGutter, 0);
}

// The element whose style sheet the column's style has, or the Dialogue
// element; null when the script has neither.
OVElement* ElementForStyle(OVElementList& elements, const OVStyleSheetID* style)
{
    OVElement* element = style ? elements.FindByStyleSheetID(*style) : nullptr;
    return element ? element : elements.GetDialogue();
}

} // namespace

OVEmbeddedDualDialogue::OVEmbeddedDualDialogue(OVSPText* host)
    : OVEmbeddedRef(kDualDialogue, 0, 0), mLeftText(NewColumn()), mRightText(NewColumn()),
      mWidth(0), mHeight(0), mHostDocument(nullptr), mHostText(host)
{}

// The block takes ownership of both texts, so no other owner may delete them. Neither may be null,
// since they are laid out at once.
OVEmbeddedDualDialogue::OVEmbeddedDualDialogue(OVSPText* host, OVQuireText* left,
                                               OVQuireText* right)
    : OVEmbeddedRef(kDualDialogue, 0, 0), mLeftText(left), mRightText(right), mWidth(0), mHeight(0),
      mHostDocument(nullptr), mHostText(host)
{
    LayoutColumns();
}

// The base constructors read only the base fields (the object is not yet
// this class while they run), so the data is read once more, whole.
OVEmbeddedDualDialogue::OVEmbeddedDualDialogue(const quire_embed_record* record, OVSPText* host)
    : OVEmbeddedRef(record), mLeftText(NewColumn()), mRightText(NewColumn()), mWidth(0), mHeight(0),
      mHostDocument(nullptr), mHostText(host)
{
    ReadFromEmbedRecord(record);
}

OVEmbeddedDualDialogue::OVEmbeddedDualDialogue(quire_memory_ref handle, OVSPText* host)
    : OVEmbeddedRef(handle), mLeftText(NewColumn()), mRightText(NewColumn()), mWidth(0), mHeight(0),
      mHostDocument(nullptr), mHostText(host)
{
    ReadFromHandle();
}

OVEmbeddedDualDialogue::~OVEmbeddedDualDialogue()
{
    mRightText.reset();
    mLeftText.reset();
}

void OVEmbeddedDualDialogue::Read(OVIStream& stream)
{
    OVEmbeddedRef::Read(stream);
    // Reads into the columns that the constructors have already made. The order must stay the same
    // as in Write, or stored blocks can no longer be read.
    stream.ReadObject(*GetLeftText());
    stream.ReadObject(*GetRightText());
    stream.ReadLong(mWidth);
}

void OVEmbeddedDualDialogue::Write(OVOStream& stream)
{
    OVEmbeddedRef::Write(stream);
    stream.WriteObject(*GetLeftText());
    stream.WriteObject(*GetRightText());
    stream.WriteLong(mWidth);
    WriteReserved(stream);
}

OVGenericDimension<int> OVEmbeddedDualDialogue::GetSize(OVGraphics&)
{
    return {mWidth, mHeight};
}

OVQuireText* OVEmbeddedDualDialogue::GetLeftText() const
{
    OV_ASSERT(mLeftText != nullptr);
    return mLeftText.get();
}

OVQuireText* OVEmbeddedDualDialogue::GetRightText() const
{
    OV_ASSERT(mRightText != nullptr);
    return mRightText.get();
}

OVSPText& OVEmbeddedDualDialogue::Host() const
{
    // Insert, Expand and the note functions come through here and so need a host. Layout uses the
    // pointer directly and copes with null: the width is then 0.
    OV_ASSERT(mHostText != nullptr);
    return *mHostText;
}

// ---- Layout ----

void OVEmbeddedDualDialogue::FormatColumn(OVQuireText& column, OVSPText* host)
{
    OVElementList* elements = host ? host->GetElementList() : nullptr;
    const OVElement* parenthetical = elements ? elements->GetParenthetical() : nullptr;
    column.Lock();
    OVParagraphDesc centred;
    centred.SetAlignment(kCentred);
    // The empty range at 0 stands for the first paragraph, the speaker's name. The loop below
    // gives that paragraph its indents too, through a separate descriptor on which no alignment is
    // set.
    column.SetParagraphSpec(centred, OVRangeSpec(0, 0));
    // Right indents count from the left edge of the column's area.
    const std::int32_t width = column.GetWrapRect().mWidth;
    const std::int32_t length = column.GetTextLength();
    for (std::int32_t offset = 0; offset < length;) {
        const OVGenericRange<int> paragraph = column.GetParagraphRange(offset);
        const bool indented =
            parenthetical && column.GetStyleSheetID(OVRangeSpec(paragraph)) ==
                                 parenthetical->GetParagraphSpec().GetStyleSheetID();
        // In a column 207 points wide a Parenthetical runs from 18 to 207 - 18 = 189, and any
        // other paragraph from 0 to 207.
        const std::int32_t inset = indented ? kParentheticalIndent : 0;
        OVParagraphDesc indents;
        indents.SetFirstIndent(0);
        indents.SetLeftIndent(inset);
        indents.SetRightIndent(width - inset);
        column.SetParagraphSpec(indents, OVRangeSpec(paragraph));
        // Moves on by at least one character, so an empty paragraph range cannot hold the loop.
        offset = std::max(paragraph.mEnd, offset + 1);
    }
    column.Unlock(false);
}

void OVEmbeddedDualDialogue::LayoutColumns()
{
    mWidth = BlockWidth(mHostText);
    const std::int32_t columnWidth = ColumnWidth(mWidth);
    std::int32_t height = 0;
    for (OVQuireText* column : {GetRightText(), GetLeftText()}) {
        // Measured on a copy, because the wrap rectangle and the indents set for measuring would
        // otherwise change the stored column.
        OVQuireText copy(static_cast<const OVQuireWrapper&>(*column));
        copy.SetWrapRect({0, 0, columnWidth, 0});
        FormatColumn(copy, mHostText);
        height = std::max(height, copy.GetRangeBounds(OVDocumentRangeSpec(), false, false).mHeight);
    }
    mHeight = height;
}

// ---- Notes of the speeches ----

std::vector<std::int32_t> OVEmbeddedDualDialogue::DetachScriptNotes(std::int32_t from,
                                                                    std::int32_t to)
{
    std::vector<std::int32_t> ids;
    OVSPText& host = Host();
    OVScriptNoteMgr* notes = host.GetScriptNoteMgr();
    OVSPParagraphDataMgr& runs = host.GetTextData().mParagraphDataMgr;
    for (std::int32_t offset = from; offset < to;) {
        const OVGenericRange<int> paragraph = host.GetParagraphRange(offset);
        std::int32_t next = paragraph.mEnd;
        if (const OVSPParagraphRun* run = runs.FindRunAt(paragraph.mStart)) {
            // The ids are copied, and the run's end is read, before the first note is unanchored,
            // so the walk does not depend on the run once its notes change. Going on from the
            // run's end also means that a run over several paragraphs gives its ids once.
            const std::vector<int> runIds = run->GetScriptNoteIDs();
            next = run->GetRange().mEnd;
            for (const int id : runIds)
                if (const std::shared_ptr<OVScriptNote> note =
                        notes ? notes->FindScriptNote(id) : nullptr)
                    notes->UnanchorScriptNote(note);
            // An id without a known note is kept in the list as well; AnchorScriptNotes passes
            // over it.
            ids.insert(ids.end(), runIds.begin(), runIds.end());
        }
        // A run that ends before its paragraph would hold the walk.
        offset = std::max(next, offset + 1);
    }
    return ids;
}

void OVEmbeddedDualDialogue::AnchorScriptNotes(const std::vector<std::int32_t>& ids)
{
    OVScriptNoteMgr* notes = Host().GetScriptNoteMgr();
    if (!notes)
        return;
    for (const std::int32_t id : ids)
        if (const std::shared_ptr<OVScriptNote> note = notes->FindScriptNote(id))
            notes->AnchorScriptNote(note);
}

// ---- Making and expanding ----

int OVEmbeddedDualDialogue::Insert(const OVTextPosition& position)
{
    OVSPText& host = Host();
    const std::int32_t at = host.GetOffset(position);
    const OVGenericRange<int> cue = host.GetParagraphRange(at);
    std::int32_t cueEnd = cue.mEnd;
    // The paragraph's range includes its return. Without this step a cue holding nothing but the
    // return would count as a speaker's name.
    if (cueEnd > cue.mStart && host.GetCharAt(cueEnd - 1) == '\r')
        --cueEnd;
    if (host.GetElementTypeAt(at) != OVElement::kCharacterType || cueEnd == cue.mStart) {
        Tell(kOrvaneDualDialogueSelectSpeechesStr);
        return -2;
    }
    const std::int32_t length = host.GetTextLength();
    const std::int32_t first = cue.mStart;
    // The cue is the last paragraph of the text, so no speech can follow it.
    if (cue.mEnd >= length) {
        Tell(kOrvaneDualDialogueNotPossibleStr);
        return -2;
    }

    // The first speaker's paragraphs, then the second's, up to a third cue,
    // any other element or the end of the text.
    std::int32_t end = cue.mEnd;
    // Offset of the second speaker's cue, -1 until it is found. Take "ANNA\r" at 0, "Hi.\r" at 5,
    // "BEN\r" at 9, "No.\r" at 13 and an Action paragraph at 17. The walk starts at 5, passes the
    // Dialogue, sets second to 9, passes the next Dialogue and stops at the Action with end at 17.
    // A third cue at 17 would stop it at the same place.
    std::int32_t second = -1;
    while (true) {
        const int type = host.GetElementTypeAt(end);
        if (type == OVElement::kCharacterType) {
            if (second >= 0)
                break;
            second = end;
        } else if (type != OVElement::kParentheticalType && type != OVElement::kDialogueType) {
            break;
        }
        const std::int32_t next = host.GetParagraphRange(end).mEnd;
        // A paragraph range that does not advance would keep the loop at the same offset for ever.
        if (next <= end)
            break;
        end = next;
        if (end >= length)
            break;
    }
    // Only one speaker was found before the passage ended. Nothing in the script has been changed
    // up to this point.
    if (second < 0) {
        Tell(kOrvaneDualDialogueNotPossibleStr);
        return -2;
    }

    // The notes have to be taken off while the paragraphs that hold them still exist. They go back
    // on last, when BuildAndInsert has left the selection on the new block.
    const std::vector<std::int32_t> ids = DetachScriptNotes(first, end);
    BuildAndInsert(first, second, end != length, end);
    AnchorScriptNotes(ids);
    return first;
}

void OVEmbeddedDualDialogue::BuildAndInsert(std::int32_t first, std::int32_t second, bool notAtEnd,
                                            std::int32_t end)
{
    OVSPText& host = Host();
    OVTextLocker locker(&host, true);
    // The return that ends the passage stays in the text, after the block;
    // the one between the speakers belongs to neither column.
    const std::int32_t rightEnd = notAtEnd ? end - 1 : end;
    // In the example in Insert, end is 17 and rightEnd 16: the right column gets [9, 16) and the
    // left one [0, 8), without the returns at 8 and 16. Both copies must be made before RemoveText
    // deletes the originals. Where the passage reaches the end of the text, no return is held back
    // and rightEnd is end itself.
    mRightText = host.CopyRange(OVRangeSpec(second, rightEnd));
    mLeftText = host.CopyRange(OVRangeSpec(first, second - 1));
    LayoutColumns();
    host.RemoveText(OVRangeSpec(first, rightEnd));
    // The item replaces the selection: it must be the place of the speeches,
    // never a range the user had selected elsewhere.
    host.SetSelectionRange(OVRangeSpec(first, first), false);
    // LayoutColumns has run by now, so the block is handed over with its width and height set.
    host.InsertEmbeddedRef(*this, first, true);
    if (OVElementList* elements = host.GetElementList())
        if (const OVElement* general = elements->GetGeneral())
            host.ApplyStyleSheetToParagraph(general->GetParagraphSpec().GetStyleSheetID(), first,
                                            false);
    // Comes after the General style sheet, so that the cue's space before is the last one set on
    // the paragraph.
    SpaceLikeCue(host, first);
    // Covers the item's two characters. Insert relies on this selection to anchor the notes at the
    // block.
    host.Select(OVRangeSpec(first, first + 2), false);
}

void OVEmbeddedDualDialogue::SpaceLikeCue(OVSPText& host, std::int32_t offset)
{
    OVElementList* elements = host.GetElementList();
    if (const OVElement* character = elements ? elements->GetCharacter() : nullptr)
        host.SetSpaceBeforeLines(character->GetParagraphSpec().GetSpaceBefore(),
                                 OVRangeSpec(offset, offset));
}

// The position must be that of the block's first character, since the two characters from there on
// are taken to be the item and are removed. The columns belong to this object, not to the script
// text, and so are still there to be put back.
int OVEmbeddedDualDialogue::Expand(const OVTextPosition& position)
{
    OVSPText& host = Host();
    OVTextLocker locker(&host, true);
    const std::int32_t at = host.GetOffset(position);
    const std::vector<std::int32_t> ids = DetachScriptNotes(at, at + 2);
    host.RemoveText(OVRangeSpec(at, at + 2));
    host.Select(OVRangeSpec(at, at), false);

    OVElementList* elements = host.GetElementList();
    OVQuireText& left = *GetLeftText();
    OVQuireText& right = *GetRightText();
    // The last paragraph of each column joins the paragraph it is put into,
    // which therefore takes that paragraph's element first. A script without
    // the element keeps the paragraph's style.
    const std::int32_t leftLength = left.GetTextLength();
    if (elements) {
        const OVStyleSheetID style =
            leftLength > 0 ? left.GetStyleSheetID(OVRangeSpec(leftLength - 1, leftLength))
                           : OVStyleSheetID();
        // An empty left column has no style to go by, so null is passed and the Dialogue element
        // is used.
        if (const OVElement* element =
                ElementForStyle(*elements, leftLength > 0 ? &style : nullptr))
            host.ApplyStyleSheetToParagraph(element->GetParagraphSpec().GetStyleSheetID(), at,
                                            false);
    }
    host.InsertDocumentAt(left, at);

    const std::int32_t rightLength = right.GetTextLength();
    // With an empty right column no return is added, and only the left speaker's paragraphs come
    // back.
    if (rightLength > 0) {
        const std::int32_t split = at + leftLength;
        // Puts back the return between the speakers that belonged to neither column. With a left
        // column of 8 characters at offset 0, the return goes in at 8 and the right column at 9,
        // where the second cue stood before.
        host.ReplaceText("\r", OVRangeSpec(split, split), false, false);
        const std::int32_t start = split + 1;
        if (elements) {
            const OVStyleSheetID style =
                right.GetStyleSheetID(OVRangeSpec(rightLength, rightLength));
            if (const OVElement* element = ElementForStyle(*elements, &style))
                host.ApplyStyleSheetToParagraph(element->GetParagraphSpec().GetStyleSheetID(),
                                                start, false);
        }
        host.InsertDocumentAt(right, start);
    }

    // The caret must stand at the first restored paragraph before the next call, which anchors the
    // notes at the selection.
    host.Select(OVRangeSpec(at, at), false);
    AnchorScriptNotes(ids);
    return at;
}

void OVEmbeddedDualDialogue::StoreEmbedData()
{
    if (GetHandle())
        SaveToHandle(*this);
}

// ---- Drawing ----

void OVEmbeddedDualDialogue::Draw(OVGraphics& graphics, const OVGenericRect<int>& rect)
{
    if (!mHostDocument)
        return;
    // Null when the host document is not a script text. FormatColumn accepts that and then indents
    // no Parenthetical.
    auto* host = dynamic_cast<OVSPText*>(OVQuireText::FromDocument(mHostDocument));
    const bool printing = (quire_get_attributes(mHostDocument) & kPrintingAttribute) != 0;
    quire_scaling scaling{};
    quire_get_scaling(mHostDocument, &scaling);
    quire_color_words page{};
    quire_get_background_color(mHostDocument, page.data());
    for (OVQuireText* column : {GetLeftText(), GetRightText()}) {
        quire_document_ref document = column->GetQuireRef();
        const std::uint32_t attributes = quire_get_attributes(document);
        // The printing attribute is cleared as well as set, so a column drawn for the printer
        // earlier does not keep it on screen. The other attributes stay as they are.
        quire_set_attributes(document, printing ? attributes | kPrintingAttribute
                                                : attributes & ~kPrintingAttribute);
        quire_set_scaling(document, &scaling, OVQuireText::kDrawNone);
        // The page colour is passed on for the screen only; a printed column keeps the background
        // it has.
        if (!printing)
            quire_set_background_color(document, page.data());
    }

    // A gutter of 9 points on each side of the middle.
    const int middle = rect.mX + rect.mWidth / 2;
    // With the rectangle at 100 and 432 wide, middle is 316: the left column takes 100 to 307 and
    // the right one 325 to 532, 207 points each. With an odd width the extra point goes to the
    // right column.
    const OVGenericRect<int> leftRect(rect.mX, rect.mY, middle - kHalfGutter - rect.mX,
                                      rect.mHeight);
    const OVGenericRect<int> rightRect(middle + kHalfGutter, rect.mY,
                                       rect.mX + rect.mWidth - middle - kHalfGutter, rect.mHeight);
    // Formats the block's own columns, not copies as LayoutColumns does, so the indents set here
    // stay on them after drawing.
    FormatColumn(*GetLeftText(), host);
    DrawQuireText(graphics, *GetLeftText(), leftRect);
    FormatColumn(*GetRightText(), host);
    DrawQuireText(graphics, *GetRightText(), rightRect);
}
