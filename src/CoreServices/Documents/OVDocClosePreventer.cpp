/*
 * Keeps one process-wide multiset of documents, to which each preventer adds an entry for its
 * lifetime; a document may close when it has none.
 */
#include "OVDocClosePreventer.h"

#include <functional>
#include <set>

namespace {

using PreventedDocuments = std::multiset<const OVDocument*, std::less<>>;

PreventedDocuments& Prevented()
{
    static PreventedDocuments sPrevented;
    return sPrevented;
}

} // namespace

OVDocClosePreventer::OVDocClosePreventer(OVDocument* document) : mDocument(document)
{
    Prevented().insert(document);
}

OVDocClosePreventer::~OVDocClosePreventer()
{
    PreventedDocuments& prevented = Prevented();
    // Erasing by iterator drops one entry; erasing by value would also drop those of other
    // preventers for the document.
    const auto entry = prevented.find(mDocument);
    if (entry != prevented.end())
        prevented.erase(entry);
}

bool IsDocumentCloseAllowed(const OVDocument* document)
{
    return Prevented().count(document) == 0;
}
