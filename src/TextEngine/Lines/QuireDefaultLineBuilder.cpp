/*
 * Lays out one line from text that is already measured. The builder scans the widths until an
 * ending or the right edge stops it, has the find_break hook pull an overflowing break back, and
 * then cuts the line into pieces at style runs and special characters, growing the line's height
 * with each piece. The builder's positions and types are indexed from the line start, their _base
 * forms from the block start. Tabs and other specials sit in a list that ends in a sentinel and
 * widen the line beyond its measured glyphs. The last piece's flags are kept as state, from which
 * the next call learns whether a paragraph ended.
 */
#include "QuireDefaultLineBuilder.h"

#include "QuireDocument.h"
#include "QuireGlobals.h"
#include "QuireLineBuilding.h"
#include "QuireMeasuring.h"
#include "QuireMemory.h"
#include "QuireRuns.h"

#include <algorithm>

namespace {

constexpr std::int32_t kNoLimit = 0x7FFFFFF0;
constexpr std::uint32_t kNoWrap = 0x1;
constexpr std::uint32_t kSoftBreaksContinue = 0x2;
constexpr std::int32_t kTrailingClasses = 0x449;
constexpr std::int32_t kControlClass = 0x40;
constexpr std::int32_t kTabClass = 0x400;
constexpr std::int16_t kFullJustification = 3;

bool HiddenStyle(const quire_document* document, const quire_style_info* style)
{
    return (document->attributes & kQuireHideText) && style->styles[kQuireHidden];
}

std::int32_t Shift(std::int16_t value, std::int16_t unit, std::int32_t height)
{
    // Unit 1 is a percentage of the height, rounded toward zero: 33 of 20 gives 6. Other units are
    // taken as they stand.
    return unit == 1 ? value * height / 100 : value;
}

quire_special_record* Specials(quire_line_builder* builder)
{
    return reinterpret_cast<quire_special_record*>(quire_memory_data(builder->specials_ref));
}

// Adds a record before the sentinel, kept sorted by index.
void AddSpecial(quire_line_builder* builder, const quire_special_record& record)
{
    // Needs the sentinel in place, so the count is at least 1. The sentinel is copied up one slot
    // and the record takes its old one; the order by index comes from callers adding records in
    // ascending order.
    const std::int32_t count = quire_get_memory_count(builder->specials_ref);
    quire_set_memory_count(builder->specials_ref, count + 1);
    quire_special_record* specials = Specials(builder);
    specials[count] = specials[count - 1];
    specials[count - 1] = record;
}

} // namespace

bool quire_apply_indents(quire_rect* rect, quire_style_walker* walker,
                         const quire_line_piece* piece)
{
    const bool starts_par = piece->flags & kQuirePieceParStart;
    const par_info* par = walker->par;
    if (!par)
        return starts_par;
    // A piece at the block's first byte that does not start a paragraph gets no left indent. The
    // sum is clamped, not its parts: a left indent of 20 with a first indent of -30 gives 0 on the
    // first line and 20 on later ones.
    if (piece->start != 0 || starts_par)
        rect->left += std::max(0, par->indents.left_indent + par->left_extra +
                                      (starts_par ? par->indents.first_indent : 0));
    rect->right -= std::max(0, par->right_extra + par->indents.right_indent);
    return starts_par;
}

void quire_accumulate_line_height(quire_style_walker* walker, quire_document_ref document,
                                  std::int16_t* ascent, std::int16_t* descent,
                                  std::int16_t* leading, quire_line_piece* piece,
                                  std::int32_t earlier_pieces, quire_rect* line_rect)
{
    StLockedDocument d(document);
    const quire_style_info* style = walker->style;
    // Hidden text adds no height and leaves the piece as the caller set it.
    if (HiddenStyle(d.Get(), style))
        return;
    const par_info* par = walker->par;
    const std::int32_t leading_extra = par ? par->leading_extra : 0;
    const std::int32_t leading_fixed = par ? par->leading_fixed : 0;
    const std::int32_t leading_variable = par ? par->leading_variable : 0;

    const std::int32_t L = std::max(0, style->leading + leading_extra);
    const std::int32_t A = style->ascent;
    const std::int32_t D = std::max(0, static_cast<std::int32_t>(style->descent));
    const std::int32_t superscript = Shift(style->styles[12], style->shift_unit, A + D);
    const std::int32_t subscript = Shift(style->styles[13], style->shift_unit, A + D);

    // Taken before the maxima are updated, because the baselines of earlier pieces must rise by
    // just this growth.
    const std::int32_t grow_descent = std::max(0, D - *descent);
    const std::int32_t grow_leading = std::max(0, L - *leading);
    *ascent = static_cast<std::int16_t>(std::max<std::int32_t>(*ascent, A));
    *descent = static_cast<std::int16_t>(std::max<std::int32_t>(*descent, D));
    *leading = static_cast<std::int16_t>(std::max<std::int32_t>(*leading, L));

    std::int32_t height = *leading + *ascent + *descent;
    bool leading_counts = true;
    const std::int32_t previous = line_rect->bottom - line_rect->top;
    // leading_variable is a minimum height, and when it applies the leading is left out of the
    // baseline. With ascent 12, descent 4 and leading 2 the height is 18; a minimum of 20 makes it
    // 20, with an unshifted baseline of 4 instead of 6.
    if (height < leading_variable) {
        height = leading_variable;
        leading_counts = false;
    } else if (leading_fixed && height < leading_fixed)
        height = leading_fixed;
    // Without a fixed leading the line never gets lower than earlier pieces made it.
    if (height < previous && !leading_fixed)
        height = previous;
    const std::int32_t bottom = line_rect->top + height;
    // Earlier pieces must lie directly before this one in memory. If the descent grows from 4 to
    // 6, their baselines go up by 2 so that all text stays aligned.
    if (bottom != line_rect->bottom || grow_descent || grow_leading)
        for (std::int32_t i = 1; i <= earlier_pieces; ++i) {
            (piece - i)->rect.bottom = bottom;
            (piece - i)->baseline =
                static_cast<std::int16_t>((piece - i)->baseline + grow_descent + grow_leading);
        }
    line_rect->bottom = bottom;
    // Counted up from the line's bottom, so a superscript adds to it and a subscript takes away.
    piece->baseline = static_cast<std::int16_t>((leading_counts ? *leading : 0) + superscript +
                                                *descent - subscript);
    piece->rect.bottom = bottom;
}

void quire_default_build_line(quire_document_ref document, quire_line_builder* builder)
{
    StLockedDocument d(document);
    quire_line_builder* b = builder;
    quire_style_walker* walker = b->walker;
    quire_text_block* block = b->block;
    const std::uint8_t* text = quire_memory_data(block->text);
    const std::int32_t length = block->end - block->start;
    const std::uint32_t attributes = d->attributes;

    // Starts each line with the sentinel alone. The piece loop below looks up specials without
    // checking a count and relies on it to stop.
    quire_set_memory_count(b->specials_ref, 1);
    Specials(b)[0] = {kQuireSpecialSentinel, 0, {0, 0}, 0, 0, 0, 0};

    quire_line_piece* piece = b->piece;
    const std::int32_t start = piece->start;
    // The state still holds the last flags of the line before, so a paragraph end there makes this
    // the first line of a paragraph.
    piece->flags = (b->state & kQuirePieceParEnd) ? kQuireParLineFirst : kQuireLineFirst;
    piece->area = b->area_no;
    b->line_rect = b->avail_rect;
    quire_walk_to(walker, block->start + start);
    quire_apply_indents(&b->line_rect, walker, piece);
    // The line starts with no height, since the height step reads bottom minus top as what earlier
    // pieces needed.
    b->line_rect.bottom = b->line_rect.top;
    b->piece_count = 0;
    std::int16_t ascent = 0, descent = 0, leading = 0;

    const std::int32_t offered = std::min(b->avail, length - start);
    std::int32_t line_end = start + offered;
    std::int16_t hyphen = 0;
    // Total by which specials so far are wider or narrower than their measured glyphs.
    std::int32_t extra = 0;
    const std::int32_t* positions = b->positions;
    const std::uint16_t* types = b->types;
    const std::int32_t x0 = positions[0];

    if (offered > 0) {
        const std::int32_t width =
            (attributes & kNoWrap) ? kNoLimit : b->line_rect.right - b->line_rect.left;
        std::int32_t over = -1;
        for (std::int32_t i = 0; i < offered; ++i) {
            const std::uint16_t type = types[i];
            // Checked before the width, so an ending that is itself too wide still stays on the
            // line and causes no overflow.
            if (type & kQuireTypeLineEnding) {
                const bool soft_only = (type & kQuireTypeLineEnding) == kQuireTypeSoftBreak;
                if (!(soft_only && (attributes & kSoftBreaksContinue))) {
                    line_end = start + i + 1;
                    break;
                }
            }
            if (type & 0x0608) {
                const std::int32_t glyph = positions[i + 1] - positions[i];
                std::int32_t tab_width = glyph;
                std::int32_t tab_value = 0;
                // The procedure answers the x at which the tab ends, so x is subtracted to get a
                // width. A tab measured as 5 at x 40 with an answer of 72 is 32 wide, and extra
                // grows by 27.
                if ((type & kQuireTypeTab) && walker->par && walker->par->procs.tab_width) {
                    quire_walk_to(walker, block->start + start + i);
                    const std::int32_t x = b->line_rect.left + positions[i] - x0 + extra;
                    tab_width =
                        walker->par->procs.tab_width(
                            document, walker, x, block->start + start + i, b->line_rect.left,
                            text + start + i + 1, offered - i - 1, positions + i + 1, &tab_value) -
                        x;
                }
                // The index is the one just after the character, which is also where its piece
                // will end.
                AddSpecial(b, {start + i + 1,
                               tab_width,
                               {0, 0},
                               0,
                               glyph,
                               static_cast<std::int16_t>(tab_value),
                               type});
                extra += tab_width - glyph;
            }
            const std::int32_t x = positions[i + 1] - x0 + extra;
            // Reaching the edge already counts as overflow: with a width of 100, text ending at 99
            // fits and text ending at 100 does not.
            if (x >= width) {
                over = start + i + 1;
                break;
            }
        }
        if (over >= 0) {
            std::int32_t brk = over;
            std::int32_t hyphen_width = 0;
            quire_walk_to(walker, block->start + over);
            // The hook works in block-relative positions, hence the _base arrays.
            hyphen = d->hooks.find_break(document, block, walker, text, start, &brk,
                                         b->positions_base, b->types_base, &hyphen_width, 0);
            // Only measured text can be laid out, whatever a break hook answers.
            brk = std::min(brk, start + offered);
            // Specials past the break no longer widen the line.
            std::int32_t count = quire_get_memory_count(b->specials_ref);
            while (count > 1 && Specials(b)[count - 2].char_index > brk) {
                const quire_special_record gone = Specials(b)[count - 2];
                extra -= gone.width - gone.glyph_width;
                // The sentinel moves down over the dropped record and so stays last.
                Specials(b)[count - 2] = Specials(b)[count - 1];
                quire_set_memory_count(b->specials_ref, --count);
            }
            // Blanks at the break stay on the line; a tab does not.
            while (brk < start + offered) {
                quire_walk_to(walker, block->start + brk);
                const std::int32_t info = walker->style->procs.char_info(
                    document, walker, text, block->start, 0, length, brk, kTrailingClasses);
                // A tab at the line start is not turned away here, as the line would otherwise be
                // empty.
                if ((info & kTabClass) && brk > start)
                    break;
                if (!(info & (0x1 | 0x8)) && !(info & kControlClass))
                    break;
                ++brk;
                // At most one control character is taken, and nothing after it.
                if (info & kControlClass)
                    break;
            }
            line_end = brk;
        }
    }

    // Pieces, from the line start to its end.
    std::int32_t position = start;
    // The list is final here, so the pointer can be kept for the whole piece loop.
    const quire_special_record* specials = Specials(b);
    std::int32_t special = 0;
    std::int32_t x_extra = 0;
    // An empty line still gets one piece, so that the style at its start gives it a height. The
    // piece then takes the whole line rect, which makes the slack zero.
    if (offered <= 0 || line_end <= start) {
        quire_walk_to(walker, block->start + start);
        piece->rect = b->line_rect;
        piece->rect.right = piece->rect.left;
        quire_accumulate_line_height(walker, document, &ascent, &descent, &leading, piece, 0,
                                     &b->line_rect);
        piece->rect = b->line_rect;
        piece->flags |= kQuirePieceLineEnd;
        b->piece_count = 1;
    }
    while (position < line_end) {
        quire_walk_to(walker, block->start + position);
        const quire_style_info* style = walker->style;
        piece->start = static_cast<std::uint16_t>(position);
        // Measured positions know nothing of tab widths, so x_extra carries the widening of the
        // specials already passed.
        const std::int32_t x = b->line_rect.left + positions[position - start] - x0 + x_extra;
        piece->rect = {b->line_rect.top, x, b->line_rect.bottom, x};
        piece->tab_value = 0;
        piece->baseline = 0;
        piece->area = b->area_no;
        if (style->style_flags & 0x20)
            piece->flags |= kQuirePieceStyleFlag20;
        if (style->style_flags & 0x4000)
            piece->flags |= kQuirePieceRightToLeft;
        if (HiddenStyle(d.Get(), style))
            piece->flags |= kQuirePieceHidden;
        quire_accumulate_line_height(walker, document, &ascent, &descent, &leading, piece,
                                     b->piece_count, &b->line_rect);

        // The piece ends at the nearest limit. At position 10 with the line ending at 30, the
        // style run at 24 and a special index of 18, the count is 8.
        std::int32_t count = line_end - position;
        count = std::min(count, walker->next_style_run->offset - walker->offset);
        // A special whose index equals the position closed the previous piece, so it is passed
        // over.
        while (specials[special].char_index <= position)
            ++special;
        count = std::min(count, specials[special].char_index - position);
        const std::int32_t allowed =
            d->hooks.piece_bytes
                ? d->hooks.piece_bytes(document, b, text, piece, position, line_end - position)
                : line_end - position;
        // A smaller answer shortens the line itself, not just the piece: with 20 bytes left and an
        // answer of 12, the line ends 12 bytes on.
        if (allowed < line_end - position) {
            line_end = position + std::max(allowed, 0);
            count = std::min(count, std::max(allowed, 1));
        }
        // At least one byte is taken, or the loop would not end.
        count = std::max(count, 1);
        // Only a blank followed by something else within the piece counts, so a piece whose blanks
        // all trail is not marked.
        if (walker->par && walker->par->justification == kFullJustification)
            for (std::int32_t i = position; i + 1 < position + count; ++i)
                if (types[i - start] == kQuireTypeBlank && types[i + 1 - start] != kQuireTypeBlank)
                    piece->flags |= kQuirePieceJustified;

        const std::int32_t end = position + count;
        std::int32_t right = b->line_rect.left + positions[end - start] - x0 + x_extra;
        // The piece that ends with a special takes on its real width, and pieces after it shift by
        // the same amount.
        if (specials[special].char_index == end) {
            const quire_special_record& record = specials[special];
            right += record.width - record.glyph_width;
            x_extra += record.width - record.glyph_width;
            piece->tab_value = record.tab_value;
            piece->flags |=
                (record.char_type & kQuireTypeTab) ? kQuirePieceTabEnd : kQuirePieceSpecialEnd;
        }
        piece->rect.right = right;
        ++b->piece_count;
        position = end;
        if (position < line_end) {
            // The new piece's flags are set afresh, so the line-start flags stay on the first
            // piece.
            piece = quire_append_piece(b);
            piece->flags = kQuirePieceValid;
        }
    }

    // How the line ends.
    quire_line_piece* last = b->piece + b->piece_count - 1;
    const std::int32_t final_x = last->rect.right;
    if (!(last->flags & kQuirePieceHidden))
        last->flags |= kQuirePieceLineEnd;
    if (hyphen)
        last->flags |= kQuirePieceHyphen;
    if (line_end > start) {
        // The type of the line's last byte decides which ending is recorded.
        const std::uint16_t type = types[line_end - 1 - start];
        if (type & kQuireTypeParEnd) {
            last->flags |= kQuirePieceParEnd;
            if ((attributes & kSoftBreaksContinue) && line_end < length &&
                (types[line_end - start] & kQuireTypeSoftBreak)) {
                // A soft break right after the paragraph end is consumed with it, so the next line
                // does not begin with it. The pieces are already built and do not cover it.
                ++line_end;
                last->flags |= kQuirePieceSoftEnd;
            }
        } else if ((type & kQuireTypeSoftBreak) && !(attributes & kSoftBreaksContinue))
            last->flags |= kQuirePieceSoftEnd;
        else if (type & kQuireTypeColumnBreak)
            last->flags |= kQuirePieceColumnBreak;
        else if (type & kQuireTypePageBreak)
            last->flags |= kQuirePiecePageBreak;
    }

    // Can be negative, because blanks kept at the break are not held to the right edge.
    b->slack = b->line_rect.right - final_x;
    b->prev_state = b->state;
    b->state = last->flags;
    // Guarantees progress when text was offered but none was taken: from start 40 with char_bytes
    // 1, the next line starts at 42. Otherwise the same line would be built again.
    if (line_end <= start && offered > 0)
        line_end = start + walker->style->char_bytes + 1;
    b->next_start = static_cast<std::int16_t>(line_end);
    b->used = line_end - start;

    // Runs last, so the hook receives complete pieces and the final line height; slack and state
    // were set before it.
    if (d->hooks.adjust_line)
        d->hooks.adjust_line(document, b, b->piece, b->piece_count, &b->line_rect, walker->par);
}
