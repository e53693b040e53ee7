#pragma once

#include "QuireMemoryRef.h"
#include "QuireStyleInfo.h"

#include <cstdint>

constexpr std::int16_t kQuireEmbedLevel = 5;
constexpr std::int32_t kQuireEmbedInlineBytes = 44;
constexpr std::int32_t kQuireEmbedFrameBytes = 14;
constexpr std::int32_t kQuireEmbedInlineText = 42; // longer texts go into a memory ref

// Type-word flags (the low 16 bits are the embed type).
constexpr std::uint32_t kQuireEmbedTypeMask = 0xFFFF;
constexpr std::uint32_t kQuireEmbedStyleMetrics = 0x10000;   // ascent and descent of the style
constexpr std::uint32_t kQuireEmbedMadeShared = 0x40000;     // use count starts at 1
constexpr std::uint32_t kQuireEmbedCopyOnPaste = 0x80000;    // a paste gets its own record
constexpr std::uint32_t kQuireEmbedOwnMetrics = 0x100000;    // the style keeps its metrics
constexpr std::uint32_t kQuireEmbedNormalClasses = 0x400000; // default character classes
constexpr std::uint32_t kQuireEmbedActivates = 0x2000000;    // active and inactive messages
constexpr std::uint32_t kQuireEmbedTextLike = 0x4000000;
constexpr std::uint32_t kQuireEmbedLabelObject = 0x8000000;
constexpr std::uint32_t kQuireEmbedShareEqual = 0x10000000; // identical items share a record

// Style flags an item gives the style carrying it.
constexpr std::uint32_t kQuireStyleEmbed = 0x2004;
constexpr std::uint32_t kQuireStyleTextEmbed = 0x200A;
constexpr std::uint32_t kQuireStyleRangeProc = 0x800;
constexpr std::uint32_t kQuireStyleHasMetrics = 0x100000;
constexpr std::uint32_t kQuireStyleEmbedAttached = 0x200000; // set by reading

// Embed types the engine knows by their data.
enum : std::int32_t
{
    kQuireEmbedBox = 0,
    kQuireEmbedRoundBox = 1,
    kQuireEmbedInsetBox = 2,
    kQuireEmbedPointer = 4,
    kQuireEmbedBitmap = 5,
    kQuireEmbedLinePicture = 6,
    kQuireEmbedNumber = 7,
    kQuireEmbedPlatformPicture = 8,
    kQuireEmbedBoxRecord = 9,
    kQuireEmbedElementPicture = 10,
    kQuireEmbedText = 11,
    kQuireEmbedCallerData = 12,
    kQuireEmbedCountedText = 13,
    kQuireEmbedPlainBox = 14,
    kQuireEmbedPlatformData = 20,
    kQuireEmbedNone = 32,
    kQuireEmbedNumbers = 35,
    kQuireEmbedCountedData = 36,
    kQuireEmbedForeign = 1024,
};

// Messages to the embed procedure.
enum : std::int32_t
{
    kQuireEmbedMsgAttachedRead = 0,
    kQuireEmbedMsgDraw = 1,
    kQuireEmbedMsgMeasured = 2,
    kQuireEmbedMsgAttached = 3,
    kQuireEmbedMsgTextLength = 4,
    kQuireEmbedMsgHit = 5,
    kQuireEmbedMsgInactive = 6,
    kQuireEmbedMsgActive = 7,
    kQuireEmbedMsgMouseDown = 8,
    kQuireEmbedMsgMouseVerb1 = 9,
    kQuireEmbedMsgMouseOther = 10,
    kQuireEmbedMsgMouseModified = 11,
    kQuireEmbedMsgDispose = 12,
    kQuireEmbedMsgDuplicate = 13,
    kQuireEmbedMsgSave = 14,
    kQuireEmbedMsgRead = 15,
};

// A type-9 item's box record.
struct quire_embed_box
{
    quire_memory_ref data;
    quire_rect rect;
    std::int32_t numbers[3];
};

// One embedded item, alone in a memory ref.
struct quire_embed_record
{
    std::int16_t level;
    std::uint32_t type_word;
    std::int32_t width;
    std::int32_t measure_width; // not stored
    std::int32_t height;
    std::int32_t descent;
    std::int32_t stored_word;
    std::int32_t data_size;
    std::int32_t minimum_width;
    std::int32_t word_a;
    std::int16_t insets[4]; // top, bottom, left, right
    // A memory ref the record owns, a caller's pointer (types 4, 21-26, 28,
    // 29, 1024) or a number (type 7).
    std::intptr_t data;
    quire_memory_ref next; // chained behind this one
    quire_memory_ref second_data;
    std::uint8_t inline_data[kQuireEmbedInlineBytes];
    std::uint8_t frame[kQuireEmbedFrameBytes];
    quire_style_info* owner_style; // during a call of the embed procedure
    std::int32_t reference_value;
    std::int32_t word_b;
    std::int32_t style_reference;
    std::int32_t style_index;
    std::int32_t use_count;
    // Not stored: the number the record is written under, never 0 or -1.
    std::int32_t serial;
};

inline std::int32_t quire_embed_type(const quire_embed_record* record)
{
    return static_cast<std::int32_t>(record->type_word & kQuireEmbedTypeMask);
}

// Field 24 of a style: the longs after the embed procedure.
enum : int
{
    kQuireStyleEmbedReference = 0, // the caller's reference
    kQuireStyleEmbedValue = 1,     // the record's reference value
    kQuireStyleEmbedId = 2,
};
constexpr int kQuireEmbedCallerValue = 21; // styles[] entry holding the caller's value
