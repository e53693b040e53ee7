#include "RevisionRunSearch.h"

#include "OVQuireParagraph.h"
#include "OVQuireParagraphIterator.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"

#include <algorithm>
#include <climits>

OVGenericRange<int> FindNextRevisedRun(const OVQuireText& text, std::int32_t offset,
                                       std::int32_t& revisionID)
{
    const std::int32_t length = text.GetTextLength();
    const std::int32_t from = std::max(offset, 0);
    if (from >= length)
        return {INT_MAX, 0};
    OVQuireParagraphIterator runs(text, OVRangeSpec(from, length), 0);
    while (quire_style_walker* record = runs.Next()) {
        const OVQuireParagraph run(record);
        const std::int32_t id = run.GetCustomStyle();
        // A run that ends at the offset lies wholly before it.
        if (id == 0 || run.GetEnd() <= from)
            continue;
        revisionID = id;
        return {std::max(run.GetStart(), from), run.GetEnd()};
    }
    return {INT_MAX, 0};
}
