#pragma once

#include "QuireMemoryRef.h"

#include <cstdint>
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
struct quire_written_numbers
{
    std::vector<std::int32_t> items;       // live item numbers, in written order
    std::vector<quire_memory_ref> records; // the styles' records, likewise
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
// The item counter stored with the image.
std::int32_t quire_written_item_count(const quire_written_numbers& numbers);
