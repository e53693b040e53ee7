/*
 * Holds the measuring rules that need no font library: which fonts count as monospaced, how a font
 * record turns into a name and a look-up key, what kind of character a byte is, and how points
 * convert to device units. Control codes and punctuation come from the globals, so the same byte
 * can be classed differently under other globals. Character types label a whole run and also
 * adjust its positions, while character info answers a bit mask of questions about one byte. Font
 * look-up and the default measuring procedure build on these functions.
 */
#include "QuireMeasuring.h"

#include "QuireDocument.h"
#include "QuireGlobals.h"
#include "QuireMemory.h"
#include "QuireStyleWalker.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::size_t kMaxTextKey = 63;

// The cast makes the code comparable with text bytes, which are unsigned.
std::uint8_t Code(const quire_globals* globals, int which)
{
    return static_cast<std::uint8_t>(globals->control_codes[which]);
}

std::uint8_t Definition(const quire_globals* globals, int which)
{
    return globals->definitions[which].bytes[0];
}

// Upper-case letters with the bytes read as code points (Latin-1).
bool IsUpperCodePoint(std::uint8_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

// Gives script 0 when the style or font table is absent. A negative font index falls back to the
// first font.
std::int16_t ScriptOfStyle(const quire_style_walker* walker, std::uint16_t style_index)
{
    if (!walker->style_base || !walker->font_base)
        return 0;
    const std::int16_t font_index =
        std::max<std::int16_t>(walker->style_base[style_index].font_index, 0);
    return walker->font_base[font_index].script;
}

// Whether the next style run begins just after position and uses a font of
// another script.
bool NextRunChangesScript(const quire_style_walker* walker, std::int32_t text_offset,
                          std::int32_t position)
{
    if (!walker->next_style_run || !walker->font)
        return false;
    // With a text offset of 100 and position 4, the next run has to begin at 105. Anywhere else,
    // the byte at position is not the last one before the change.
    if (walker->next_style_run->offset != text_offset + position + 1)
        return false;
    // A run that starts at the end of the text has no characters, so it changes nothing.
    if (walker->next_style_run->offset >= walker->text_size)
        return false;
    return ScriptOfStyle(walker, walker->next_style_run->index) != walker->font->script;
}

} // namespace

// Either test is enough: a key inside the reserved range, or the family name compared without
// regard to case. Callers that know just one of the two pass 0 or an empty string for the other.
bool quire_is_monospaced(std::int32_t font_cache_key, const std::string& family)
{
    if (font_cache_key >= kQuireMonospacedKeyFirst && font_cache_key <= kQuireMonospacedKeyLast)
        return true;
    const std::string wanted = kQuireMonospacedFamily;
    // The lengths are compared first because std::equal reads as many characters from wanted as
    // family has.
    return family.size() == wanted.size() &&
           std::equal(family.begin(), family.end(), wanted.begin(), [](char a, char b) {
               // std::tolower is undefined for negative values, which a plain char can hold for
               // bytes above 127.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// Every character is 0.6 of the size wide, rounded to a whole number: 12 points give 7.2 and so 7,
// 14 points give 8.4 and so 8.
std::int32_t quire_monospaced_advance(double points)
{
    return static_cast<std::int32_t>(std::nearbyint(points * 0.6));
}

// Bold and italic together give 3. MakeFont tests the same two bits, and the text key contains
// this number.
std::int32_t quire_style_traits(const quire_style_info* style)
{
    return (style->styles[kQuireBold] ? 2 : 0) + (style->styles[kQuireItalic] ? 1 : 0);
}

std::int32_t quire_style_whole_points(const quire_style_info* style)
{
    const std::int32_t size = style->point_size ? style->point_size : 12 << 16;
    return size >> 16;
}

// Reads either form of a name: a C string, bounded by the field in case it has no terminator, or a
// length byte followed by characters.
std::string quire_font_stored_name(const quire_font_info* font)
{
    const auto* first = reinterpret_cast<const char*>(font->name);
    if (font->font_flags & kQuireFontNameIsC)
        return {first, strnlen(first, sizeof font->name)};
    // The length byte is kept; a name stops at its first zero byte.
    const std::size_t length = std::min<std::size_t>(font->name[0], sizeof font->name - 1);
    // Counting starts behind the length byte, so end includes it: a length of 3 followed by "Abc"
    // gives end = 4, and four bytes are returned.
    std::size_t end = 1;
    while (end <= length && font->name[end])
        ++end;
    // A zero length gives an empty string instead of a single zero byte, which lets callers test
    // for a missing name with empty().
    if (!font->name[0])
        return {};
    return {first, end};
}

// Drops the length byte that the stored form keeps. The empty case returns first, as substr(1) on
// an empty string would throw.
std::string quire_font_name(const quire_font_info* font)
{
    const std::string stored = quire_font_stored_name(font);
    if (font->font_flags & kQuireFontNameIsC || stored.empty())
        return stored;
    return stored.substr(1);
}

std::string quire_font_text_key(const quire_font_info* font, const quire_style_info* style)
{
    // Built by hand: a key is made each time a style record is set up, and
    // formatting through printf cost more than the rest of the look-up.
    char numbers[32];
    // Appends the size and the traits to the stored name, as in " 12 2" for bold at 12 points. Two
    // 32-bit numbers and two spaces need at most 24 characters, so the buffer suffices.
    char* at = numbers;
    *at++ = ' ';
    at = std::to_chars(at, numbers + sizeof numbers, quire_style_whole_points(style)).ptr;
    *at++ = ' ';
    at = std::to_chars(at, numbers + sizeof numbers, quire_style_traits(style)).ptr;
    std::string key = quire_font_stored_name(font);
    key.append(numbers, at);
    if (key.size() > kMaxTextKey)
        key.resize(kMaxTextKey);
    return key;
}

// Control codes are compared in a fixed order, so if two settings share a code, the earlier test
// wins. A zero-width character is the one recognised code that does not also carry the control
// type.
std::uint16_t quire_char_type(const quire_globals* globals, std::uint8_t c)
{
    if (c == ' ')
        return kQuireTypeBlank;
    if (c >= 32)
        return 0;
    if (c == Code(globals, kQuireParEndCode))
        return kQuireTypeParEnd | kQuireTypeControl;
    if (c == Code(globals, kQuireSoftBreakCode))
        return kQuireTypeSoftBreak | kQuireTypeControl;
    if (c == Code(globals, kQuireTabCode))
        return kQuireTypeTab | kQuireTypeControl;
    if (c == Code(globals, kQuireColumnBreakCode))
        return kQuireTypeColumnBreak | kQuireTypeControl;
    if (c == Code(globals, kQuirePageBreakCode))
        return kQuireTypePageBreak | kQuireTypeControl;
    if (c == Code(globals, kQuireZeroWidthCode))
        return kQuireTypeZeroWidth;
    return kQuireTypeControl;
}

// Sets the type of each byte when types is given, and closes up the positions after zero-width
// characters. For a run of zero or more bytes it returns whether it found such a character.
bool quire_char_types(const quire_globals* globals, const std::uint8_t* bytes, std::int32_t count,
                      std::int32_t* positions, std::uint16_t* types)
{
    // Most text has no zero-width character: positions change only after one.
    // Printing characters (most of any text) have no type: asked first.
    std::int32_t i = 0;
    // On a zero-width character the loop stops with i still on it, so the second loop handles that
    // same byte again and starts the adjustment there.
    for (; i < count; ++i) {
        const std::uint8_t c = bytes[i];
        const std::uint16_t type = c > ' ' ? 0 : quire_char_type(globals, c);
        if (types)
            types[i] = type;
        if (type == kQuireTypeZeroWidth)
            break;
    }
    if (i == count)
        return false;
    std::int32_t removed = 0;
    for (; i < count; ++i) {
        const std::uint16_t type = quire_char_type(globals, bytes[i]);
        if (types)
            types[i] = type;
        // The final end position stays as measured.
        if (i + 1 < count)
            positions[i + 1] -= removed;
        // positions[i] has already been reduced, so the difference is this character's own width.
        // With positions 0, 5, 8, 13, 20 and a zero-width second character, 3 is removed and the
        // result is 0, 5, 5, 10, 20.
        if (type == kQuireTypeZeroWidth && i + 1 < count) {
            const std::int32_t width = positions[i + 1] - positions[i];
            positions[i + 1] -= width;
            removed += width;
        }
    }
    return true;
}

// Answers the questions in mask about the byte at position. Some bits are worked out only when
// asked for, so the branches test the mask as they go. A negative text_offset means the place in
// the text is unknown and leaves out the look at the next style run.
std::int32_t quire_default_char_info(quire_document_ref document, quire_style_walker* walker,
                                     const std::uint8_t* bytes, std::int32_t text_offset,
                                     std::int32_t, std::int32_t, std::int32_t position,
                                     std::int32_t mask)
{
    // Asked once per byte while lines break, and it allocates nothing, so the
    // document is read in place instead of locked.
    const quire_document* d = quire_records_of<quire_document>(document);
    const quire_globals* globals = d->globals;
    const auto refine_class = d->hooks.refine_class;
    const quire_style_info* style = walker->style;
    const quire_font_info* font = walker->font;
    const std::uint8_t c = bytes[position];
    const std::uint32_t umask = static_cast<std::uint32_t>(mask);

    // Hidden text has no properties at all while the document hides it.
    if ((d->attributes & kQuireHideText) && style->styles[kQuireHidden])
        return 0;
    // Opens the branch for fonts with a non-zero script, provided the mask asks for something
    // besides the 0x700 bits.
    const bool script_path = font && font->script != 0 && (umask & ~0x700u);
    if (!script_path && !(umask & ~0x1800u))
        return 0;

    std::int32_t result = 0;
    // Tells the first, last and middle bytes of a character apart by the distance from the run's
    // start. With char_bytes 1, a run starting at 10 and the walker at 13, 3 % 2 = 1 is the last
    // byte. When size is 1, each byte counts as a first one.
    if (style->char_bytes > 0 || (style->style_flags & 0x120)) {
        const std::int32_t size = style->char_bytes + 1;
        const std::int32_t run_start = walker->style_run ? walker->style_run->offset : 0;
        const std::int32_t within = (walker->offset - run_start) % size;
        if (within == 0)
            result = 0x2000806;
        else if (within == size - 1)
            result = 0x2001036;
        else
            result = 0x2002000;
        return result & mask;
    }

    const std::uint8_t hyphen = Definition(globals, kQuireHyphenDef);
    const std::uint8_t decimal = Definition(globals, kQuireDecimalDef);
    const std::uint8_t apostrophe = Definition(globals, kQuireApostropheDef);
    const std::uint8_t left_double = Definition(globals, kQuireLeftDoubleQuoteDef);
    const std::uint8_t right_double = Definition(globals, kQuireRightDoubleQuoteDef);

    if (script_path && c >= 32) {
        result = 0x30 | 0x1000000;
        // The capital test runs when the mask holds 0x100000 or one of the related high bits;
        // 0x200000 below needs to know its outcome.
        if ((umask & 0xC0F40000u) && IsUpperCodePoint(c))
            result |= 0x100000;
        if ((umask & 0x6) && text_offset >= 0 &&
            NextRunChangesScript(walker, text_offset, position))
            result |= 0x36;
    } else if (mask == 1) {
        // A mask of exactly 1 is settled at once: space and every byte below it answer 1, without
        // the later steps or the hook.
        return c < 33 ? 1 : 0;
    } else if (c > 32) {
        // The first match decides, so a change of script outranks punctuation. A hyphen gives 0x14
        // unless the mask asks for 0x2; then it falls through to the last branch and collects
        // 0x10, 0x2 and 0x20, which is 0x32.
        if (c == Code(globals, kQuireForwardDeleteCode))
            result = 0x80;
        else if (text_offset >= 0 && NextRunChangesScript(walker, text_offset, position))
            result = 0x36;
        else if (c >= 33 && c <= 47 && c != apostrophe && !(c == decimal && (umask & 0x80000)) &&
                 !(c == hyphen && (umask & 0x2)))
            result = 0x14;
        else if (c == left_double || c == right_double)
            result = 0x14;
        else if (!(umask & 0x36))
            result = 0;
        else {
            result = 0x10;
            if (c == hyphen)
                result |= 0x2;
            if (c == decimal || (c >= 58 && c <= 64))
                result |= 0x4;
            else
                result |= 0x20;
        }
        // The small-capitals loop in quire_default_measure relies on this bit to split its runs.
        if ((umask & 0x100000) && IsUpperCodePoint(c))
            result |= 0x100000;
    } else {
        if (c == ' ')
            result = 1;
        else if (umask & 0xC780) {
            // The separate control codes are told apart only when the mask holds one of the 0xC780
            // bits; otherwise a control is plain 0x40.
            if (c == Code(globals, kQuireParEndCode))
                result = 0x141;
            else if (c == Code(globals, kQuireSoftBreakCode))
                result = 0x241;
            else if (c == Code(globals, kQuireTabCode))
                result = 0x441;
            else if (c == Code(globals, kQuireColumnBreakCode))
                result = 0x4041;
            else if (c == Code(globals, kQuirePageBreakCode))
                result = 0x8041;
            else
                result = 0xC0;
        } else
            result = 0x40;
        // Completes the low bits: a space becomes 1 + 6 = 7 and a tab 0x441 + 6 = 0x447, while a
        // zero-width character adds 0x39 instead.
        result += c == Code(globals, kQuireZeroWidthCode) ? 0x39 : 0x6;
    }

    if (c == decimal)
        result |= 0x80000;
    // The bits combine: 0x10000000 is for left and 0x20000000 for right marks, 0x8000000 is shared
    // by the single marks and the apostrophe, and 0x4000000 by the plain quote and the apostrophe.
    // The apostrophe is tested first, so it wins when another definition uses the same byte.
    if (umask & 0x3C000000u) {
        if (c == apostrophe)
            result |= 0xC000000;
        else if (c == Definition(globals, kQuireQuoteDef))
            result |= 0x4000000;
        else if (c == Definition(globals, kQuireLeftSingleQuoteDef))
            result |= 0x18000000;
        else if (c == Definition(globals, kQuireRightSingleQuoteDef))
            result |= 0x28000000;
        else if (c == left_double)
            result |= 0x10000000;
        else if (c == right_double)
            result |= 0x20000000;
    }
    // A class by exclusion: it is given when none of the 0x7C540000 bits, among them the capital
    // and quote bits, is set. It therefore has to follow the steps that set those.
    if ((umask & 0x200000) && !(result & 0x7C540000))
        result |= 0x200000;

    // The optional hook sees the finished result and replaces it entirely, so it must pass on the
    // bits it wants kept.
    if ((umask & 0x30006) && !(result & 0x2003000) && refine_class)
        result = refine_class(document, bytes + position, style->char_bytes + 1,
                              const_cast<quire_style_info*>(style),
                              const_cast<quire_font_info*>(font), result);
    // Bits set along the way without being asked for are removed here, those from the hook
    // included.
    return result & mask;
}

namespace {

// Scales a 16.16 value and rounds it to a whole number by adding a half and clearing the fraction.
// The product is formed in 64 bits because it can exceed 32. If either factor is zero the value is
// not scaled but still rounded.
std::int32_t ScaleToWhole(std::int32_t value, std::int32_t numerator, std::int32_t denominator)
{
    std::int64_t scaled = value;
    if (numerator && denominator)
        scaled = scaled * numerator / denominator;
    return static_cast<std::int32_t>((scaled + 0x8000) & ~std::int64_t{0xFFFF});
}

} // namespace

// A point is 1/72 inch. At a resolution of 96, 10 points come to 13.33 and are returned as 13,
// still in 16.16 form.
std::int32_t quire_points_to_device(quire_document_ref document, std::int32_t value)
{
    StLockedDocument d(document);
    return ScaleToWhole(value, d->device.resolution[0], 72);
}

// Both directions round, so a round trip need not return the same value: at a resolution of 36, 3
// points become 2 units, and those become 4 points.
std::int32_t quire_device_to_points(quire_document_ref document, std::int32_t value)
{
    StLockedDocument d(document);
    return ScaleToWhole(value, 72, d->device.resolution[0]);
}
