#include "OVScriptPageRevisionIndexer.h"

#include "RevisionDisplay.h"

std::int32_t OVScriptPageRevisionIndexer::GetPageRevisionIndex(OVSPText& text, std::int32_t page)
{
    // The leading :: picks the free function; without it this method would call itself.
    return ::GetPageRevisionIndex(text, page);
}
