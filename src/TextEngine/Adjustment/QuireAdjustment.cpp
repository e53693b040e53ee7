/*
 * Finishes a line of text once its pieces have been laid out, and finds where tabs lead. Adjusting
 * first makes the line taller for paragraph space and line spacing, then uses the room left at the
 * right edge to shift the pieces or, for full justification, to stretch them through Justify. The
 * extra each stretched piece gets is packed into its tab_value, which quire_piece_extra unpacks.
 * Tab positions are worked out separately, from the paragraph's stops, indents and default
 * spacing.
 */
#include "QuireAdjustment.h"

#include "QuireFixed.h"
#include "QuireRecords.h"
#include "QuireRuns.h"
#include "QuireShape.h"
#include "QuireStyleProcs.h"

#include <algorithm>

namespace {

// Shared by all documents and never cleared here; once set, the first line of a paragraph gets no
// line spacing.
bool gSpacingSwitch = false;

constexpr std::int16_t kKeepSpaceAbove = 0x0004; // class_info bit 2
constexpr std::int16_t kCentre = 1;
constexpr std::int16_t kRight = 2;
constexpr std::int16_t kFull = 3;
constexpr std::uint32_t kPlainTabs = 0x10000000;
constexpr std::int32_t kCharQuery = 0x80440;
constexpr std::int32_t kTabOrControl = 0x440;
constexpr std::int32_t kDecimal = 0x80000;

// Packs sign and magnitude rather than two's complement: 5 becomes 0x0005 and -5 becomes 0x4005.
// The magnitude has 13 bits, so only values from -8191 to 8191 come back unchanged.
std::int16_t EncodeExtra(std::int32_t value)
{
    if (value < 0)
        return static_cast<std::int16_t>(((-value) & 0x1FFF) | 0x4000);
    return static_cast<std::int16_t>(value & 0x1FFF);
}

// Spreads the slack over the pieces after the last tab; answers the pieces
// handled, or 0 when there was nothing to spread.
std::int32_t Justify(quire_line_piece* line, std::int32_t count, std::int32_t slack)
{
    if (count == 1) {
        line[0].tab_value = EncodeExtra(slack);
        line[0].rect.right += slack;
        return 1;
    }
    std::int32_t k = 0;
    for (std::int32_t i = 0; i < count; ++i)
        if (line[i].flags & kQuirePieceTabEnd)
            k = i + 1;
    // The last piece ends in a tab, so nothing after it can stretch.
    if (k == count)
        return 0;
    const std::int32_t whole = line[count - 1].rect.right - line[k].rect.left;
    std::int32_t accumulated = 0;
    quire_fixed carry = 0;
    for (std::int32_t i = k; i < count; ++i) {
        quire_line_piece& piece = line[i];
        piece.rect.left += accumulated;
        piece.rect.right += accumulated;
        const std::int32_t width = piece.rect.right - piece.rect.left;
        if (width == 0)
            continue;
        // The piece's part of the slack in 16.16 fixed point, by its width. With slack 5 and two
        // plain pieces of 50, each share is 2.5: the first adds 2 and carries 0.5, the second adds
        // 2 plus the carried 1, which makes 5.
        const quire_fixed share =
            quire_fixed_multiply(quire_fixed_ratio(width, whole), slack * kQuireFixedOne);
        std::int32_t adds = 0;
        const bool special = piece.flags & kQuirePieceSpecialEnd;
        const bool previous_special = i > k && (line[i - 1].flags & kQuirePieceSpecialEnd);
        // The second of two special pieces in a row gets no extra of its own; its share waits in
        // the carry for the next piece that is not special.
        if (special && previous_special) {
            piece.tab_value = 0;
            carry += share;
        } else {
            // The shift rounds down, so a share of -2.5 gives -3 units and a carry of 0.5, and the
            // carry works alike for stretching and squeezing.
            const std::int32_t units = share >> 16;
            piece.tab_value = EncodeExtra(units);
            carry += share - units * kQuireFixedOne;
            adds = units;
            if (!special) {
                // Whole units of the fractions carried so far join this piece.
                const std::int32_t carried = carry >> 16;
                adds += carried;
                carry -= carried * kQuireFixedOne;
            }
        }
        // A piece's growth shows as the shift of the pieces after it; only the piece that ends the
        // line moves its own right edge.
        accumulated += adds;
        if (piece.flags & kQuirePieceLineEnd)
            piece.rect.right += adds;
    }
    return count - k;
}

} // namespace

std::int32_t quire_piece_extra(std::int16_t tab_value)
{
    const auto bits = static_cast<std::uint16_t>(tab_value);
    // Bit 0x8000, with which quire_tab_width marks a stop's index, and bit 0x2000 mean that the
    // value is no packed extra.
    if (bits & 0xA000)
        return 0;
    const std::int32_t magnitude = bits & 0x1FFF;
    return (bits & 0x4000) ? -magnitude : magnitude;
}

void quire_set_spacing_switch()
{
    gSpacingSwitch = true;
}

bool quire_get_spacing_switch()
{
    return gSpacingSwitch;
}

// Answers the number of pieces handled, counted from the line's true start. After full
// justification that is only the pieces behind the last tab.
std::int32_t quire_adjust_line_count(quire_document_ref document, quire_line_builder* builder,
                                     quire_line_piece* first, std::int32_t count,
                                     quire_rect* line_rect, par_info* par)
{
    if (!par || count <= 0)
        return count;
    StLockedDocument d(document);
    quire_line_piece* line = first;
    // The caller may pass a piece from the middle of the line. Going back two pieces turns a count
    // of 3 into 5, so the last piece stays the same.
    while (line->start != 0 && !(line->flags & kQuirePieceLineStart))
        --line;
    count += static_cast<std::int32_t>(first - line);
    quire_line_piece& last = line[count - 1];
    const std::int32_t block_start = builder && builder->block ? builder->block->start : 0;
    // With a builder the offsets are relative to its block. Without one the end is read from the
    // piece after the last, which must therefore exist.
    const std::int32_t line_end =
        block_start +
        (builder ? static_cast<std::uint16_t>(builder->next_start) : line[count].start);
    const bool first_line = line->flags & kQuirePieceParStart;

    std::int32_t above = 0;
    if (first_line) {
        // Without the bit, the space above is dropped only at the very start of the text. With it,
        // the space is used only when the paragraph's style sheet has the bit too.
        if (!(par->class_info & kKeepSpaceAbove)) {
            if (block_start + line->start != 0)
                above = par->top_extra;
        } else {
            const par_info* sheet = quire_find_par_sheet(d.Get(), par->style_num);
            if (sheet && (sheet->class_info & kKeepSpaceAbove))
                above = par->top_extra;
        }
    }
    const std::int32_t below = (last.flags & kQuirePieceParEnd) ? par->bot_extra : 0;
    std::int32_t spacing = 0;
    if (par->spacing != 0 && !(first_line && gSpacingSwitch)) {
        // The spacing is a 16.16 factor on the first piece's height: height 20 at 0x18000 (1.5)
        // gives 30, so 10 is added. The product needs 64 bits.
        const std::int32_t height = line->rect.bottom - line->rect.top;
        spacing = static_cast<std::int32_t>(
                      (static_cast<std::int64_t>(height) * par->spacing + 0x8000) >> 16) -
                  height;
    }
    const std::int32_t grow = above + below + spacing;
    // The space below is tested by itself because a negative spacing can cancel it in the sum, and
    // the baseline must still change.
    if (grow != 0 || below != 0) {
        for (std::int32_t i = 0; i < count; ++i) {
            line[i].rect.bottom += grow;
            line[i].baseline = static_cast<std::int16_t>(line[i].baseline + below);
        }
        line_rect->bottom += grow;
    }

    if (par->justification == 0)
        return count;
    std::int32_t slack = line_rect->right - last.rect.right;
    // An overfull line is not pushed left when centred or set right; full justification keeps the
    // negative slack to squeeze the pieces.
    if (slack < 0 && par->justification != kFull)
        slack = 0;
    if (par->justification == kFull) {
        // A line that ends the text or a paragraph, or stops at a soft end or a column or page
        // break, keeps its natural width.
        if (line_end < d->text_size &&
            !(last.flags & (kQuirePieceParEnd | kQuirePieceSoftEnd | kQuirePieceColumnBreak |
                            kQuirePiecePageBreak)) &&
            slack != 0) {
            const std::int32_t handled = Justify(line, count, slack);
            if (handled > 0)
                return handled;
        }
        return count;
    }
    const std::int32_t shift = par->justification == kCentre  ? slack / 2
                               : par->justification == kRight ? slack
                                                              : 0;
    if (shift != 0)
        for (std::int32_t i = 0; i < count; ++i) {
            line[i].rect.left += shift;
            line[i].rect.right += shift;
        }
    return count;
}

void quire_adjust_line(quire_document_ref document, quire_line_builder* builder,
                       quire_line_piece* first, std::int32_t count, quire_rect* line_rect,
                       par_info* par)
{
    quire_adjust_line_count(document, builder, first, count, line_rect, par);
}

// A base of 0 or more counts from the page's left edge, -1 means that edge itself, and anything
// lower means the line's left. With the page at 100, a base of 20 gives 120.
std::int32_t quire_get_tab_origin(quire_document* document, std::int32_t line_left)
{
    const std::int32_t base = document->tab_base;
    if (base < -1)
        return line_left;
    // Stops count from the page's left edge, which a page view places away
    // from 0: a line laid out there must not take them from 0.
    quire_rect bounds{};
    quire_get_shape_bounds(document->page_area, &bounds);
    return base >= 0 ? bounds.left + base : bounds.left;
}

// The answer is the x position where the text after the tab goes on, not a distance. tab_value
// gets the index of the stop used with 0x8000 set, or 0 when no stop was used.
std::int32_t quire_tab_width(quire_document_ref document, quire_style_walker* walker,
                             std::int32_t x, std::int32_t tab_offset, std::int32_t line_left,
                             const std::uint8_t* text, std::int32_t bytes_left,
                             const std::int32_t* positions, std::int32_t* tab_value)
{
    StLockedDocument d(document);
    const par_info* par = walker->par;
    if (d->attributes & kPlainTabs) {
        *tab_value = 0;
        return x + par->def_tab_space;
    }
    const std::int32_t origin = quire_get_tab_origin(d.Get(), line_left);
    const pg_indents& indents = par->indents;
    // Only a positive first indent is added; with a hanging first line the left indent itself is
    // the place a tab can stop.
    const std::int32_t indent = indents.first_indent > 0
                                    ? origin + indents.left_indent + indents.first_indent
                                    : origin + indents.left_indent;
    const tab_stop* found = nullptr;
    std::int32_t found_index = 0;
    for (std::int32_t i = 0; i < par->num_tabs && i < kQuireMaxTabs; ++i) {
        const tab_stop& stop = par->tabs[i];
        // Takes the nearest stop more than one unit past x, in whatever order the stops are
        // stored; of two at the same place the first wins.
        if (stop.position + origin > x + 1 &&
            (!found || stop.position + origin < found->position + origin)) {
            found = &stop;
            found_index = i;
        }
    }
    std::int32_t kind = kQuireLeftTab;
    std::int32_t position = 0;
    // The indent acts as a stop when it lies ahead and nearer than the one found: with origin 0, x
    // 10, a stop at 72 and an indent of 36, the tab goes to 36.
    if (found && !(indent > 0 && indent > x + 1 && indent < found->position + origin)) {
        kind = found->tab_type & 0xFFF;
        position = found->position;
        *tab_value = found_index | 0x8000;
    } else {
        *tab_value = 0;
        if (indent > 0 && indent > x + 1)
            position = indent - origin;
        else {
            // A step of 0 would divide by zero. With origin 0 and step 36, x 50 leads to 72, but x
            // 71 leads to 108, as 72 is not past x + 1.
            const std::int32_t step = par->def_tab_space != 0 ? par->def_tab_space : 1;
            const auto k = static_cast<std::int16_t>((x + 1 - origin) / step + 1);
            position = k * step;
        }
    }
    if (kind == kQuireLeftTab)
        return origin + position;

    // Measure the text that the tab aligns, up to the next tab or control
    // character (or, for a decimal tab, the decimal character).
    quire_style_walker copy = *walker;
    std::int32_t measured = 0;
    for (std::int32_t i = 0; i < bytes_left; ++i) {
        quire_walk_to(&copy, tab_offset + 1 + i);
        const std::int32_t info = copy.style->procs.char_info(document, &copy, text, tab_offset + 1,
                                                              0, bytes_left, i, kCharQuery);
        if ((info & kTabOrControl) || (kind == kQuireDecimalTab && (info & kDecimal)))
            break;
        measured = i + 1;
    }
    if (measured == 0)
        return origin + position;
    // For a stop at 200 and text 50 wide, a centre tab starts it at 175 and the other kinds at
    // 150. A decimal tab measures only up to the decimal character, which thus lands on the stop.
    const std::int32_t width = positions[measured] - positions[0];
    const std::int32_t at =
        kind == kQuireCentreTab ? origin + position - width / 2 : origin + position - width;
    // Text too wide for the room before the stop starts at x, so a tab never moves backwards.
    return std::max(at, x);
}
