/*
 * Ties one engine document to the text interface. Paragraphs, words and lines come straight from
 * the engine, while pages are found by walking line pieces from the first block that reaches the
 * page. Saving passes the engine's output through a callback into a stream and then lets a
 * subclass append its own data; reading takes both back in the same order. Copying is a save into
 * memory followed by a read, so it runs the same hooks. An owned document points back at its
 * wrapper; a borrowed one is neither registered nor disposed of.
 */
#include "OVQuireWrapper.h"

#include "QuireStreamInput.h"

#include "OVFileException.h"
#include "OVIDataStream.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVODataStream.h"
#include "OVOStream.h"
#include "OVPageReach.h"
#include "OVRangeSpec.h"
#include "OVRectangleRangeSpec.h"
#include "OVTextPosition.h"
#include "QuireBoundaries.h"
#include "QuireConversions.h"
#include "QuireDocuments.h"
#include "QuireEmbedKeys.h"
#include "QuireEngine.h"
#include "QuireKeyedStreams.h"
#include "QuireLineBuilding.h"
#include "QuireMemory.h"
#include "QuirePageAreas.h"
#include "QuirePagination.h"
#include "QuireQueries.h"
#include "QuireScraps.h"
#include "QuireSelection.h"
#include "QuireTextBlock.h"
#include "QuireTextBlocks.h"
#include "QuireTransfer.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Each outermost page layout hold of the process gets its own name.
std::uint64_t NextPageLayoutHold()
{
    static std::uint64_t last = 0;
    // Counting up first makes the first name 1, which leaves 0 free to mean that no hold is in
    // force.
    return ++last;
}

// The engine calls this for each chunk it saves, with the stream passed as reference. Bytes are
// appended where the stream stands; position is only the engine's running count, advanced by the
// length written.
std::int32_t StreamOutput(void* data, std::int16_t verb, std::int32_t* position,
                          std::int32_t* length, void* reference)
{
    auto& stream = *static_cast<OVOStream*>(reference);
    switch (verb) {
    case kQuireTransferBytes:
        stream.WriteBytes(data, *length);
        *position += *length;
        return 0;
    // Here data is a memory handle, not the bytes, so it has to be locked to get an address.
    case kQuireTransferMemory: {
        auto ref = static_cast<quire_memory_ref>(data);
        stream.WriteBytes(quire_lock_memory(ref), *length);
        quire_unlock_memory(ref);
        *position += *length;
        return 0;
    }
    // Other verbs write nothing, leave the position alone and report success.
    default:
        return 0;
    }
}

void ThrowOnEngineError(std::int32_t result)
{
    if (result != 0)
        throw OVFileException(static_cast<int>(result));
}

// The page (from 0) of a line, from its top left corner.
std::int32_t PageOfPiece(quire_document* document, const quire_line_piece& piece)
{
    const quire_point point{piece.rect.top, piece.rect.left};
    return quire_page_of_point(document, &point, nullptr, nullptr, nullptr, nullptr, false);
}

} // namespace

OVQuireWrapper::OVQuireWrapper()
    : mDocument(
          quire_new_document(GetQuireGlobals(), kQuireDefaultDevice, nullptr, nullptr, nullptr, 0)),
      mBorrowed(0)
{
    // Checked before the document is used; a throw here means the destructor does not run.
    if (!mDocument)
        throw OVFileException(-108);
    quire_set_active_state(mDocument, 2, 2, false);
    RegisterWithDocument();
}

OVQuireWrapper::OVQuireWrapper(quire_document_ref document) : mDocument(nullptr), mBorrowed(0)
{
    // The copy takes the whole text, from 0 to its size. An empty text has no range to copy, so a
    // new document is made on the same engine globals instead.
    const std::int32_t range[2] = {0, quire_get_text_size(document)};
    mDocument = range[1] > 0 ? quire_copy_text(document, range)
                             : quire_new_document(quire_get_globals(document), kQuireDefaultDevice,
                                                  nullptr, nullptr, nullptr, 0);
    if (!mDocument)
        throw OVFileException(-108);
    quire_set_active_state(mDocument, 2, 2, true);
    RegisterWithDocument();
}

OVQuireWrapper::OVQuireWrapper(quire_document_ref document, int borrowed)
    : mDocument(document), mBorrowed(borrowed)
{
    RegisterWithDocument();
}

OVQuireWrapper::~OVQuireWrapper()
{
    if (!mBorrowed)
        quire_dispose_document(mDocument);
}

OVGenericRange<int> OVQuireWrapper::GetParagraphRange(std::int32_t offset) const
{
    std::int32_t start = 0;
    std::int32_t end = 0;
    quire_find_paragraph_bounds(mDocument, offset, &start, &end);
    return {start, end};
}

OVGenericRange<int> OVQuireWrapper::GetWordRange(std::int32_t offset) const
{
    std::int32_t start = 0;
    std::int32_t end = 0;
    quire_find_word_bounds(mDocument, offset, &start, &end, false, false);
    return {start, end};
}

OVGenericRange<int> OVQuireWrapper::GetLineRange(std::int32_t offset) const
{
    std::int32_t start = 0;
    std::int32_t end = 0;
    quire_find_line_bounds(mDocument, offset, &start, &end);
    return {start, end};
}

OVGenericRange<int> OVQuireWrapper::GetPageRange(std::int32_t page) const
{
    return FindPage(page, false);
}

std::int32_t OVQuireWrapper::GetPageStart(std::int32_t page) const
{
    return FindPage(page, true).mStart;
}

// Finds the first line on or after the page, then the first line on a later page. With lines at 0
// and 40 on page 0, 80 on page 1 and 120 on page 2, page 1 gives 80 to 120. The last page runs to
// the end of the text, and a page past it gives an empty range there.
OVGenericRange<int> OVQuireWrapper::FindPage(std::int32_t page, bool startOnly) const
{
    StLockedDocument d(mDocument);
    const std::int32_t blockCount = quire_get_memory_count(d->text_blocks);
    std::int32_t start = -1;
    // The blocks before the first reaching the page hold none of its lines.
    const std::int32_t first = FirstBlockReachingPage(d.Get(), page);
    for (std::int32_t b = first; b < blockCount; ++b) {
        quire_build_block_lines(d.Get(), quire_records_of<quire_text_block>(d->text_blocks) + b,
                                nullptr, true);
        // Copied after the build, so that it holds the lines the build left.
        const quire_text_block block = quire_records_of<quire_text_block>(d->text_blocks)[b];
        if (!block.lines)
            continue;
        const std::int32_t pieces = quire_get_memory_count(block.lines);
        const auto* piece = static_cast<const quire_line_piece*>(quire_lock_memory(block.lines));
        // The end is sought afresh in each block, but start is kept outside the loop because a
        // page may begin in one block and end in another.
        std::int32_t end = -1;
        for (std::int32_t i = 0; i < pieces && end < 0; ++i) {
            if (piece[i].flags == kQuirePieceTerminator)
                break;
            // The first piece counts as a line start even without the flag.
            if (!(piece[i].flags & kQuirePieceLineStart) && i != 0)
                continue;
            // Pieces count from their block: a block starting at 200 with a piece at 35 gives 235.
            const std::int32_t lineStart = block.start + piece[i].start;
            const std::int32_t linePage = PageOfPiece(d.Get(), piece[i]);
            ++mPageLinesExamined;
            // A page without lines of its own starts where the next one does.
            if (start < 0 && linePage >= page) {
                start = lineStart;
                // Leaves only the piece loop, so the block's lines are still unlocked below.
                if (startOnly)
                    break;
            }
            // Not an else: when the page has no lines, the line that sets start also sets end, and
            // the range comes out empty.
            if (start >= 0 && linePage > page)
                end = lineStart;
        }
        quire_unlock_memory(block.lines);
        if (end >= 0 || (startOnly && start >= 0))
            return {start, end >= 0 ? end : start};
    }
    const std::int32_t length = d->text_size;
    return {start < 0 ? length : start, length};
}

void OVQuireWrapper::HoldPageLayout()
{
    // Only the outermost hold makes a new finder and a new name; nested holds keep both.
    if (mPageLayoutHolds++ == 0) {
        mPageReach = std::make_unique<OVPageReach>();
        mPageLayoutHold = NextPageLayoutHold();
    }
}

void OVQuireWrapper::ReleasePageLayout()
{
    // A release without a matching hold is ignored, so the count cannot fall below zero.
    if (mPageLayoutHolds > 0 && --mPageLayoutHolds == 0)
        mPageReach.reset();
}

std::int32_t OVQuireWrapper::FirstBlockReachingPage(quire_document* document,
                                                    std::int32_t page) const
{
    if (mPageReach)
        return mPageReach->FirstBlockReaching(document, page, mPageLinesExamined);
    // Held or not, the placed blocks are searched.
    OVPageReach once;
    return once.FirstBlockReaching(document, page, mPageLinesExamined);
}

OVGenericRange<int> OVQuireWrapper::GetSelection() const
{
    std::int32_t low = 0;
    std::int32_t high = 0;
    quire_get_selection(mDocument, &low, &high);
    return {low, high};
}

OVGenericRange<int> OVQuireWrapper::GetDocumentRange() const
{
    return {0, GetTextLength()};
}

std::int32_t OVQuireWrapper::GetOffset(const OVTextPosition& position) const
{
    // The position resolves itself, asking this wrapper for whatever ranges it needs.
    return position.GetOffset(*this);
}

std::int32_t OVQuireWrapper::GetOffsetAtPoint(const OVGenericPoint<int>& point) const
{
    const quire_point at = ToQuirePoint(point);
    return quire_point_to_offset(mDocument, &at, nullptr);
}

std::int32_t OVQuireWrapper::GetSelectionAnchor() const
{
    return StLockedDocument(mDocument)->extend_anchor;
}

OVGenericRange<int> OVQuireWrapper::GetVisibleRange() const
{
    quire_rect vis{};
    quire_get_area_bounds(mDocument, nullptr, &vis);
    // The area's bounds are resolved as a rectangle specification, so the visible range follows
    // the same rules as any other rectangle on the text.
    return OVRectangleRangeSpec(FromQuireRect(vis)).GetRange(*this);
}

char OVQuireWrapper::GetCharAt(std::int32_t offset) const
{
    std::uint8_t bytes[4] = {};
    if (offset < 0 || offset >= GetTextLength())
        return '\0';
    quire_get_char_at(mDocument, offset, bytes);
    // Only the first byte is returned, so a character stored in several bytes is not given whole.
    return static_cast<char>(bytes[0]);
}

void OVQuireWrapper::Read(OVIStream& stream)
{
    BeforeRead();
    // The engine advances this copy of the position as it reads; the stream is set to it
    // afterwards.
    std::int32_t position = stream.GetPosition();
    ThrowOnEngineError(
        quire_read_document(mDocument, &position, nullptr, 0, QuireStreamInput, &stream));
    // The engine stops right after its closing record, where the extra data
    // begins.
    stream.SetPosition(position);
    ReadExtraData(stream);
    AfterRead();
}

void OVQuireWrapper::Write(OVOStream& stream)
{
    BeforeWrite();
    // One running position is carried through the three engine calls below, so their order must
    // stay: the document, its embeds, then the closing data. Extra data follows, where Read looks
    // for it.
    std::int32_t position = 0;
    ThrowOnEngineError(
        quire_save_document(mDocument, &position, nullptr, 0, StreamOutput, &stream, 0));
    ThrowOnEngineError(
        quire_enumerate_embeds(mDocument, StreamOutput, StreamOutput, &position, &stream));
    ThrowOnEngineError(quire_terminate_save(mDocument, &position, StreamOutput, &stream));
    WriteExtraData(stream);
    AfterWrite();
}

OVQuireWrapper& OVQuireWrapper::CopyFrom(const OVQuireWrapper& other)
{
    if (&other == this)
        return *this;
    // The image lives only for this call; WriteCopyImage and ReadCopyImage can be used directly to
    // keep one for several copies.
    OVMemObject memory(1024, 1024);
    other.WriteCopyImage(memory);
    ReadCopyImage(memory);
    return *this;
}

void OVQuireWrapper::WriteCopyImage(OVMemObject& image) const
{
    OVODataStream out(image);
    // Writing runs the source's hooks, which only bracket the write.
    out.WriteObject(const_cast<OVQuireWrapper&>(*this));
}

void OVQuireWrapper::ReadCopyImage(OVMemObject& image)
{
    // Writing leaves the position at the end, and so does an earlier read; rewinding lets one
    // image be read many times.
    image.SetPosition(0);
    OVIDataStream in(image);
    in.ReadObject(*this);
}

void OVQuireWrapper::BeforeWrite() {}

void OVQuireWrapper::AfterWrite() {}

void OVQuireWrapper::BeforeRead() {}

// An override that does not call this one skips both the registration and the active state.
void OVQuireWrapper::AfterRead()
{
    RegisterWithDocument();
    if (!mBorrowed)
        quire_set_active_state(mDocument, 2, 2, true);
}

void OVQuireWrapper::ReadExtraData(OVIStream&) {}

void OVQuireWrapper::WriteExtraData(OVOStream&) {}

int OVQuireWrapper::IsBorrowed() const
{
    return mBorrowed;
}

std::int32_t OVQuireWrapper::GetTextLength() const
{
    return quire_get_text_size(mDocument);
}

OVGenericRange<int> OVQuireWrapper::GetRange(const OVRangeSpec& spec) const
{
    return spec.GetRange(*this);
}

void OVQuireWrapper::RegisterWithDocument()
{
    // FromDocument casts the stored pointer back to exactly this type, so it must be stored as
    // OVQuireWrapper; the address of another base could differ. A borrowed document keeps the
    // pointer it already has.
    if (!mBorrowed)
        quire_set_user_pointer(mDocument, static_cast<OVQuireWrapper*>(this));
}

OVQuireWrapper* OVQuireWrapper::FromDocument(quire_document_ref document)
{
    return document ? static_cast<OVQuireWrapper*>(quire_get_user_pointer(document)) : nullptr;
}
