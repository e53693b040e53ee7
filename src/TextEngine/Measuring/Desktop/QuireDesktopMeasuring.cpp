/*
 * Measures text through Qt and hands the engine whole-number positions and line metrics. A style's
 * install procedure looks up a font and makes it the current entry; the measuring functions then
 * read whichever entry is current, so installing has to come before measuring. Look-ups go from
 * the keyed entries to the last font found, then to the dictionary, and at last to Qt. This state
 * sits in one process-wide cache, which documents share. The default style procedures at the end
 * build on these functions and are hooked into the globals in one call.
 */
#include "QuireDesktopMeasuring.h"

#include "OMGraphicsText.h"
#include "OVMacRoman.h"
#include "QuireMeasuring.h"
#include "QuireMemory.h"
#include "QuireRecords.h"
#include "QuireStyleWalker.h"
#include "QuireTransform.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QString>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Advances are laid out at this size and multiplied by points / 1000 afterwards: an advance of 600
// at 12 points becomes 7.2.
constexpr int kReferencePixelSize = 1000;
constexpr double kFallbackPoints = 12;

// What the last dictionary look-up was for and found: runs of text ask for
// the same font over and over, and its text key is costly to build.
struct LastFound
{
    // The whole field is compared, so two names that differ just in the bytes after their end miss
    // here and are matched by the dictionary's text key instead.
    std::uint8_t name[sizeof quire_font_info::name];
    bool c_name;
    std::int32_t points;
    std::int32_t traits;
    std::shared_ptr<const quire_platform_font> font;

    // Testing the font first keeps an empty record from matching anything. Size and traits are
    // compared in the reduced form MakeFont receives, so 12 and 12.5 points count as the same
    // font.
    bool Matches(const quire_font_info* info, const quire_style_info* style) const
    {
        return font && c_name == ((info->font_flags & kQuireFontNameIsC) != 0) &&
               points == quire_style_whole_points(style) && traits == quire_style_traits(style) &&
               std::memcmp(name, info->name, sizeof name) == 0;
    }
};

// Fonts are shared between the three stores through shared pointers, so clearing one store leaves
// a font alive while another still holds it.
struct FontCache
{
    std::map<std::string, std::shared_ptr<const quire_platform_font>> dictionary;
    // Entries are found by their key alone. A key must therefore stand for one combination of
    // font, size, traits and colour until the list is flushed.
    std::vector<quire_font_entry> entries;
    // Held by value: documents point at this object, and neither growth nor clearing of the
    // entries may move it.
    quire_font_entry current;
    LastFound last{};
};

// The static is built on the first call and keeps its address, so a device's current_font pointer
// stays good while the entry behind it is replaced.
FontCache& Cache()
{
    static FontCache cache;
    return cache;
}

// Makes exactly one UTF-16 unit per byte, so index i in the string is byte i of the run. The
// offsets in quire_measure_chars depend on that.
QString FromRoman(const std::uint8_t* bytes, std::int32_t count)
{
    QString text;
    text.reserve(count);
    for (std::int32_t i = 0; i < count; ++i)
        text.append(QChar(static_cast<char16_t>(OVMacRoman::ToUnicode(bytes[i]))));
    return text;
}

// Traits use the bits from quire_style_traits: 2 for bold, 1 for italic. The size in points is
// just stored beside the font, which itself stays at the reference size.
std::shared_ptr<const quire_platform_font> MakeFont(const QString& family, double points,
                                                    std::int32_t traits)
{
    auto made = std::make_shared<quire_platform_font>();
    made->font = QFont(family);
    made->font.setPixelSize(kReferencePixelSize);
    made->font.setBold(traits & 2);
    made->font.setItalic(traits & 1);
    made->font.setHintingPreference(QFont::PreferNoHinting);
    // Without pair kerning, measuring a run in pieces loses no adjustment between the pieces.
    made->font.setKerning(false);
    made->points = points;
    // Styles with different keys can share this font, so the test by key is left to
    // quire_install_font.
    made->monospaced_family = quire_is_monospaced(0, made->font.family().toStdString());
    return made;
}

// Lives outside the cache and so survives a flush. Its monospaced flag stays false, which sends
// its text through a real layout.
const quire_platform_font& Fallback()
{
    static const auto fallback = [] {
        auto made = std::make_shared<quire_platform_font>();
        made->font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        made->font.setPixelSize(kReferencePixelSize);
        made->font.setHintingPreference(QFont::PreferNoHinting);
        made->points = kFallbackPoints;
        return made;
    }();
    return *fallback;
}

// The reference lasts as long as the current entry holds the font; installing or releasing another
// entry may end it.
const quire_platform_font& CurrentFont()
{
    const auto& current = Cache().current.font;
    return current ? *current : Fallback();
}

bool CurrentIsMonospaced()
{
    return Cache().current.font && Cache().current.monospaced;
}

// The factor packs a numerator in the high 16 bits and a denominator in the low 16. 0x00030002
// gives 3/2 = 1.5, and the same value negated gives the inverse, 2/3. A zero factor or a zero half
// means no scaling.
double ScaleOf(const quire_document* document)
{
    const std::int32_t factor = document->scaling.factor;
    if (!factor)
        return 1;
    // The sign has to go before the split, since the halves of a negative number are not the
    // packed values.
    const std::int32_t packed = factor < 0 ? -factor : factor;
    const double numerator = static_cast<std::uint32_t>(packed) >> 16;
    const double denominator = packed & 0xFFFF;
    if (!numerator || !denominator)
        return 1;
    return factor < 0 ? denominator / numerator : numerator / denominator;
}

// Offsets of every string index at the font's size, in points.
std::vector<double> Offsets(const quire_platform_font& font, const QString& text, double points)
{
    // One entry more than the text has units, for the end of the last one. The zeros are the
    // answer when no line can be made.
    std::vector<double> offsets(text.size() + 1, 0.0);
    QTextLayout layout(text, font.font, GetTextLayoutDevice());
    QTextOption option;
    // Without wrapping the single line created below holds the whole text, so its cursor positions
    // cover every index.
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return offsets;
    for (qsizetype i = 0; i <= text.size(); ++i)
        offsets[i] = line.cursorToX(static_cast<int>(i)) * points / kReferencePixelSize;
    return offsets;
}

// The document gets the address of the cache's copy, not of the entry passed in, which may sit in
// a vector that later grows.
void SetCurrent(quire_document* document, const quire_font_entry& entry)
{
    Cache().current = entry;
    document->device.current_font = &Cache().current;
}

} // namespace

// Returns null for an empty name or a family Qt replaces with another. Such failures are not
// remembered, so the next request for that font asks Qt again. out_created becomes true just when
// a new font enters the dictionary.
std::shared_ptr<const quire_platform_font> quire_find_font(quire_document*,
                                                           const quire_font_info* font,
                                                           const quire_style_info* style,
                                                           bool* out_created)
{
    if (out_created)
        *out_created = false;
    LastFound& last = Cache().last;
    if (last.Matches(font, style))
        return last.font;
    // Stores the same values that Matches compares; the two must change together.
    const auto remember = [&](const std::shared_ptr<const quire_platform_font>& found) {
        std::memcpy(last.name, font->name, sizeof last.name);
        last.c_name = (font->font_flags & kQuireFontNameIsC) != 0;
        last.points = quire_style_whole_points(style);
        last.traits = quire_style_traits(style);
        last.font = found;
    };
    const std::string key = quire_font_text_key(font, style);
    auto& dictionary = Cache().dictionary;
    if (const auto found = dictionary.find(key); found != dictionary.end()) {
        remember(found->second);
        return found->second;
    }
    const std::string name = OVMacRoman::ToUtf8(quire_font_name(font));
    if (name.empty())
        return nullptr;
    const QString family = QString::fromStdString(name);
    auto made = MakeFont(family, quire_style_whole_points(style), quire_style_traits(style));
    // Qt answers some font for any name; a different family is no font.
    if (QFontInfo(made->font).family().compare(family, Qt::CaseInsensitive) != 0)
        return nullptr;
    if (out_created)
        *out_created = true;
    dictionary[key] = made;
    remember(made);
    return made;
}

// Makes the style's font and colour current. On failure nothing is current, and measuring goes on
// with the fallback font.
void quire_install_font(quire_document* document, const quire_style_info* style,
                        const quire_font_info* font)
{
    FontCache& cache = Cache();
    // Clearing first means the early return for a missing font cannot leave the previous style's
    // font in force.
    quire_release_font_entry();
    document->device.current_font = nullptr;
    const std::int32_t key = style->font_cache_key;
    const bool named = font->name[0] != 0;
    // A hit on the key skips both the font look-up and the colour conversion. Records without a
    // positive key or a name are neither searched for nor added below.
    if (key > 0 && named) {
        for (const auto& entry : cache.entries)
            if (entry.key == key) {
                SetCurrent(document, entry);
                return;
            }
    }
    const auto found = quire_find_font(document, font, style, nullptr);
    if (!found)
        return;
    // Colour components are 16-bit, so 65535 maps to 1.0; the colour is fully opaque.
    const QColor color =
        QColor::fromRgbF(style->fg_color[0] / 65535.0f, style->fg_color[1] / 65535.0f,
                         style->fg_color[2] / 65535.0f, 1.0f);
    const bool monospaced = found->monospaced_family || quire_is_monospaced(key, std::string());
    const quire_font_entry entry{found, color, key, monospaced};
    SetCurrent(document, entry);
    if (key > 0 && named)
        cache.entries.push_back(entry);
}

// Fills count + 1 positions starting from zero, in one of three ways: a computed advance for
// unscaled monospaced text, one measured advance for scaled monospaced text, and separate widths
// for the rest. The results are 16-bit, so a run's total width has to stay below 65536.
void quire_measure_chars(quire_document* document, const std::uint8_t* bytes, std::int32_t count,
                         std::int32_t, std::uint16_t* positions, bool scaled)
{
    const quire_platform_font& font = CurrentFont();
    const double points = font.points * (scaled ? ScaleOf(document) : 1.0);
    // Written before the count is checked, so the buffer needs room for one entry even for an
    // empty run.
    positions[0] = 0;
    if (count <= 0)
        return;
    const bool monospaced = CurrentIsMonospaced();
    // Needs no layout: at 12 points the advance is 7, and ten characters end at 70.
    if (monospaced && !scaled) {
        const std::int32_t advance = quire_monospaced_advance(points);
        for (std::int32_t i = 1; i <= count; ++i)
            positions[i] = static_cast<std::uint16_t>(i * advance);
        return;
    }
    const auto offsets = Offsets(font, FromRoman(bytes, count), points);
    if (monospaced) {
        // The first character's width serves for the whole run. At 12 points scaled by 3/2, a
        // reference advance of 600 gives 10.8, rounded to 11. The count is above zero here, so
        // offsets[1] exists.
        const auto advance = static_cast<std::int32_t>(offsets[1] + 0.5);
        for (std::int32_t i = 1; i <= count; ++i)
            positions[i] = static_cast<std::uint16_t>(i * advance);
        return;
    }
    // Each width is rounded by itself and then added, so rounding does not depend on where a
    // character stands. Two advances of 5.6 give positions 6 and 12, where rounding the running
    // total would give 6 and 11.
    for (std::int32_t i = 1; i <= count; ++i)
        positions[i] = static_cast<std::uint16_t>(
            positions[i - 1] + static_cast<std::int32_t>(offsets[i] - offsets[i - 1] + 0.5));
}

// The width is the last position measured; a negative count is treated as an empty run and gives
// 0.
std::int32_t quire_text_width(quire_document* document, const std::uint8_t* bytes,
                              std::int32_t count, bool)
{
    std::vector<std::uint16_t> positions(std::max(count, 0) + 1);
    quire_measure_chars(document, bytes, count, 0, positions.data(), false);
    return positions[std::max(count, 0)];
}

void quire_get_font_metrics(quire_document* document, quire_font_metrics* out, bool scaled)
{
    const quire_platform_font& font = CurrentFont();
    const double points = font.points * (scaled ? ScaleOf(document) : 1.0);
    // The values are kept at the reference size, so one query serves every scale. The fields are
    // mutable because the fonts are shared as const.
    if (!font.has_reference_metrics) {
        const QFontMetricsF metrics(font.font, GetTextLayoutDevice());
        font.reference_ascent = metrics.ascent();
        font.reference_descent = metrics.descent();
        font.reference_max_width = metrics.maxWidth();
        font.reference_leading = metrics.leading();
        font.has_reference_metrics = true;
    }
    const double to_points = points / kReferencePixelSize;
    // Ascent, descent and leading are rounded, while the width is cut off. At 12 points a
    // reference ascent of 905 is 10.86 and becomes 11, but a width of 1333 is 15.996 and becomes
    // 15.
    out->ascent = static_cast<std::int16_t>(font.reference_ascent * to_points + 0.5);
    out->descent = static_cast<std::int16_t>(font.reference_descent * to_points + 0.5);
    out->width = static_cast<std::int16_t>(font.reference_max_width * to_points);
    out->leading = static_cast<std::int16_t>(font.reference_leading * to_points + 0.5);
}

// The pointer leads to the shared entry, whose contents change with the next install. To bring an
// entry back later, keep a copy of it and not the pointer.
const quire_font_entry* quire_current_font_entry()
{
    return Cache().current.font ? &Cache().current : nullptr;
}

void quire_restore_font_entry(quire_document* document, const quire_font_entry& entry)
{
    if (!entry.font) {
        quire_release_font_entry();
        document->device.current_font = nullptr;
        return;
    }
    SetCurrent(document, entry);
}

// Empties the entry but touches no document; the callers here set or clear the device's pointer
// themselves.
void quire_release_font_entry()
{
    Cache().current = {};
}

// The last look-up has to be cleared too, or it would go on answering with a font dropped from the
// dictionary. The current entry holds its own reference and stays usable.
void quire_flush_font_cache()
{
    Cache().entries.clear();
    Cache().dictionary.clear();
    Cache().last = {};
}

// Keyed entries are kept and still hold their fonts, so installs by a known key go on working.
void quire_release_font_dictionary()
{
    Cache().dictionary.clear();
    Cache().last = {};
}

// Derives a style's face bits, flags and line metrics from its settings and its font. Returns the
// extra space of 0 or 2 that was added to the ascent or the leading.
std::int32_t quire_default_init_style(quire_document_ref document, quire_style_info* style,
                                      quire_font_info* font)
{
    StLockedDocument d(document);
    std::uint32_t face = 0;
    for (int i = 0; i < 32; ++i)
        if (style->styles[i])
            face |= 1u << i;
    // Takes out bits 3 to 6; bit 2 also goes when the style has decoration bits.
    face &= ~0x78u;
    if (quire_decoration_bits(style))
        face &= ~0x4u;
    style->face_bits = face;

    // The metrics below come from the current font, so the style's own font must be installed
    // before they are read.
    if (style->procs.install_font)
        style->procs.install_font(document, style, font, nullptr, 0, 0);
    quire_font_metrics metrics{};
    quire_get_font_metrics(d.Get(), &metrics, false);
    const std::int16_t leading = (d->attributes & 0x4) ? 0 : metrics.leading;
    style->leading = leading;
    style->ascent = metrics.ascent;
    style->descent = metrics.descent;
    // Both script flags are cleared first, so a record set up before keeps no old value. A
    // negative script ends up with both flags, a positive one with 0x400 alone.
    style->style_flags &= ~0x4400u;
    if (font->script)
        style->style_flags |= 0x400;
    if (font->script < 0)
        style->style_flags |= 0x4000;
    style->longs18[1] = 0;

    // With shift_unit 1 the shift is a percentage of ascent plus descent, otherwise an amount
    // added as it is. Ascent 9, descent 3 and a shift of 50 percent add 6, making the ascent 15.
    if (const std::int16_t shift = style->styles[12]) {
        const std::int32_t height = style->ascent + style->descent;
        style->ascent = static_cast<std::int16_t>(
            style->ascent + (style->shift_unit == 1 ? shift * height / 100 : shift));
    }
    // The height is taken again after the ascent has grown, so the order of these two blocks
    // matters. Following the numbers above, 50 percent of 15 + 3 adds 9 to the descent.
    if (const std::int16_t shift = style->styles[13]) {
        const std::int32_t height = style->descent + style->ascent;
        style->descent = static_cast<std::int16_t>(
            style->descent + (style->shift_unit == 1 ? shift * height / 100 : shift));
    }
    // The extra 2 goes to the ascent when styles[18] is set and to the leading otherwise, never to
    // both.
    const std::int32_t result = style->styles[7] && !(d->attributes & 0x40000000) ? 2 : 0;
    if (style->styles[18])
        style->ascent = static_cast<std::int16_t>(style->ascent + result);
    else
        style->leading = static_cast<std::int16_t>(result + leading);
    return result;
}

void quire_default_install_font(quire_document_ref document, quire_style_info* style,
                                quire_font_info* font, quire_style_info* out_style, std::int16_t,
                                std::int32_t)
{
    // Overlay style sheets are composed by the style-sheet code; without it
    // the style is used as it is.
    StLockedDocument d(document);
    quire_install_font(d.Get(), style, font);
    if (out_style)
        *out_style = *style;
}

// Expects positions[0] to hold the run's start and writes positions 1 to count after it. types may
// be null. The case mapping changes what is measured, while character types are still read from
// the original bytes.
void quire_default_measure(quire_document_ref document, quire_style_walker* walker,
                           const std::uint8_t* bytes, std::int32_t count, std::int32_t extra,
                           std::int32_t* positions, std::uint16_t* types, std::int32_t,
                           std::int32_t, std::int32_t mode, std::int32_t)
{
    StLockedDocument d(document);
    const quire_style_info* style = walker->style;
    // Runs with either of these flags take no width: every position repeats the start.
    if (style->style_flags & 0x120) {
        for (std::int32_t i = 1; i <= count; ++i)
            positions[i] = positions[0];
        if (types)
            std::fill(types, types + count, std::uint16_t{0});
        return;
    }
    // A copy: measuring the companion style below may reuse the buffer.
    std::vector<std::uint8_t> cased;
    const std::uint8_t* text = bytes;
    if (quire_memory_ref buffer = quire_case_text(d.Get(), style, bytes, count)) {
        cased.assign(quire_memory_data(buffer), quire_memory_data(buffer) + count);
        text = cased.data();
    }
    // The widths go through a buffer on the stack unless the run is long:
    // every run of every block laid out is measured here, and a buffer taken
    // from the heap each time cost a good part of the measuring.
    constexpr std::int32_t kOnStack = 512;
    std::array<std::uint16_t, kOnStack> onStack;
    std::vector<std::uint16_t> onHeap;
    // Counts the end position too: 511 characters still fit on the stack, 512 go to the heap. Both
    // ways the entries in use start at zero.
    const std::int32_t entries = std::max(count, 0) + 1;
    std::uint16_t* measured = onStack.data();
    if (entries > kOnStack) {
        onHeap.resize(static_cast<std::size_t>(entries));
        measured = onHeap.data();
    } else
        std::fill_n(measured, entries, std::uint16_t{0});
    const quire_style_info* caps = nullptr;
    // Small capitals need the style table to find the companion style and char_info to tell
    // capitals apart; lacking either, the run is measured as ordinary text.
    if (style->styles[kQuireSmallCaps] && walker->style_base && style->procs.char_info)
        caps = &walker->style_base[style->small_caps_style];
    if (!caps) {
        quire_measure_chars(d.Get(), text, count, extra, measured, mode == 1);
        const std::int32_t first = positions[0];
        for (std::int32_t i = 1; i <= count; ++i)
            positions[i] = first + measured[i];
    } else {
        // Small capitals: capitals in the style itself, everything else
        // upper-cased in the smaller companion style.
        const std::uint8_t* upper = text;
        // Asks about the original bytes, because after case mapping the letters no longer show
        // which were capitals. The offset of -1 switches off the check of the next style run.
        auto is_capital = [&](std::int32_t i) {
            return (style->procs.char_info(document, walker, bytes, -1, 0, count, i, 0x100000) &
                    0x100000) != 0;
        };
        std::int32_t i = 0;
        // Each pass takes the longest stretch of one kind, so "ABcd" is measured as "AB" and then
        // "cd". A stretch is measured from zero and joined to positions[i], which the pass before
        // has already made final.
        while (i < count) {
            const bool capital = is_capital(i);
            std::int32_t j = i + 1;
            while (j < count && is_capital(j) == capital)
                ++j;
            quire_style_info* use = const_cast<quire_style_info*>(capital ? style : caps);
            if (use->procs.install_font)
                use->procs.install_font(document, use, walker->font, nullptr, walker->overlay_sheet,
                                        0);
            quire_measure_chars(d.Get(), upper + i, j - i, extra, measured, mode == 1);
            for (std::int32_t k = 1; k <= j - i; ++k)
                positions[i + k] = positions[i] + measured[k];
            i = j;
        }
        // The last stretch may have left the companion's font current, so the run's own font is
        // put back for whoever measures or draws next.
        if (style->procs.install_font)
            style->procs.install_font(document, const_cast<quire_style_info*>(style), walker->font,
                                      nullptr, walker->overlay_sheet, 0);
    }
    // Here a character spans char_bytes + 1 bytes, so single bytes are not classified and get type
    // 0.
    if (style->char_bytes > 0) {
        if (types)
            std::fill(types, types + count, std::uint16_t{0});
        return;
    }
    // Comes last because it takes the widths of zero-width characters out of finished positions.
    quire_char_types(d->globals, bytes, count, positions, types);
}

// Changes the default style's procedures alone. The four work as a set: init_style and measure
// call install_font, and measure calls char_info, through the style they are given.
void quire_install_platform_measuring(quire_globals* globals)
{
    auto& procs = globals->default_style.procs;
    procs.init_style = quire_default_init_style;
    procs.install_font = quire_default_install_font;
    procs.measure = quire_default_measure;
    procs.char_info = quire_default_char_info;
}
