/*
 * Draws text, underlines, tab leaders, marks for invisible characters, the caret and the highlight
 * through the QPainter of the current context. The text, tab, invisibles and highlight routines
 * are installed as the globals' default procedures, and the caret routine is handed over
 * separately. Glyph drawing takes its font from the current font entry instead of a parameter, so
 * a style's font must be installed before its text is measured or drawn. Horizontal places come
 * from the cached positions of the text block, or from fresh measuring when there are none. The
 * highlight colours and a small list of sized fonts are shared by all documents.
 */
#include "QuireDesktopDrawing.h"

#include "QuireCaret.h"
#include "QuireDesktopDevices.h"
#include "QuireDesktopMeasuring.h"
#include "QuireDevices.h"
#include "QuireDrawing.h"
#include "QuireLinePiece.h"
#include "QuireMemory.h"
#include "QuirePageAreas.h"
#include "QuirePositions.h"
#include "QuireRecords.h"
#include "QuireRuns.h"
#include "QuireSelectionRecord.h"
#include "QuireStyleSheets.h"
#include "QuireStyleWalker.h"
#include "QuireTextBlock.h"
#include "QuireTextBlocks.h"
#include "QuireTransform.h"

#include "OMDrawnAreaDevice.h"
#include "OMGlyphDevice.h"
#include "OVMacRoman.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPen>
#include <QRawFont>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

// One record for the whole program: a change made through the setters below shows in the next
// highlight drawn, whichever document it belongs to.
quire_hilite_colors gHilite{};

// Two bits tested together: a style with either one set draws nothing.
constexpr std::uint32_t kInvisibleStyle = 0x120;
constexpr std::uint16_t kPieceAfterTab = 0x0080;
constexpr std::uint16_t kPieceColumnBreak = 0x0008;
constexpr std::uint32_t kWordsOnly = 0x4; // decoration bit: under words only

// Null when the current context has no painter. The drawing routines test for that before they
// touch it.
QPainter* CurrentPainter(quire_globals* globals)
{
    return quire_context_painter(quire_current_context(globals));
}

std::int32_t Clamp(std::int32_t value)
{
    return quire_clamp_coordinate(value);
}

// Tells whether a background needs filling at all. The fourth component is not looked at, and a
// colour even one step off full white counts as a real background.
bool IsDefaultWhite(const std::uint16_t color[4])
{
    return color[0] == 0xFFFF && color[1] == 0xFFFF && color[2] == 0xFFFF;
}

// The document's requested scale as a ratio; 1 without one.
double RequestedScale(const quire_document* document)
{
    // The factor is applied to 1.0 in 16.16 fixed point and the result read back as a fraction: a
    // factor that doubles turns 65536 into 131072, which gives 2.0.
    if (!document->requested_scale)
        return 1.0;
    std::int32_t value = 1 << 16;
    quire_scale_value(document->requested_scale, 0, &value);
    return value / 65536.0;
}

// Each byte becomes exactly one QChar, so character i of the string still belongs to byte i and to
// offsets[i]. A negative count gives an empty string.
QString ToQString(const std::uint8_t* bytes, std::int32_t count)
{
    QString out(std::max(count, 0), Qt::Uninitialized);
    QChar* characters = out.data();
    for (std::int32_t i = 0; i < count; ++i)
        characters[i] = QChar(static_cast<char32_t>(OVMacRoman::ToUnicode(bytes[i])));
    return out;
}

// The components are 16 bits wide, which is what fromRgba64 takes, so no precision is dropped.
QColor TextColor(const quire_style_info* style)
{
    return QColor::fromRgba64(style->fg_color[0], style->fg_color[1], style->fg_color[2]);
}

// A font at a drawing size, made once: Qt builds a new font engine (and
// loads every glyph again) for each raw font sized.
struct SizedRawFont
{
    // Held so that the font cannot go and its address name another.
    std::shared_ptr<const quire_platform_font> font;
    // Compared for exact equality, so two scales that differ slightly make two entries.
    double pixel_size;
    QRawFont raw;
};

// A bound on the fonts kept alive. The entry after the sixteenth empties the list first and then
// stands in it alone.
constexpr std::size_t kMaxSizedRawFonts = 16;
// Goes up with each font made and is not reset when the list is emptied, so a caller can compare
// two readings to see whether drawing reused its fonts.
std::int64_t gSizedRawFontsMade = 0;

// Never destroyed: font engines must not go after the application has.
std::vector<SizedRawFont>& SizedRawFonts()
{
    static auto* fonts = new std::vector<SizedRawFont>;
    return *fonts;
}

// Looks for the same font object at the same size, and makes an entry when there is none. The
// reference points into the vector: the next call that adds an entry, or
// quire_forget_sized_raw_fonts, may leave it dangling, so use it at once and don't store it.
const QRawFont& SizedRawFontOf(const std::shared_ptr<const quire_platform_font>& font,
                               double pixel_size)
{
    std::vector<SizedRawFont>& fonts = SizedRawFonts();
    for (const SizedRawFont& sized : fonts)
        if (sized.font == font && sized.pixel_size == pixel_size)
            return sized.raw;
    if (fonts.size() >= kMaxSizedRawFonts)
        fonts.clear();
    // A font that turns out invalid is stored too, so it is not built again at each draw; the
    // caller has to test isValid.
    QRawFont raw = QRawFont::fromFont(font->font);
    if (raw.isValid())
        raw.setPixelSize(pixel_size);
    ++gSizedRawFontsMade;
    fonts.push_back({font, pixel_size, raw});
    return fonts.back().raw;
}

// Draws the glyphs at x + offsets[i] on the baseline y.
void ShowGlyphs(QPainter* painter, const QString& text, const std::vector<double>& offsets,
                double x, double y, double scale)
{
    // The font is whatever was installed last. Without one, nothing is drawn.
    const quire_font_entry* entry = quire_current_font_entry();
    if (!entry || !entry->font || text.isEmpty())
        return;
    // Points times scale is the pixel size: 12 points at a scale of 1.5 asks for 18 pixels.
    const QRawFont& raw = SizedRawFontOf(entry->font, entry->font->points * scale);
    if (!raw.isValid())
        return;
    // A device that keeps no picture is told where the glyphs go: from the
    // first position to the last, the font's ascent above the baseline and
    // its descent below. Glyphs reach past their advances (italics,
    // accents): a margin of the ascent each way covers them. Asking Qt for
    // the glyphs' own bounds would load each glyph's outline, which the
    // first key of a letter not drawn before paid for.
    if (OMDrawnAreaDevice::IsOn(*painter)) {
        // There is usually one offset more than there are characters, the end of the last one. It
        // is included here so that the last advance counts, while the minimum keeps a shorter list
        // in range.
        const std::size_t ends =
            std::min(offsets.size(), static_cast<std::size_t>(text.size()) + 1);
        const auto [first, last] = std::minmax_element(offsets.begin(), offsets.begin() + ends);
        const qreal reach = std::max<qreal>(raw.ascent(), 2);
        const QRectF advances(x + *first, y - raw.ascent(), *last - *first,
                              raw.ascent() + raw.descent());
        OMDrawnAreaDevice::MarkGlyphs(*painter, advances.adjusted(-reach, -reach, reach, reach));
        return;
    }
    QList<quint32> glyphs = raw.glyphIndexesForString(text);
    QList<QPointF> positions;
    // Glyphs and positions must be equally long for the run, and there is one position for each
    // character, so both are cut to the shorter count.
    const qsizetype count = std::min<qsizetype>(glyphs.size(), text.size());
    glyphs.resize(count);
    positions.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        positions.append(QPointF(x + offsets[static_cast<std::size_t>(i)], y));
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter->setPen(entry->color.isValid() ? entry->color : QColor(Qt::black));
    // A device that takes the glyphs itself answers true, and painting them again would double
    // them.
    if (OMGlyphDevice::ShowGlyphs(*painter, QPointF(0, 0), run, text))
        return;
    painter->drawGlyphRun(QPointF(0, 0), run);
}

// The cached positions of count bytes from a document offset, relative to
// the first; empty when the offset's block has none. A block not cached yet
// is measured here, which installs each of its runs' fonts in turn: the font
// of the run being drawn is put back, so that its glyphs are not drawn in the
// block's last font.
std::vector<double> CachedOffsets(quire_document* document, std::int32_t offset, std::int32_t count)
{
    // The entry is copied, not just pointed to, because measuring a block below can replace what
    // the pointer shows.
    const quire_font_entry* installed = quire_current_font_entry();
    const quire_font_entry kept = installed ? *installed : quire_font_entry{};
    std::vector<double> out;
    std::int32_t index = 0;
    quire_text_block* block = quire_find_text_block(document, offset, &index, false);
    // The range has to lie wholly inside one block, since positions are kept by block. A range
    // that crosses the end gives an empty answer, and callers then measure the text instead.
    if (block && block->text && offset - block->start + count <= block->end - block->start) {
        quire_memory_ref positions_ref = nullptr;
        quire_memory_ref types_ref = nullptr;
        const std::int32_t* positions =
            quire_get_block_positions(document, block, &positions_ref, &types_ref);
        const std::int32_t first = offset - block->start;
        const double scale = RequestedScale(document);
        // Runs to count inclusive, so the answer has count + 1 entries and the last is the width
        // of the whole range. Positions 100, 107 and 115 at a scale of 2 become 0, 14 and 30.
        for (std::int32_t i = 0; i <= count; ++i)
            out.push_back((positions[first + i] - positions[first]) * scale);
        quire_unlock_memory(positions_ref);
        if (types_ref)
            quire_unlock_memory(types_ref);
        // The positions are unlocked before they are released, and the same reference serves both
        // calls.
        quire_release_positions(document, positions_ref);
    }
    // Pairs with quire_find_text_block and runs whether or not a block was found.
    quire_unlock_memory(document->text_blocks);
    quire_restore_font_entry(document, kept);
    return out;
}

// The positions of the bytes as the current font measures them.
std::vector<double> MeasuredOffsets(quire_document* document, const std::uint8_t* bytes,
                                    std::int32_t count)
{
    // One place more than there are bytes, for the end of the last character, which matches the
    // layout CachedOffsets gives.
    std::vector<std::uint16_t> measured(static_cast<std::size_t>(count) + 1);
    quire_measure_chars(document, bytes, count, 0, measured.data(), true);
    return {measured.begin(), measured.end()};
}

// Right and bottom are exclusive: a rectangle from 10 to 15 fills five columns.
void FillDrawingRect(QPainter* painter, const quire_rect& rect, const QColor& color)
{
    painter->fillRect(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top),
                      color);
}

// A line 1 unit wide filling the pixel row at y, dotted 2 on and 2 off when
// asked.
void StrokeLine(QPainter* painter, std::int32_t x0, std::int32_t x1, std::int32_t y,
                const QColor& color, bool dotted)
{
    x0 = Clamp(x0);
    x1 = Clamp(x1);
    y = Clamp(y);
    if (!dotted) {
        painter->fillRect(QRect(x0, y, x1 - x0, 1), color);
        return;
    }
    // The last dot is cut at x1 so that it doesn't stick out. From 10 to 15 the dots cover 10 to
    // 11 and then 14 alone.
    for (std::int32_t x = x0; x < x1; x += 4)
        painter->fillRect(QRect(x, y, std::min(2, x1 - x), 1), color);
}

// The glyphs at the offsets given, or as the current font measures them
// when none are.
void DrawGlyphsAt(const std::uint8_t* text, quire_document* document, std::int32_t count,
                  std::int32_t x, std::int32_t y, std::vector<double> offsets)
{
    QPainter* painter = CurrentPainter(document->globals);
    if (!painter || count <= 0)
        return;
    // An empty list means that no cached positions were found or asked for. It cannot mean empty
    // text, because a count of 0 has already returned.
    if (offsets.empty())
        offsets = MeasuredOffsets(document, text, count);
    // ShowGlyphs changes the pen, and the hint and mode are set here, so the painter's state is
    // kept and put back for whoever draws next.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    ShowGlyphs(painter, ToQString(text, count), offsets, Clamp(x), Clamp(y),
               RequestedScale(document));
    painter->restore();
}

} // namespace

std::int64_t quire_sized_raw_fonts_made()
{
    return gSizedRawFontsMade;
}

// Also lets go of the platform fonts the entries hold. The next text drawn builds its sized font
// again.
void quire_forget_sized_raw_fonts()
{
    SizedRawFonts().clear();
}

void quire_set_hilite_colors(const std::uint16_t* fill, const std::uint16_t* stroke, double width)
{
    quire_set_hilite_fill(fill);
    quire_set_hilite_stroke(stroke);
    quire_set_hilite_width(width);
}

// Null turns the fill off but leaves the old colour in the record, so has_fill must be tested
// before the colour is used. The components are copied, and the caller's array may go afterwards.
void quire_set_hilite_fill(const std::uint16_t* fill)
{
    gHilite.has_fill = fill != nullptr;
    if (fill)
        std::memcpy(gHilite.fill, fill, sizeof gHilite.fill);
}

// Works as the fill does. A stroke also needs a width above 0 before it shows.
void quire_set_hilite_stroke(const std::uint16_t* stroke)
{
    gHilite.has_stroke = stroke != nullptr;
    if (stroke)
        std::memcpy(gHilite.stroke, stroke, sizeof gHilite.stroke);
}

void quire_set_hilite_width(double width)
{
    gHilite.stroke_width = width;
}

// Points to the live record, not a copy, so later changes are seen through it.
const quire_hilite_colors* quire_get_hilite_colors()
{
    return &gHilite;
}

// A text_offset of 0 or more names where the bytes sit in the document and lets the cached
// positions be used. Text that isn't in the document, such as tab leaders, passes -1 and is
// measured in the current font.
void quire_draw_glyphs(const std::uint8_t* text, quire_document* document, std::int32_t count,
                       std::int32_t x, std::int32_t y, std::int32_t text_offset)
{
    if (!CurrentPainter(document->globals) || count <= 0)
        return;
    std::vector<double> offsets;
    if (text_offset >= 0)
        offsets = CachedOffsets(document, text_offset, count);
    DrawGlyphsAt(text, document, count, x, y, std::move(offsets));
}

// The bits of kinds used here are 1 for a double line, 2 for a dotted one and 0x10 for a line
// above the text. With none of them set, one solid line is drawn under it.
void quire_draw_underline(quire_document* document, std::int32_t x, std::int32_t y,
                          std::int32_t width, const quire_style_info* style, std::uint32_t kinds,
                          std::int32_t last_row)
{
    QPainter* painter = CurrentPainter(document->globals);
    if (!painter)
        return;
    // A third of the ascent below the baseline, less one row: with an ascent of 12 and y at 100
    // the line is at 103.
    std::int32_t line_y = y + style->ascent / 3 - 1;
    std::int32_t gap = (kinds & 1) ? 3 : 0;
    if (kinds & 0x10) {
        // Moved up by the ascent and one row more, from 103 to 90 in the same case. The limit of
        // last_row concerns lines below the text, so it is not applied here.
        line_y -= style->ascent + 1;
    } else if (line_y + gap > last_row) {
        // Below its line the next line's drawing erases it, where that line
        // reaches: the underline stays inside its own, closer together when
        // double.
        line_y = std::max(y, last_row - gap);
        // With y at 100 and last_row at 102, a double line starts at 100 and its gap shrinks from
        // 3 to 2, so the rows are 100 and 102. The gap of a double line stays at least 1, or both
        // lines would fall on one row; that of a single line stays 0.
        gap = std::min(gap, std::max(last_row - line_y, 1));
    }
    painter->save();
    // Without antialiasing each line fills whole pixel rows instead of blurring over two.
    painter->setRenderHint(QPainter::Antialiasing, false);
    const QColor color = TextColor(style);
    StrokeLine(painter, x, x + width, line_y, color, (kinds & 2) != 0);
    if (kinds & 1)
        StrokeLine(painter, x, x + width, line_y + gap, color, (kinds & 2) != 0);
    painter->restore();
}

// Draws one run of one style in this order: background, glyphs, underlines, then the line through
// the text. Later steps paint over earlier ones, so the order matters.
void quire_default_draw_text(quire_document_ref document, quire_style_walker* walker,
                             const std::uint8_t* text, std::int32_t start, std::int32_t count,
                             quire_draw_record* line, std::int32_t, std::int16_t)
{
    StLockedDocument d(document);
    QPainter* painter = CurrentPainter(d->globals);
    const quire_style_info* style = walker->style;
    if (!painter || !style || count <= 0 || (style->style_flags & kInvisibleStyle))
        return;
    const std::uint8_t* bytes = text + start;
    std::int32_t x = line->base.h - style->longs18[1] / 2;
    const std::int32_t y = line->base.v;
    const std::int32_t right = line->rect.right;
    // The bottom of the rectangle is exclusive, so the last pixel row of the line is one above it.
    const std::int32_t last_row = line->rect.bottom - 1;

    // A copy: measuring while drawing may reuse the buffer.
    std::vector<std::uint8_t> cased;
    if (quire_memory_ref buffer = quire_case_text(d.Get(), style, bytes, count))
        cased.assign(quire_memory_data(buffer), quire_memory_data(buffer) + count);
    // Only the glyphs come from the cased copy. Capitals and words are still judged on the bytes
    // as stored, since after upper-casing every letter would look like a capital.
    const std::uint8_t* drawn = cased.empty() ? bytes : cased.data();

    // Small capitals split the run as measuring does: capitals in the style,
    // the rest upper-cased in the smaller companion.
    const quire_style_info* caps = nullptr;
    // Stays null unless the walker can reach the companion style and the style can classify
    // characters. The loop below then draws the run in one piece.
    if (style->styles[kQuireSmallCaps] && walker->style_base && style->procs.char_info)
        caps = &walker->style_base[style->small_caps_style];
    std::vector<double> whole = CachedOffsets(d.Get(), line->text_offset, count);
    // Positions are cut to whole units here: an offset of 10.7 places the piece at x + 10.
    auto piece_x = [&](std::int32_t i) {
        return whole.empty() ? x : x + static_cast<std::int32_t>(whole[i]);
    };
    std::int32_t i = 0;
    while (i < count) {
        std::int32_t j = count;
        const quire_style_info* use = style;
        if (caps) {
            auto capital = [&](std::int32_t k) {
                return (style->procs.char_info(document, walker, bytes, -1, 0, count, k, 0x100000) &
                        0x100000) != 0;
            };
            const bool is_capital = capital(i);
            j = i + 1;
            // Extends the piece while the class stays the same, so that each font is installed
            // once for a stretch. Two capitals followed by three other characters give a piece of
            // two and a piece of three.
            while (j < count && capital(j) == is_capital)
                ++j;
            use = is_capital ? style : caps;
            // Both the metrics and the glyph drawing below read the installed font, so this has to
            // come before them.
            if (use->procs.install_font)
                use->procs.install_font(document, const_cast<quire_style_info*>(use), walker->font,
                                        nullptr, walker->overlay_sheet, 0);
        }
        const std::int32_t at = piece_x(i);
        if (!IsDefaultWhite(walker->style->bg_color)) {
            quire_font_metrics metrics{};
            quire_get_font_metrics(d.Get(), &metrics, true);
            // The fill runs from this piece to the right edge of the line, not just to the end of
            // the piece. That works because pieces are drawn from left to right: a later fill
            // starts at its own piece and leaves the earlier glyphs alone.
            const quire_rect back{Clamp(y - metrics.ascent), Clamp(at),
                                  Clamp(y + metrics.descent + metrics.leading), Clamp(right)};
            painter->save();
            FillDrawingRect(painter, back, quire_qcolor(walker->style->bg_color));
            painter->restore();
        }
        // The whole run's positions are those its glyphs are drawn at.
        if (i == 0 && j == count && line->text_offset >= 0 && !whole.empty())
            DrawGlyphsAt(drawn, d.Get(), count, at, y, whole);
        else
            quire_draw_glyphs(drawn + i, d.Get(), j - i, at, y,
                              line->text_offset >= 0 ? line->text_offset + i : -1);
        i = j;
    }
    // The loop leaves the font of the last piece installed, which may be the companion's. The
    // run's own font is put back before anything else measures or draws.
    if (caps && style->procs.install_font)
        style->procs.install_font(document, const_cast<quire_style_info*>(style), walker->font,
                                  nullptr, walker->overlay_sheet, 0);

    // Underlines take their colour and metrics from the style with sheet 1
    // laid over it.
    const std::uint32_t kinds = quire_decoration_bits(style);
    quire_style_info composed{};
    quire_font_info composed_font{};
    // Composing is skipped for a run without decoration, and the composed style is read only by
    // the underlines below.
    if (kinds || style->styles[kQuireUnderline])
        quire_compose_overlay_style(document, style, &composed, &composed_font, 1);
    if (kinds & kWordsOnly) {
        // Under each word only, from its first character to its end.
        for (const auto& [first, end] :
             quire_decoration_words(document, walker, bytes, line->text_offset, count)) {
            const std::int32_t from = piece_x(first);
            // A word that reaches the end of the run is underlined up to the right edge of the
            // line. Other words stop where their last character ends.
            const std::int32_t to = end < count ? piece_x(end) : right;
            quire_draw_underline(d.Get(), from, y, to - from, &composed, kinds & ~kWordsOnly,
                                 last_row);
        }
    } else if (kinds || style->styles[kQuireUnderline]) {
        quire_draw_underline(d.Get(), x, y, right - x, &composed, kinds, last_row);
    }
    if (style->styles[10] || style->styles[11]) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        // One line through the text even when both styles are set, in the run's own colour and not
        // the composed one. With an ascent of 12 and y at 100 it lies on row 96.
        StrokeLine(painter, x, right, y - style->ascent / 3, TextColor(style), false);
        painter->restore();
    }
}

// Finds the largest count, starting from an estimate, whose measured width fits the gap. Measuring
// goes through a plain function pointer, so whatever it needs travels in state.
std::int32_t quire_leader_count(std::int32_t width_of_four, std::int32_t gap,
                                std::int32_t (*measure)(void* state, std::int32_t count),
                                void* state)
{
    gap = std::max(gap, 1);
    const std::int32_t one = std::max(width_of_four / 4, 1);
    // The loop can only count down, so the estimate has to start high: the width of one is rounded
    // down and two are added. With four characters 20 wide and a gap of 52, it starts at 12 (60
    // wide), passes 11 (55) and stops at 10 (50). The answer is 0 when not even one fits.
    std::int32_t count = gap / one + 2;
    while (count > 0 && measure(state, count) > gap)
        --count;
    return count;
}

void quire_default_tab_draw(quire_document_ref document, quire_style_walker* walker,
                            const tab_stop* tab, const quire_draw_record* line, std::int32_t,
                            std::int32_t)
{
    StLockedDocument d(document);
    if (!CurrentPainter(d->globals) || !tab)
        return;
    // The left edge of the text's rectangle is where the tab ends; the tab itself begins at
    // tab_left.
    const std::int32_t tab_right = line->rect.left;
    const std::int32_t gap = tab_right - line->tab_left;
    if (tab->leader) {
        const auto leader = static_cast<std::uint8_t>(tab->leader);
        // Carries the document and the leader to the measuring lambda, which may capture nothing
        // because it has to convert to a function pointer.
        struct State
        {
            quire_document* document;
            std::uint8_t leader;
        } state{d.Get(), leader};
        auto measure = [](void* raw, std::int32_t count) {
            auto* s = static_cast<State*>(raw);
            const std::vector<std::uint8_t> dots(static_cast<std::size_t>(count), s->leader);
            return quire_text_width(s->document, dots.data(), count, true);
        };
        const std::int32_t four = measure(&state, 4);
        const std::int32_t count = quire_leader_count(four, gap, measure, &state);
        if (count > 0) {
            const std::vector<std::uint8_t> dots(static_cast<std::size_t>(count), leader);
            const std::int32_t width = measure(&state, count);
            // Leaders are set against the right end of the tab, so spare room falls on the left.
            // In a gap of 52, leaders 50 wide start 2 units in.
            quire_draw_glyphs(dots.data(), d.Get(), count, tab_right - width, line->base.v, -1);
        }
    }
    const quire_style_info* style = walker ? walker->style : nullptr;
    if (style && (quire_decoration_bits(style) || style->styles[kQuireUnderline])) {
        std::uint32_t kinds = quire_decoration_bits(style);
        if (style->styles[kQuireUnderline])
            kinds |= 8;
        // The gap counts as one stretch, so the bit for words only is dropped. A tab whose end
        // lies before its start gives a width of 0.
        quire_draw_underline(d.Get(), line->tab_left, line->base.v, std::max(gap, 0), style,
                             kinds & ~kWordsOnly, line->rect.bottom - 1);
    }
}

// Only the first byte of the definition is drawn, and a definition of length 0 draws nothing.
void quire_draw_mark(const quire_char_definition* mark, quire_document* document, std::int32_t x,
                     std::int32_t y)
{
    QPainter* painter = CurrentPainter(document->globals);
    if (!painter || !mark || !mark->length)
        return;
    painter->save();
    QFont font(QStringLiteral("Helvetica"));
    // Rounded to the nearest pixel and kept at 1 or more, since Qt does not accept a pixel size of
    // 0. A scale of 1.3 gives 15.6, which becomes 16.
    font.setPixelSize(std::max(1, static_cast<int>(12 * RequestedScale(document) + 0.5)));
    painter->setFont(font);
    // In the context's fill colour, the painter's solid brush here; black
    // when it has none.
    const QBrush& fill = painter->brush();
    painter->setPen(fill.style() == Qt::SolidPattern ? fill.color() : QColor(Qt::black));
    painter->drawText(QPointF(Clamp(x), Clamp(y)), ToQString(mark->bytes, 1));
    painter->restore();
}

void quire_default_draw_invisibles(quire_document_ref document, quire_style_walker* walker,
                                   const std::uint8_t* text, std::int32_t start, std::int32_t count,
                                   quire_draw_record* line, std::int32_t, std::int16_t)
{
    StLockedDocument d(document);
    if (!CurrentPainter(d->globals) || !line || !line->piece)
        return;
    const quire_globals* globals = d->globals;
    const std::uint16_t flags = line->piece->flags;
    // A negative count is treated as 0, so the mark at the end then sits at the start of the
    // piece.
    std::vector<double> offsets = CachedOffsets(d.Get(), line->text_offset, std::max(count, 0));
    auto x_at = [&](std::int32_t i) {
        return offsets.empty() ? line->base.h
                               : line->base.h + static_cast<std::int32_t>(offsets[i]);
    };
    const std::int32_t y = line->base.v;
    const std::int32_t end_x = x_at(std::max(count, 0));
    // A piece with both end flags gets the paragraph mark only. The tab and column break marks are
    // tested separately and can appear beside it.
    if (flags & kQuirePieceParEnd)
        quire_draw_mark(&globals->definitions[kQuireParEndMarkDef], d.Get(), end_x, y);
    else if (flags & kQuirePieceSoftEnd)
        quire_draw_mark(&globals->definitions[kQuireSoftBreakMarkDef], d.Get(), end_x, y);
    if (flags & kPieceAfterTab)
        quire_draw_mark(&globals->definitions[kQuireTabMarkDef], d.Get(), line->tab_left, y);
    if (flags & kPieceColumnBreak)
        quire_draw_mark(&globals->definitions[kQuireColumnBreakMarkDef], d.Get(), end_x, y);
    // The end-of-text mark is for a last piece that no break closes. Where a break ends the piece,
    // its place is already taken by that mark.
    if (line->text_offset + count >= d->text_size &&
        !(flags & (kQuirePieceLineEnd | kQuirePieceParEnd | kQuirePieceSoftEnd)))
        quire_draw_mark(&globals->definitions[kQuireTextEndMarkDef], d.Get(), end_x, y);
    const quire_style_info* style = walker ? walker->style : nullptr;
    if (style && style->procs.char_info) {
        for (std::int32_t i = 0; i < count; ++i) {
            const std::int32_t classes = style->procs.char_info(
                document, walker, text + start, line->text_offset, 0, count, i, 0x41);
            // Both bits of the mask are asked for, but only 0x01 alone earns the space mark. A
            // character that also has 0x40 is left unmarked.
            if (classes == 0x01)
                quire_draw_mark(&globals->definitions[kQuireSpaceMarkDef], d.Get(), x_at(i), y);
        }
    }
}

namespace {

// Finds the line piece of a record's offset and the caret's distance into
// it, as character positions place it.
bool LocateCaret(quire_document* document, quire_selection_record* record)
{
    std::int32_t index = 0;
    quire_text_block* block = quire_find_text_block(document, record->offset, &index, true, true);
    bool found = false;
    if (block && block->lines) {
        const auto* pieces = static_cast<const quire_line_piece*>(quire_lock_memory(block->lines));
        const std::int32_t relative = record->offset - block->start;
        std::int32_t count = 0;
        while (pieces[count].flags != kQuirePieceTerminator)
            ++count;
        std::int32_t chosen = -1;
        // Takes the last piece that starts at or before the offset, so an offset on a boundary
        // belongs to the later piece. With starts at 0, 10 and 25, offset 10 picks the second
        // piece at distance 0.
        for (std::int32_t i = 0; i < count; ++i) {
            if (pieces[i].start <= relative)
                chosen = i;
        }
        if (chosen >= 0) {
            quire_memory_ref positions_ref = nullptr;
            quire_memory_ref types_ref = nullptr;
            const std::int32_t* positions =
                quire_get_block_positions(document, block, &positions_ref, &types_ref);
            record->piece_index = static_cast<std::uint16_t>(chosen);
            record->piece_start = block->start + pieces[chosen].start;
            // The difference of two cached positions, without any scale. quire_draw_caret scales
            // the finished point.
            record->caret_distance = positions[relative] - positions[pieces[chosen].start];
            record->flags &= static_cast<std::uint16_t>(~kQuireSelectionStale);
            quire_unlock_memory(positions_ref);
            if (types_ref)
                quire_unlock_memory(types_ref);
            quire_release_positions(document, positions_ref);
            found = true;
        }
        quire_unlock_memory(block->lines);
    }
    quire_unlock_memory(document->text_blocks);
    return found;
}

// The verb and the shown attribute choose between painting the caret and wiping it out with the
// background. Verb 1 flips what is on screen, verb 7 repeats it, 3, 6 and 8 always paint black,
// and the rest erase. The attribute is only read, here and in the caller.
QColor CaretColor(const quire_document* document, std::int16_t verb)
{
    const bool shown = (document->attributes & kQuireCaretShown) != 0;
    const QColor background = quire_qcolor(document->bg_color);
    switch (verb) {
    case 1:
        return shown ? background : QColor(Qt::black);
    case 3:
    case 6:
    case 8:
        return Qt::black;
    case 7:
        return shown ? QColor(Qt::black) : background;
    default:
        return background;
    }
}

} // namespace

// Works out the caret's place in document units, moves it to the device, scales it and then fills
// one column. Verb 9 paints nothing and stores the position instead, so it needs no painter.
void quire_draw_caret(quire_selection_record* record, quire_document* document, std::int16_t verb)
{
    if (verb == 5 && !(document->attributes & kQuireCaretShown))
        return;
    // Verb 9 finds the place afresh even when the record is not stale.
    if ((record->flags & kQuireSelectionStale) || verb == 9) {
        if (!LocateCaret(document, record))
            return;
    }
    std::int32_t index = 0;
    // Searched by piece_start, not by offset, because piece_index counts within the block that
    // holds the piece.
    quire_text_block* block = quire_find_text_block(document, record->piece_start, &index, false);
    if (!block || !block->lines) {
        quire_unlock_memory(document->text_blocks);
        return;
    }
    // Copied out while the lines are locked; the pointer must not be used after the unlock.
    const quire_line_piece piece =
        static_cast<const quire_line_piece*>(quire_lock_memory(block->lines))[record->piece_index];
    quire_unlock_memory(block->lines);
    quire_unlock_memory(document->text_blocks);

    quire_style_walker walker{};
    // The caret takes its height from the character before it: at offset 5 the style at 4 counts,
    // and at offset 0 the style at 0.
    quire_prepare_style_walk(document, std::max(record->offset - 1, 0), &walker, false);
    const std::int32_t ascent = walker.style ? walker.style->ascent : 0;
    const std::int32_t height = walker.style ? ascent + walker.style->descent : 0;
    quire_prepare_style_walk(document, 0, nullptr, false);

    std::int32_t x = piece.rect.left + record->caret_distance;
    // Baseline and ascent are both measured up from the bottom of the piece: bottom 120, baseline
    // 4 and ascent 12 put the top at 104.
    std::int32_t top = piece.rect.bottom - piece.baseline - ascent;
    const quire_hook_record& hooks = document->hooks;
    const quire_point origin{0, 0};
    // The caret stays inside its page rectangle, on the page it lies on.
    quire_rect page = piece.rect;
    if (quire_count_shape_rects(document->page_area) > 0)
        quire_area_page_rect(quire_records_of<quire_rect>(document->page_area) + 1, document,
                             piece.area, &page);
    // The hook hears 0 before the drawing and 1 after it. No path returns between the two calls,
    // and a new early exit here would break the pair.
    if (hooks.erase)
        hooks.erase(document->self, piece.area, &page, nullptr, &origin, 0, nullptr);
    // The caret is one unit wide and the right edge is exclusive, so on a page from 0 to 500 an x
    // of 500 becomes 499. The inner maximum keeps the upper bound from falling below the lower one
    // on an empty page, which std::clamp does not allow.
    x = std::clamp(x, page.left, std::max(page.left, page.right - 1));
    quire_point point{top, x};
    point.v += document->device.origin.v - document->display_offset.v;
    point.h += document->device.origin.h - document->display_offset.h;
    std::int32_t scaled_height = height;
    if (document->scaling.factor) {
        // The origin is added before scaling, so it is scaled along with the point. The height is
        // a length and takes the factor alone.
        quire_scale_point(&document->scaling, nullptr, &point);
        quire_scale_value(document->scaling.factor, 0, &scaled_height);
    }
    point.v = Clamp(point.v);
    point.h = Clamp(point.h);
    if (verb == 9) {
        // A horizontal position of 0 reads as "none" to those who keep it.
        document->caret_window_position = {point.v + scaled_height, point.h ? point.h : 1};
    } else if (QPainter* painter = CurrentPainter(document->globals)) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        // One pixel wide at any scale; only the height grows.
        painter->fillRect(QRect(point.h, point.v, 1, std::max(scaled_height, 0)),
                          CaretColor(document, verb));
        painter->restore();
    }
    if (hooks.erase)
        hooks.erase(document->self, piece.area, &page, nullptr, &origin, 1, nullptr);
}

// Adds or takes away highlight over the given shape. Taking away paints the background over text
// as well, so that text has to be drawn again afterwards.
void quire_default_draw_hilite(quire_document_ref document, quire_shape shape, std::int16_t)
{
    StLockedDocument d(document);
    QPainter* painter = CurrentPainter(d->globals);
    if (!painter || !shape || quire_is_empty_shape(shape))
        return;
    const quire_point offset{d->device.origin.v - d->display_offset.v,
                             d->device.origin.h - d->display_offset.h};
    quire_rect visible{};
    quire_get_shape_bounds(d->vis_area, &visible);
    // The visible bounds are compared with scaled rectangles below, so they are scaled too when
    // the attribute asks for it.
    if (d->attributes & kQuireVisScaled)
        quire_scale_rect(&d->scaling, nullptr, &visible);
    quire_rect page{};
    quire_get_shape_bounds(d->page_area, &page);
    // A copy, so that the closing call reaches the same hook as the opening ones even if the
    // document's hooks change while text is drawn.
    const quire_hook_record hooks = d->hooks;
    if (hooks.erase) {
        hooks.erase(document, 0, &page, &d->scaling, &offset, 0, nullptr);
        hooks.erase(document, 0, &page, &d->scaling, &offset, 3, nullptr);
    }
    // A shape that shares nothing with the current highlight is being taken
    // away; any other is being added.
    bool removing = true;
    // Without a highlight there is nothing to share, and the shape is treated as being taken away.
    if (d->highlight && !quire_is_empty_shape(d->highlight)) {
        quire_shape common = quire_new_shape(d->globals->memory_globals, nullptr);
        removing = !quire_sect_shapes(shape, d->highlight, common);
        quire_dispose_shape(common);
    }
    const std::int32_t count = quire_count_shape_rects(shape);
    std::vector<quire_rect> cleared;
    painter->save();
    for (std::int32_t i = 1; i <= count; ++i) {
        quire_rect rect{};
        quire_get_record(shape, i, &rect);
        quire_offset_rect(&rect, offset.h, offset.v);
        if (d->scaling.factor)
            quire_scale_rect(&d->scaling, nullptr, &rect);
        // Tests the vertical range only; a rectangle that lies beside the visible area is still
        // painted.
        if (rect.bottom <= visible.top || rect.top >= visible.bottom)
            continue;
        const QRect area(Clamp(rect.left), Clamp(rect.top), rect.right - rect.left,
                         rect.bottom - rect.top);
        if (removing) {
            painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter->fillRect(area, quire_qcolor(d->bg_color));
            cleared.push_back(rect);
        } else {
            // Darken keeps the darker value of each component: black text stays black under the
            // fill, while white paper takes the fill's colour. The highlight can therefore be laid
            // over text already drawn.
            painter->setCompositionMode(QPainter::CompositionMode_Darken);
            if (gHilite.has_fill)
                painter->fillRect(area, quire_qcolor(gHilite.fill));
            if (gHilite.has_stroke && gHilite.stroke_width > 0) {
                QPen pen(quire_qcolor(gHilite.stroke));
                pen.setWidthF(gHilite.stroke_width);
                painter->setPen(pen);
                // Without this, drawRect would also fill the inside with whatever brush the
                // painter holds.
                painter->setBrush(Qt::NoBrush);
                painter->drawRect(area);
            }
        }
    }
    // Restored before the text is drawn again, so that the text starts from the painter's own
    // state.
    painter->restore();
    // The text under what was cleared is drawn again, without the highlight.
    for (const quire_rect& rect : cleared) {
        quire_rect unscaled = rect;
        quire_offset_rect(&unscaled, -offset.h, -offset.v);
        quire_shape vis = quire_new_shape(d->globals->memory_globals, &unscaled);
        quire_draw_text_range(d.Get(), nullptr, 0, -1, vis, nullptr, 5, 0);
        quire_dispose_shape(vis);
    }
    if (hooks.erase)
        hooks.erase(document, 0, &page, &d->scaling, &offset, 1, nullptr);
}

// Changes only the globals' defaults and the caret routine. Procedures already stored in other
// styles, paragraphs or hook records are not touched here.
void quire_install_platform_text_drawing(quire_globals* globals)
{
    globals->default_style.procs.draw_text = quire_default_draw_text;
    globals->default_par.procs.tab_draw = quire_default_tab_draw;
    globals->default_hooks.draw_invisibles = quire_default_draw_invisibles;
    globals->default_hooks.draw_highlight = quire_default_draw_hilite;
    quire_set_caret_drawing(quire_draw_caret);
}
