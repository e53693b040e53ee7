#pragma once

#include "QuireMemoryRef.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

struct quire_document;

// The numbers an image gives a document's embedded items. Live, an item
// carries a number from the document's item counter and its record a serial
// from the engine's; both move on whenever the session makes an item, also
// one it throws away again, so an image that stored them would change with
// every save of an unchanged document. An image numbers them itself instead:
// items and records from 1 in the order the style table holds them, and the
// counter it stores is the count of items. A reader needs no more: every item and every record
// keeps one number of its own throughout the image, and items made after the
// read are numbered past all of them.
//
// A save numbers the table once and looks every item and record up by map:
// a script writes one record per scene, so a walk of the table per record
// made the save grow with the cube of the script.
struct quire_written_numbers
{
    std::vector<std::int32_t> items;       // live item numbers, in written order
    std::vector<quire_memory_ref> records; // the styles' records, likewise
    std::unordered_map<std::int32_t, std::int32_t> item_numbers;
    std::unordered_map<quire_memory_ref, std::int32_t> record_numbers;
    // The index of the first style carrying each record.
    std::unordered_map<quire_memory_ref, std::int32_t> owners;
    // The records chained behind the styles' ones, numbered the first time
    // one is looked up: only then is a styles' record read as an embed
    // record.
    mutable std::unordered_map<quire_memory_ref, std::int32_t> chained_numbers;
    mutable bool chains_numbered = false;
};

// The numbering of a (locked) document's style table as it stands.
quire_written_numbers quire_number_written_items(const quire_document* document);
// The number written for the item with the live number; the live number
// itself for one no style of the table carries.
std::int32_t quire_written_item(const quire_written_numbers& numbers, std::int32_t live);
// The number written for the record: records the styles carry first, then
// the records chained behind them; the record's own serial for one the table
// does not reach, 0 for none. Only a record the table carries is looked up
// without reading it as an embed record.
std::int32_t quire_written_record(const quire_written_numbers& numbers, quire_memory_ref record);
// The index in the style table of the first style carrying the record; -1
// for one no style carries.
std::int32_t quire_written_record_owner(const quire_written_numbers& numbers,
                                        quire_memory_ref record);
// The item counter stored with the image.
std::int32_t quire_written_item_count(const quire_written_numbers& numbers);
// The style entries and chain links every numbering so far has walked, in
// this process: a save walks each once, so this grows with the script.
std::int64_t quire_written_numbering_steps();
