/*
 * Translates between plain values, such as platform colours, whole points and style bits, and the
 * engine's style records. Getters read the selection's attributes with a mask and answer from that
 * mask whether the value is the same throughout. Setters start from zeroed records, fill in the
 * wanted fields, mark those in a mask and pass both to quire_set_style_info, so a field must be
 * marked for its value to count.
 */
#include "QuireConvenience.h"

#include "QuireAttributes.h"
#include "QuireRecords.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint32_t kAllBits = 0xFFFFFFFF;
constexpr std::int16_t kSmallCapsPercent = 75;
constexpr std::int16_t kShiftPoints = 3;
constexpr int kSuperscript = 12;
constexpr int kSubscript = 13;

quire_style_info ReadSelectionStyle(quire_document_ref document, quire_style_info* mask)
{
    quire_style_info style{};
    quire_get_style_info(document, nullptr, false, &style, mask);
    return style;
}

bool SameColour(const std::uint16_t* mask)
{
    // The fourth colour word is not consulted; the three components decide.
    return mask[0] && mask[1] && mask[2];
}

void SetColour(quire_document_ref document, const quire_platform_color* color,
               const std::int32_t* range, std::int16_t draw_mode, bool background)
{
    quire_style_info style{};
    quire_style_info mask{};
    // Pointing at the chosen pair of fields lets one body serve text and background colour.
    std::uint16_t* value = background ? style.bg_color : style.fg_color;
    std::uint16_t* covered = background ? mask.bg_color : mask.fg_color;
    quire_platform_to_color(color, value);
    // Covers all four words, including the last, which quire_platform_to_color sets to 0.
    std::fill(covered, covered + 4, 0xFFFF);
    quire_set_style_info(document, range, &style, &mask, draw_mode);
}

} // namespace

quire_platform_color quire_color_to_platform(const std::uint16_t* color)
{
    // Maps 0 to 65535 onto 0.0 to 1.0; the fourth word is dropped and the result is fully opaque.
    return {color[0] / 65535.0, color[1] / 65535.0, color[2] / 65535.0, 1.0};
}

void quire_platform_to_color(const quire_platform_color* platform, std::uint16_t* color)
{
    const auto Word = [](double component) {
        // Clamping comes first because converting an out-of-range double to 16 bits is undefined.
        // The cast truncates, so 0.5 gives 32767.
        return static_cast<std::uint16_t>(std::clamp(component, 0.0, 1.0) * 65535.0);
    };
    color[0] = Word(platform->red);
    color[1] = Word(platform->green);
    color[2] = Word(platform->blue);
    color[3] = 0;
}

bool quire_get_point_size(quire_document_ref document, std::int32_t* points)
{
    // The size is 16.16 and is rounded to the nearest point: 12.5 is 0xC8000, plus 0x8000 makes
    // 0xD0000, which gives 13. The value is written even when the selection mixes sizes; the
    // return value tells.
    quire_style_info mask{};
    const quire_style_info style = ReadSelectionStyle(document, &mask);
    // A size of 0 stands for 12 points.
    const std::int32_t size = style.point_size ? style.point_size : 12 << 16;
    *points = (size + 0x8000) >> 16;
    return mask.point_size != 0;
}

void quire_set_point_size(quire_document_ref document, std::int32_t points,
                          const std::int32_t* range, std::int16_t draw_mode)
{
    quire_style_info style{};
    quire_style_info mask{};
    // Whole points become 16.16, so 12 is stored as 0xC0000; values beyond the signed 16-bit range
    // do not fit. A size of 0 is read back by quire_get_point_size as 12.
    style.point_size = points << 16;
    mask.point_size = -1;
    quire_set_style_info(document, range, &style, &mask, draw_mode);
}

void quire_get_text_styles(quire_document_ref document, std::uint32_t* bits,
                           std::uint32_t* same_bits)
{
    quire_style_info mask{};
    const quire_style_info style = ReadSelectionStyle(document, &mask);
    *bits = quire_mask_to_bits(&style);
    *same_bits = quire_mask_to_bits(&mask);
}

void quire_set_text_styles(quire_document_ref document, std::uint32_t bits, std::uint32_t mask_bits,
                           const std::int32_t* range, std::int16_t draw_mode)
{
    quire_style_info style{};
    // Bits of 0 with a full mask are a plain reset: the current styles are not looked up, and the
    // zeroed style goes out as it is. Any other combination goes through the exclusion and toggle
    // steps.
    if (bits != 0 || mask_bits != kAllBits) {
        quire_style_info same{};
        quire_style_info current{};
        quire_get_style_info(document, range, false, &current, &same);
        quire_bits_to_mask(bits, &style);
        // All capitals and all lower case exclude each other.
        if (style.styles[kQuireAllCaps] && current.styles[kQuireAllLower]) {
            // Zeroing the value is not enough; the mask bit must be added too, or the old
            // all-lower-case style would not be covered by the change.
            style.styles[kQuireAllLower] = 0;
            mask_bits |= 1u << kQuireAllLower;
        }
        if (style.styles[kQuireAllLower] && current.styles[kQuireAllCaps]) {
            style.styles[kQuireAllCaps] = 0;
            mask_bits |= 1u << kQuireAllCaps;
        }
        // A style already on throughout is toggled off.
        for (int i = 0; i < 32; ++i)
            if (same.styles[i] && style.styles[i])
                style.styles[i] = static_cast<std::int16_t>(style.styles[i] ^ current.styles[i]);
    }
    // Built only now because the exclusion steps may have added bits to mask_bits.
    quire_style_info mask{};
    quire_bits_to_mask(mask_bits, &mask);
    // These two entries stay out of the change even when the caller passes a full mask.
    mask.styles[kQuireRelativeSize] = 0;
    mask.styles[kQuireOverlaySheet] = 0;
    // The entries for small capitals and the two shifts hold amounts rather than flags. Replacing
    // them after the toggle step keeps an entry that came out as zero switched off.
    if (style.styles[kQuireSmallCaps])
        style.styles[kQuireSmallCaps] = kSmallCapsPercent;
    if (style.styles[kSuperscript])
        style.styles[kSuperscript] = kShiftPoints;
    if (style.styles[kSubscript])
        style.styles[kSubscript] = kShiftPoints;
    quire_set_style_info(document, range, &style, &mask, draw_mode);
}

bool quire_get_text_colour(quire_document_ref document, quire_platform_color* out)
{
    // The colour is written out even when the selection mixes colours, so callers need the return
    // value to know whether it holds throughout.
    quire_style_info mask{};
    const quire_style_info style = ReadSelectionStyle(document, &mask);
    *out = quire_color_to_platform(style.fg_color);
    return SameColour(mask.fg_color);
}

bool quire_get_back_colour(quire_document_ref document, quire_platform_color* out)
{
    quire_style_info mask{};
    const quire_style_info style = ReadSelectionStyle(document, &mask);
    *out = quire_color_to_platform(style.bg_color);
    return SameColour(mask.bg_color);
}

void quire_set_text_colour(quire_document_ref document, const quire_platform_color* color,
                           const std::int32_t* range, std::int16_t draw_mode)
{
    SetColour(document, color, range, draw_mode, false);
}

void quire_set_back_colour(quire_document_ref document, const quire_platform_color* color,
                           const std::int32_t* range, std::int16_t draw_mode)
{
    SetColour(document, color, range, draw_mode, true);
}

bool quire_get_font_name(quire_document_ref document, std::uint8_t* destination)
{
    quire_font_info font{};
    quire_font_info mask{};
    quire_get_font_info(document, nullptr, false, &font, &mask);
    // Copies the whole fixed-size name field, so the destination must have room for all of it
    // however short the name is.
    std::memcpy(destination, font.name, sizeof font.name);
    return mask.name[0] != 0;
}

void quire_set_caret_values(quire_document_ref document, std::int32_t v, std::int32_t h)
{
    StLockedDocument d(document);
    // Only stores the position while the document is locked; nothing is redrawn here.
    d->caret_window_position = {v, h};
}
