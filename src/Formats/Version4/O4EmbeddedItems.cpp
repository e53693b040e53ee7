/*
 * Finds the embedded items of a text by number and tells their kind. The null O4FindItem gives
 * past the last item may go straight to O4ItemKind, which answers 0 for it.
 */
#include "O4EmbeddedItems.h"

#include "O4EmbeddedRef.h"
#include "O4Packing.h"
#include "OVQuireText.h"
#include "QuireDocuments.h"
#include "QuireEmbedRecord.h"
#include "QuireEmbeds.h"
#include "QuireMemory.h"
#include "QuireSelectionRecord.h"

quire_memory_ref O4FindItem(const OVQuireText& text, std::int32_t n, std::int32_t& offset)
{
    quire_document_ref document = text.GetQuireRef();
    quire_memory_ref whole = quire_new_memory(quire_get_globals(document)->memory_globals,
                                              sizeof(quire_selection_record), 2, 0, true);
    auto* records = static_cast<quire_selection_record*>(quire_lock_memory(whole));
    // The search works on a selection, so two records bracket the whole text, from 0 to its
    // length.
    records[0].offset = 0;
    records[1].offset = text.GetTextLength();
    quire_unlock_memory(whole);
    quire_memory_ref item = quire_find_embed_in_selection(document, whole, n, &offset, nullptr);
    quire_dispose_memory(whole);
    return item;
}

std::int32_t O4ItemKind(quire_memory_ref item, quire_memory_ref* data)
{
    *data = nullptr;
    if (!item)
        return 0;
    const auto* record = static_cast<const quire_embed_record*>(quire_lock_memory(item));
    const bool ownsData = quire_embed_type(record) == kQuireEmbedCallerData && record->data != 0;
    // This is the item's own reference, not a copy, so the caller must not dispose of it.
    if (ownsData)
        *data = reinterpret_cast<quire_memory_ref>(record->data);
    quire_unlock_memory(item);
    if (!*data)
        return 0;
    // The base kind reads just the first number, so it fits records that go on with their own
    // fields.
    O4EmbeddedRef kind;
    UnpackObject(kind, *data);
    return kind.mKind;
}
