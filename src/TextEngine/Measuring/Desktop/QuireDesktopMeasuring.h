#pragma once

#include "QuireDocument.h"
#include "QuireFontInfo.h"
#include "QuireGlobals.h"
#include "QuireStyleInfo.h"

#include <QColor>
#include <QFont>

#include <cstdint>
#include <memory>

// A font as the engine measures it: laid out at the 1000-pixel reference size
// and scaled to its size in points, because Qt keeps advances in 64ths of a
// pixel.
struct quire_platform_font
{
    QFont font; // at the reference pixel size
    double points = 12;
    // The font's metrics at the reference size, asked of Qt once: every new
    // style record reads them.
    mutable bool has_reference_metrics = false;
    mutable double reference_ascent = 0;
    mutable double reference_descent = 0;
    mutable double reference_max_width = 0;
    mutable double reference_leading = 0;
    // Whether the family is the monospaced screenplay family, told once.
    bool monospaced_family = false;
};

// The font and colour the engine measures and draws with; one for the whole
// engine. key > 0: borrowed from the cache; else owned.
struct quire_font_entry
{
    std::shared_ptr<const quire_platform_font> font;
    QColor color;
    std::int32_t key = 0;
    bool monospaced = false; // by the style's key or the font's family
};

struct quire_font_metrics
{
    std::int16_t ascent;
    std::int16_t descent;
    std::int16_t width; // of the font's bounding box
    std::int16_t leading;
};

// Puts the style's font on the document's device; a font that cannot be
// found leaves no current font.
void quire_install_font(quire_document* document, const quire_style_info* style,
                        const quire_font_info* font);
// The font for the record, from the process's cache; null when the family Qt
// resolves is not the one asked for.
std::shared_ptr<const quire_platform_font> quire_find_font(quire_document* document,
                                                           const quire_font_info* font,
                                                           const quire_style_info* style,
                                                           bool* out_created);
// Positions (count + 1, 16-bit) of the bytes in the current font. Without a
// current font the fallback font (the system's fixed-pitch font at 12
// points) measures.
void quire_measure_chars(quire_document* document, const std::uint8_t* bytes, std::int32_t count,
                         std::int32_t extra, std::uint16_t* positions, bool scaled);
std::int32_t quire_text_width(quire_document* document, const std::uint8_t* bytes,
                              std::int32_t count, bool scaled);
void quire_get_font_metrics(quire_document* document, quire_font_metrics* out, bool scaled);

const quire_font_entry* quire_current_font_entry();
// Makes a copy of an entry (one taken from quire_current_font_entry) current
// again; an entry without a font leaves none.
void quire_restore_font_entry(quire_document* document, const quire_font_entry& entry);
// Lets go of the current entry (its font and colour when it owns them).
void quire_release_font_entry();
// Empties the list of keyed entries and the dictionary of fonts.
void quire_flush_font_cache();
void quire_release_font_dictionary();

// Style procedures 0, 1 and 2.
std::int32_t quire_default_init_style(quire_document_ref document, quire_style_info* style,
                                      quire_font_info* font);
void quire_default_install_font(quire_document_ref document, quire_style_info* style,
                                quire_font_info* font, quire_style_info* out_style,
                                std::int16_t overlay_sheet, std::int32_t unused);
void quire_default_measure(quire_document_ref document, quire_style_walker* walker,
                           const std::uint8_t* bytes, std::int32_t count, std::int32_t extra,
                           std::int32_t* positions, std::uint16_t* types, std::int32_t flags,
                           std::int32_t offset, std::int32_t mode, std::int32_t end_flag);

// Installs the measuring procedures above and the character classes into the
// globals' default style.
void quire_install_platform_measuring(quire_globals* globals);
