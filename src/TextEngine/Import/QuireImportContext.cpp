/*
 * Gives an importer its starting state, two fresh memory refs and copies of the globals' default
 * records, and disposes the refs afterwards.
 */
#include "QuireImportContext.h"

#include "QuireMemory.h"

namespace {

constexpr std::int32_t kTextBufferSize = 4096;
constexpr std::uint16_t kListRecordSize = 8;

} // namespace

void quire_new_import_context(quire_globals* globals, quire_import_context* context)
{
    *context = quire_import_context{};
    context->text = quire_new_memory(globals->memory_globals, 1, kTextBufferSize, 0, true);
    context->list = quire_new_memory(globals->memory_globals, kListRecordSize, 0, 0, true);
    context->style = globals->default_style;
    context->par = globals->default_par;
    context->font = globals->default_font;
}

void quire_dispose_import_context(quire_import_context* context)
{
    context->text = quire_dispose_memory_or_null(context->text);
    context->list = quire_dispose_memory_or_null(context->list);
}
