#include "QuireBoundaries.h"

#include "QuireGlobals.h"
#include "QuireLinePiece.h"
#include "QuireMemory.h"
#include "QuireRuns.h"
#include "QuireSelectionRecord.h"
#include "QuireStyleInfo.h"
#include "QuireTextBlocks.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include <string.h>

namespace {

constexpr std::uint32_t kNotParagraphEnd = 0x100; // style_flags

std::uint8_t ParEndByte(const quire_document* document)
{
    return static_cast<std::uint8_t>(document->globals->control_codes[kQuireParEndCode]);
}

quire_text_block* BoundaryTextBlocksOf(const quire_document* document)
{
    return reinterpret_cast<quire_text_block*>(quire_memory_data(document->text_blocks));
}

// The bytes of one block, loaded and locked while the reader lives.
class BlockBytes
{
public:
    BlockBytes(quire_document* document, std::int32_t index) : mDocument(document)
    {
        quire_text_block* block = BoundaryTextBlocksOf(document) + index;
        document->hooks.load_block(document->self, block);
        block = BoundaryTextBlocksOf(document) + index;
        mStart = block->start;
        mEnd = block->end;
        mText = block->text;
        mBytes = static_cast<const std::uint8_t*>(quire_lock_memory(mText));
    }
    ~BlockBytes() { quire_unlock_memory(mText); }
    BlockBytes(const BlockBytes&) = delete;
    BlockBytes& operator=(const BlockBytes&) = delete;

    std::uint8_t At(std::int32_t offset) const { return mBytes[offset - mStart]; }
    std::int32_t Start() const { return mStart; }
    std::int32_t End() const { return mEnd; }
    const std::uint8_t* Bytes() const { return mBytes; }

    // Whether the byte at offset is a paragraph end that counts.
    bool EndsParagraph(std::int32_t offset) const
    {
        return At(offset) == ParEndByte(mDocument) && quire_is_paragraph_end(mDocument, offset + 1);
    }

private:
    quire_document* mDocument;
    std::int32_t mStart = 0;
    std::int32_t mEnd = 0;
    quire_memory_ref mText = nullptr;
    const std::uint8_t* mBytes = nullptr;
};

// Scans back from offset for the paragraph start; *left_block tells whether
// the scan went on into earlier blocks.
std::int32_t ParagraphStart(quire_document* document, std::int32_t offset, bool* left_block)
{
    std::int32_t index = 0;
    quire_find_text_block(document, offset, &index, false);
    *left_block = false;
    const std::uint8_t mark = ParEndByte(document);
    for (;; --index) {
        BlockBytes bytes(document, index);
        // Only the paragraph-end bytes need their style asked.
        const std::uint8_t* first = bytes.Bytes();
        std::int32_t length = std::min(offset, bytes.End()) - bytes.Start();
        while (length > 0) {
            const auto* found = static_cast<const std::uint8_t*>(::memrchr(first, mark, length));
            if (!found)
                break;
            const std::int32_t p = bytes.Start() + static_cast<std::int32_t>(found - first);
            if (bytes.EndsParagraph(p)) {
                quire_unlock_memory(document->text_blocks);
                return p + 1;
            }
            length = static_cast<std::int32_t>(found - first);
        }
        if (bytes.Start() == 0 || index == 0)
            break;
        *left_block = true;
    }
    quire_unlock_memory(document->text_blocks);
    return 0;
}

std::int32_t ParagraphEnd(quire_document* document, std::int32_t offset)
{
    std::int32_t index = 0;
    quire_find_text_block(document, offset, &index, false);
    const std::int32_t count = quire_get_memory_count(document->text_blocks);
    const std::uint8_t mark = ParEndByte(document);
    for (; index < count; ++index) {
        BlockBytes bytes(document, index);
        const std::uint8_t* first = bytes.Bytes();
        const std::uint8_t* end = first + (bytes.End() - bytes.Start());
        const std::uint8_t* from = first + (std::max(offset, bytes.Start()) - bytes.Start());
        while (from < end) {
            const auto* found =
                static_cast<const std::uint8_t*>(std::memchr(from, mark, end - from));
            if (!found)
                break;
            const std::int32_t p = bytes.Start() + static_cast<std::int32_t>(found - first);
            if (bytes.EndsParagraph(p)) {
                quire_unlock_memory(document->text_blocks);
                return p + 1;
            }
            from = found + 1;
        }
    }
    quire_unlock_memory(document->text_blocks);
    return document->text_size;
}

// Classes of the bytes of one block through the styles in effect at each.
class ClassReader
{
public:
    ClassReader(quire_document* document, std::int32_t offset) : mDocument(document)
    {
        quire_prepare_style_walk(document, offset, &mWalker, false);
        std::int32_t index = 0;
        quire_find_text_block(document, offset, &index, false);
        mBytes.emplace(document, index);
    }
    ~ClassReader()
    {
        mBytes.reset();
        quire_unlock_memory(mDocument->text_blocks);
        quire_prepare_style_walk(mDocument, 0, nullptr, false);
    }
    ClassReader(const ClassReader&) = delete;
    ClassReader& operator=(const ClassReader&) = delete;

    std::int32_t Ask(std::int32_t offset, std::int32_t mask)
    {
        quire_walk_to(&mWalker, offset);
        const auto char_info = mWalker.style->procs.char_info;
        if (!char_info)
            return 0;
        return char_info(mDocument->self, &mWalker, mBytes->Bytes(), mBytes->Start(), 0,
                         mBytes->End() - mBytes->Start(), offset - mBytes->Start(), mask);
    }

    // Bytes per character of the style at offset.
    std::int32_t CharSize(std::int32_t offset)
    {
        quire_walk_to(&mWalker, offset);
        return mWalker.style->char_bytes + 1;
    }

    quire_style_walker* Walker() { return &mWalker; }
    const BlockBytes& Bytes() const { return *mBytes; }

private:
    quire_document* mDocument;
    quire_style_walker mWalker{};
    std::optional<BlockBytes> mBytes;
};

void FindBounds(quire_document_ref ref, std::int32_t offset, std::int32_t classes, bool left,
                std::int32_t* out_start, std::int32_t* out_end)
{
    StLockedDocument document(ref);
    quire_document* d = document.Get();
    const std::int32_t size = d->text_size;
    if (size == 0) {
        *out_start = *out_end = 0;
        return;
    }
    offset = std::clamp(offset, 0, size);
    ClassReader reader(d, offset);
    quire_style_walker* walker = reader.Walker();
    const bool words = (classes & kQuireClassWordBreak) != 0;

    // Multi-byte text: the word is the character holding the offset.
    if (words && walker->style->char_bytes != 0 && offset < size) {
        const std::int32_t step = walker->style->char_bytes + 1;
        const std::int32_t run_start = walker->style_run->offset;
        const auto whole = static_cast<std::int16_t>((offset - run_start) / step);
        *out_start = run_start + step * whole;
        *out_end = *out_start + step;
        return;
    }

    const BlockBytes& bytes = reader.Bytes();
    const std::int32_t ending = classes & ~kQuireClassBlank;
    std::int32_t start = bytes.Start();
    for (std::int32_t p = offset - 1; p >= bytes.Start(); --p) {
        const std::int32_t answer = reader.Ask(p, ending | kQuireClassCharTail);
        if (answer & kQuireClassCharTail)
            continue;
        if ((answer & ending) || (words && walker->style->char_bytes != 0)) {
            start = p + 1;
            break;
        }
    }

    std::int32_t end = bytes.End();
    for (std::int32_t p = offset; p < bytes.End(); ++p) {
        const std::int32_t answer = reader.Ask(p, classes | kQuireClassCharTail | 0x20);
        if ((answer & kQuireClassCharTail) || !(answer & ending))
            continue;
        const bool keeps = (words && (answer & kQuireClassBreakInWord)) ||
                           (classes & (kQuireClassControl | kQuireClassParEnd));
        end = keeps ? p + 1 : p;
        break;
    }

    if (classes & kQuireClassBlank) {
        while (end < bytes.End()) {
            const std::int32_t answer =
                reader.Ask(end, kQuireClassCharTail | kQuireClassControl | kQuireClassBlank);
            const bool blank = (answer & kQuireClassBlank) && !(answer & kQuireClassControl);
            if (!(answer & kQuireClassCharTail) && !blank)
                break;
            ++end;
        }
    }

    if (start == end) {
        if (left && start > 0)
            start = std::max(0, start - reader.CharSize(start - 1));
        else if (!left && end < size)
            end = std::min(size, end + reader.CharSize(end));
    }

    *out_start = quire_skip_char_tails(walker, d, bytes.Bytes(), bytes.Start(),
                                       bytes.End() - bytes.Start(), start);
    *out_end = quire_skip_char_tails(walker, d, bytes.Bytes(), bytes.Start(),
                                     bytes.End() - bytes.Start(), end);
}

} // namespace

bool quire_is_paragraph_end(quire_document* document, std::int32_t offset)
{
    const std::uint16_t index =
        quire_find_style_run(document, std::max(offset - 1, 0), nullptr)->index;
    quire_unlock_memory(document->style_runs);
    quire_style_info style{};
    quire_get_record(document->style_table, index, &style);
    return !(style.style_flags & kNotParagraphEnd) && style.styles[kQuireHidden] == 0;
}

std::int32_t quire_paragraph_hook(quire_document_ref ref, std::int32_t* pair)
{
    StLockedDocument document(ref);
    quire_document* d = document.Get();
    if (!pair) {
        quire_selection_record first{};
        quire_get_record(d->selections, 0, &first);
        const std::int32_t at = std::clamp(first.offset, 0, d->text_size);
        if (at == 0)
            return 1;
        quire_memory_ref text = nullptr;
        const std::uint8_t* byte = quire_lock_text_at(d, at - 1, &text, nullptr);
        const bool after_end = *byte == ParEndByte(d);
        quire_unlock_memory(text);
        // Asked with the end character's own offset, as callers have always
        // asked it.
        return after_end && quire_is_paragraph_end(d, at - 1);
    }
    const std::int32_t offset = std::clamp(pair[0], 0, d->text_size);
    bool left_block = false;
    pair[0] = ParagraphStart(d, offset, &left_block);
    pair[1] = ParagraphEnd(d, offset);
    return !left_block && pair[0] == offset;
}

void quire_find_paragraph_bounds(quire_document_ref document, std::int32_t offset,
                                 std::int32_t* start, std::int32_t* end)
{
    std::int32_t pair[2] = {offset, offset};
    {
        StLockedDocument locked(document);
        locked->hooks.paragraph_bounds(document, pair);
    }
    if (start)
        *start = pair[0];
    if (end)
        *end = pair[1];
}

std::int32_t quire_find_paragraph_start(quire_document_ref document, std::int32_t offset)
{
    StLockedDocument locked(document);
    if (locked->hooks.paragraph_bounds == quire_paragraph_hook) {
        bool left_block = false;
        return ParagraphStart(locked.Get(), std::clamp(offset, 0, locked->text_size), &left_block);
    }
    std::int32_t pair[2] = {offset, offset};
    locked->hooks.paragraph_bounds(document, pair);
    return pair[0];
}

std::int32_t quire_line_start_piece(const quire_line_piece* pieces, std::int32_t count,
                                    std::int32_t relative)
{
    const auto startsLine = [pieces](std::int32_t i) {
        return i == 0 || (pieces[i].flags & kQuirePieceLineStart);
    };
    if (count < 1 || pieces[count - 1].flags != kQuirePieceTerminator) {
        std::int32_t line = -1;
        for (std::int32_t i = 0; i < count && pieces[i].flags != kQuirePieceTerminator; ++i) {
            if (!startsLine(i))
                continue;
            if (pieces[i].start > relative)
                break;
            line = i;
        }
        return line;
    }
    // Every line of a long block used to be found by walking its pieces from
    // the first, which made measuring a scene line by line quadratic.
    const quire_line_piece* after =
        std::upper_bound(pieces, pieces + count - 1, relative,
                         [](std::int32_t at, const quire_line_piece& p) { return at < p.start; });
    auto line = static_cast<std::int32_t>(after - pieces) - 1;
    while (line > 0 && !startsLine(line))
        --line;
    return line;
}

void quire_piece_line_bounds(const quire_line_piece* pieces, std::int32_t count,
                             std::int32_t relative, std::int32_t* line, std::int32_t* next)
{
    const std::int32_t found = quire_line_start_piece(pieces, count, relative);
    *line = found < 0 ? 0 : pieces[found].start;
    // The next line start past the line's; the pieces before the line's
    // start no later.
    *next = *line;
    for (std::int32_t k = std::max(found, 0);; ++k) {
        if (pieces[k].flags == kQuirePieceTerminator) {
            *next = pieces[k].start;
            return;
        }
        if (k != 0 && (pieces[k].flags & kQuirePieceLineStart) && pieces[k].start > *line) {
            *next = pieces[k].start;
            return;
        }
    }
}

void quire_find_line_bounds(quire_document_ref ref, std::int32_t offset, std::int32_t* start,
                            std::int32_t* end)
{
    StLockedDocument document(ref);
    quire_document* d = document.Get();
    if (d->hooks.device_proc)
        d->hooks.device_proc(ref, 0, &d->device);
    offset = std::clamp(offset, 0, d->text_size);
    std::int32_t index = 0;
    quire_text_block* block = quire_find_text_block(d, offset, &index, true, true);
    std::int32_t first = block->start;
    std::int32_t last = block->end;
    if ((block->flags & kQuireBlockBuilt) && block->lines) {
        const auto* pieces = static_cast<const quire_line_piece*>(quire_lock_memory(block->lines));
        std::int32_t line = 0;
        std::int32_t next = 0;
        quire_piece_line_bounds(pieces, quire_get_memory_count(block->lines), offset - block->start,
                                &line, &next);
        first = block->start + line;
        last = block->start + next;
        quire_unlock_memory(block->lines);
    }
    quire_unlock_memory(d->text_blocks);
    if (d->hooks.device_proc)
        d->hooks.device_proc(ref, 1, &d->device);
    *start = first;
    *end = last;
}

void quire_find_word_bounds(quire_document_ref document, std::int32_t offset, std::int32_t* start,
                            std::int32_t* end, bool left, bool blanks)
{
    FindBounds(document, offset, kQuireClassWordBreak | (blanks ? kQuireClassBlank : 0), left,
               start, end);
}

void quire_find_segment_bounds(quire_document_ref document, std::int32_t offset,
                               std::int32_t* start, std::int32_t* end, bool left)
{
    FindBounds(document, offset, kQuireClassControl, left, start, end);
}

std::int32_t quire_skip_char_tails(quire_style_walker* walker, quire_document* document,
                                   const std::uint8_t* text, std::int32_t block_start,
                                   std::int32_t block_length, std::int32_t offset)
{
    std::int32_t p = offset;
    while (p >= block_start && p < block_start + block_length) {
        quire_walk_to(walker, p);
        const auto char_info = walker->style->procs.char_info;
        if (!char_info || !char_info(document->self, walker, text, block_start, 0, block_length,
                                     p - block_start, kQuireClassCharTail))
            break;
        ++p;
    }
    return p;
}

std::int32_t quire_count_same_class(quire_document* document, quire_style_walker* walker,
                                    const std::uint8_t* text, std::int32_t count,
                                    std::int32_t* class_out)
{
    const auto char_info = walker->style->procs.char_info;
    auto ask = [&](std::int32_t position) {
        return char_info ? char_info(document->self, walker, text, -1, 0, count, position,
                                     kQuireClassUpperCase)
                         : 0;
    };
    if (count <= 0) {
        *class_out = 0;
        return 0;
    }
    const std::int32_t first = ask(0);
    std::int32_t same = 1;
    while (same < count && ask(same) == first)
        ++same;
    *class_out = first;
    return same;
}
