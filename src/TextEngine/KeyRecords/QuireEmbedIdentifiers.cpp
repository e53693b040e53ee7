/*
 * Numbers embed records and keeps one list, in the globals, of styles read with an identifier but
 * not yet matched to a record. Styles are noted, found by identifier and struck off once matched;
 * the final drop clears the embed fields of those left. Sub-documents of a read share the list, so
 * entries carry their document. quire_read_document sets the list aside and restores it
 * afterwards, so a nested read sees only its own entries.
 */
#include "QuireEmbedIdentifiers.h"

#include "QuireDocument.h"
#include "QuireMemory.h"
#include "QuireStyleInfo.h"

namespace {

struct PendingIdentifier
{
    quire_document_ref document;
    std::int32_t style_index;
    std::int32_t identifier;
};

PendingIdentifier* Pending(quire_globals* globals)
{
    return quire_records_of<PendingIdentifier>(globals->pending_embed_ids);
}

std::int32_t PendingCount(quire_globals* globals)
{
    // The list is made on the first note, so null means that nothing waits.
    return globals->pending_embed_ids ? quire_get_memory_count(globals->pending_embed_ids) : 0;
}

quire_globals* GlobalsOf(quire_document_ref document)
{
    return StLockedDocument(document)->globals;
}

} // namespace

void quire_set_embed_identifier_proc(quire_globals* globals, quire_embed_identifier_proc proc)
{
    globals->embed_identifier = proc;
}

std::int32_t quire_new_embed_serial(quire_globals* globals)
{
    // Counting unsigned lets the serial wrap without signed overflow: after 0x7FFFFFFF comes the
    // most negative value, and after -2 both -1 and 0 are passed over to give 1.
    do
        globals->embed_serial =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(globals->embed_serial) + 1);
    while (globals->embed_serial == 0 || globals->embed_serial == -1);
    return globals->embed_serial;
}

std::int32_t quire_last_embed_serial(quire_globals* globals)
{
    return globals->embed_serial;
}

void quire_set_last_embed_serial(quire_globals* globals, std::int32_t serial)
{
    globals->embed_serial = serial;
}

std::int32_t quire_embed_identifier(quire_globals* globals, quire_memory_ref embed_ref)
{
    if (!embed_ref || !globals->embed_identifier)
        return 0;
    return globals->embed_identifier(embed_ref);
}

void quire_note_embed_identifier(quire_document_ref document, std::int32_t style_index,
                                 std::int32_t identifier)
{
    if (identifier == 0)
        return;
    quire_globals* globals = GlobalsOf(document);
    if (!globals->pending_embed_ids)
        globals->pending_embed_ids =
            quire_new_memory(globals->memory_globals, sizeof(PendingIdentifier), 0, 8, true);
    auto* entry =
        static_cast<PendingIdentifier*>(quire_append_records(globals->pending_embed_ids, 1, false));
    *entry = PendingIdentifier{document, style_index, identifier};
    // Balances the lock that the append leaves on the list.
    quire_unlock_memory(globals->pending_embed_ids);
}

std::int32_t quire_find_embed_identifier(quire_document_ref document, std::int32_t identifier,
                                         std::int32_t from)
{
    quire_globals* globals = GlobalsOf(document);
    std::int32_t best = -1;
    for (std::int32_t i = 0; i < PendingCount(globals); ++i) {
        const PendingIdentifier& p = Pending(globals)[i];
        // Entries stand in the order noted, so the whole list is searched for the lowest index.
        // With styles 7, 3 and 5 waiting and `from` 4, best goes to 7, passes over 3 and ends at
        // 5.
        if (p.document == document && p.identifier == identifier && p.style_index >= from &&
            (best < 0 || p.style_index < best))
            best = p.style_index;
    }
    return best;
}

void quire_embed_identifier_matched(quire_document_ref document, std::int32_t style_index)
{
    quire_globals* globals = GlobalsOf(document);
    // Runs backwards so that a deletion shifts only entries already looked at.
    for (std::int32_t i = PendingCount(globals) - 1; i >= 0; --i) {
        const PendingIdentifier& p = Pending(globals)[i];
        if (p.document == document && p.style_index == style_index)
            quire_delete_records(globals->pending_embed_ids, i, 1);
    }
}

void quire_forget_embed_identifiers(quire_document_ref document)
{
    quire_globals* globals = GlobalsOf(document);
    for (std::int32_t i = PendingCount(globals) - 1; i >= 0; --i)
        if (Pending(globals)[i].document == document)
            quire_delete_records(globals->pending_embed_ids, i, 1);
}

void quire_drop_pending_embed_identifiers(quire_globals* globals)
{
    for (std::int32_t i = 0; i < PendingCount(globals); ++i) {
        const PendingIdentifier p = Pending(globals)[i];
        StLockedDocument d(p.document);
        // The table may have shrunk since the style was noted; an index past its end is passed
        // over.
        if (p.style_index < quire_get_memory_count(d->style_table)) {
            quire_style_info& style =
                quire_records_of<quire_style_info>(d->style_table)[p.style_index];
            style.embed_ref = nullptr;
            style.embed_proc = 0;
        }
    }
    globals->pending_embed_ids = quire_dispose_memory_or_null(globals->pending_embed_ids);
}
