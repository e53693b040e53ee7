/*
 * Finds where a line that is too wide should end, by walking back from the first character that
 * did not fit. The search has three stages: it looks for a candidate break, shifts it away from
 * characters that may not end or begin a line, and forces a break if nothing is left above the
 * line start. Class queries go through Asker, which moves the caller's walker, so the walker's
 * style afterwards belongs to the last place probed. Positions are block-relative; the block start
 * is added just for the walker.
 */
#include "QuireLineBreaking.h"

#include "QuireDocument.h"
#include "QuireRuns.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kNoHyphenBreaks = 0x2000;

// The classes of the byte at the block-relative position, the walker moved
// there first.
struct Asker
{
    quire_document_ref document;
    quire_style_walker* walker;
    const std::uint8_t* text;
    std::int32_t block_start;
    std::int32_t length;

    std::int32_t operator()(std::int32_t position, std::int32_t mask) const
    {
        // Positions outside the block have no classes, so a break at the very end of the block can
        // be probed without reading past the text.
        if (position < 0 || position >= length)
            return 0;
        quire_walk_to(walker, block_start + position);
        const auto char_info = walker->style->procs.char_info;
        if (!char_info)
            return 0;
        return char_info(document, walker, text, block_start, 0, length, position, mask);
    }

    // The start of the character holding the byte at position.
    std::int32_t CharStart(std::int32_t position, std::int32_t floor) const
    {
        // The floor is returned even when it lies inside a character, so a search never leaves its
        // line.
        while (position > floor &&
               ((*this)(position, kQuireInsideCharacter) & kQuireInsideCharacter))
            --position;
        return position;
    }
};

} // namespace

std::int32_t quire_step_back_char(quire_document_ref document, quire_style_walker* walker,
                                  const std::uint8_t* text, std::int32_t block_start,
                                  std::int32_t line_start, std::int32_t block_length,
                                  std::int32_t* position, std::int32_t information)
{
    if (*position <= line_start)
        return information;
    const Asker ask{document, walker, text, block_start, block_length};
    // One byte back lands on the last byte of the previous character; the loop then goes on to its
    // first byte. With two-byte characters, 6 becomes 5 and then 4.
    --*position;
    std::int32_t info = ask(*position, kQuireBreakClasses);
    while (*position > line_start && (info & kQuireInsideCharacter)) {
        --*position;
        info = ask(*position, kQuireBreakClasses);
    }
    return info;
}

std::int16_t quire_default_find_break(quire_document_ref document, quire_text_block* block,
                                      quire_style_walker* walker, const std::uint8_t* text,
                                      std::int32_t line_start, std::int32_t* break_position,
                                      std::int32_t* positions, std::uint16_t*,
                                      std::int32_t* hyphen_width, std::int16_t inside_span)
{
    const std::int32_t block_start = block->start;
    const std::int32_t length = block->end - block->start;
    const Asker ask{document, walker, text, block_start, length};
    // With the attribute set the class becomes 0, which drops hyphen breaks from each test below
    // at once.
    const std::int32_t hyphen_class =
        (walker->doc_attributes & kNoHyphenBreaks) ? 0 : kQuireBreakAfterHyphenated;
    const std::int32_t L = line_start;
    const std::int32_t P = *break_position;

    bool unbreakable_at_end = false;
    // Tells whether the overflow itself lies in an unbreakable run. If so, the run must move to
    // the next line whole.
    if (P > L) {
        quire_walk_to(walker, block_start + P - 1);
        unbreakable_at_end = walker->style->style_flags & kQuireStyleUnbreakable;
    }

    std::int32_t brk = L;
    std::int16_t hyphen = 0;
    bool found = false;
    bool run_break = false;
    std::int32_t info = 0;
    std::int32_t position = P;
    bool first_examined = true;
    while (position > L && !found && !run_break) {
        std::int32_t b = position - 1;
        quire_walk_to(walker, block_start + b);
        const std::uint32_t flags = walker->style->style_flags;
        // These bytes offer no break and do not count as the first character examined.
        if (flags & kQuireStylePassedOver) {
            position = b;
            continue;
        }
        if (flags & kQuireStyleUnbreakable) {
            // A run entered from its far end fits, so the line may end just after it. A run that
            // overflowed is walked to its first byte and the break goes before it.
            const bool run_first = walker->style_run->offset == block_start + b;
            if (!unbreakable_at_end && !run_first) {
                brk = b + 1;
                run_break = true;
            } else if (run_first) {
                brk = b;
                run_break = true;
            }
            position = b;
            continue;
        }
        info = ask(b, kQuireBreakClasses);
        while (b > L && (info & kQuireInsideCharacter)) {
            --b;
            info = ask(b, kQuireBreakClasses);
        }
        // The character that did not fit cannot end the line by staying on
        // it (a hyphen, say): only blanks may hang past the edge.
        const bool stays_past_edge = first_examined && !(info & kQuireBreakBlank) &&
                                     (info & (kQuireBreakAfterStays | hyphen_class));
        first_examined = false;
        if (!(info & kQuireInsideCharacter) && (info & (kQuireBreakHere | hyphen_class)) &&
            !stays_past_edge) {
            found = true;
            brk = b;
        }
        position = b;
    }

    if (found) {
        std::int32_t last = info;
        if (info & kQuireBreakBlank) {
            // Backs up to the first of several blanks, so that the character before them decides
            // about the hyphen. In "ab cd" with P = 5 and a break allowed at the blank, brk
            // becomes 2 and last holds the classes of "b".
            std::int32_t q = brk;
            while (q > L && (ask(q - 1, kQuireBreakClasses) & kQuireBreakBlank))
                --q;
            if (q > L)
                last = ask(ask.CharStart(q - 1, L), kQuireBreakClasses);
            while (q < P && (ask(q, kQuireInsideCharacter) & kQuireInsideCharacter))
                ++q;
            brk = q;
        }
        if ((last & (kQuireBreakAfterStays | hyphen_class)) &&
            !(last & (kQuireMustNotEnd | kQuireMustNotBegin)))
            ++brk;
        // The break may now be inside a multi-byte character: below P it moves on to the next
        // character start, otherwise back to this one's.
        if (brk < P)
            while (brk < P && (ask(brk, kQuireInsideCharacter) & kQuireInsideCharacter))
                ++brk;
        else
            while (brk > L && (ask(brk, kQuireInsideCharacter) & kQuireInsideCharacter))
                --brk;
        hyphen = (last & hyphen_class) ? 1 : 0;
    }

    // Characters that must not end or begin a line.
    while (brk > L) {
        // Moving the break drops the hyphen, as the line no longer ends at the character that
        // asked for it.
        const std::int32_t before = ask.CharStart(brk - 1, L);
        if (ask(before, kQuireMustNotEnd) & kQuireMustNotEnd) {
            brk = before;
            hyphen = 0;
        }
        if (brk > L && (ask(brk, kQuireMustNotBegin) & kQuireMustNotBegin)) {
            brk = ask.CharStart(brk - 1, L);
            hyphen = 0;
            continue;
        }
        break;
    }

    // Forced break: the character that did not fit begins the next line, and
    // at least one character stays on this one.
    if (brk <= L && !inside_span) {
        // With one-byte characters, L = 10 and P = 14 give 13, so bytes 10 to 12 stay. Inside a
        // span the break remains at L instead, which leaves the line without text.
        brk = P > L ? ask.CharStart(P - 1, L) : L;
        if (brk <= L) {
            // Reached when the first character alone is too wide. It stays anyway, since a break
            // at L would make no progress; char_bytes is one less than the character's size.
            const std::int32_t size = walker->style->char_bytes + 1;
            brk = L + size;
            while (brk < P && (ask(brk, kQuireInsideCharacter) & kQuireInsideCharacter))
                brk += size;
            brk = std::min(brk, length);
        }
        hyphen = 0;
    }

    *break_position = brk;
    if (hyphen && brk > 0 && hyphen_width)
        *hyphen_width = positions[brk] - positions[brk - 1];
    return hyphen;
}
