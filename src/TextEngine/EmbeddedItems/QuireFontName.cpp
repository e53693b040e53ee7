/*
 * Builds one font record and one mask on the stack and passes both to quire_set_font_info, once
 * for a null selection or once for each range of the list. A null name returns before the document
 * is touched, and a list without a complete pair applies nothing.
 */
#include "QuireFontName.h"

#include "QuireAttributes.h"
#include "QuireFontInfo.h"
#include "QuireMemory.h"
#include "QuireSelectionRecord.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr std::int32_t kLongestName = 63;

} // namespace

void quire_set_font_name(quire_document_ref document, const std::uint8_t* name,
                         quire_memory_ref selection, std::int16_t draw_mode)
{
    if (!name)
        return;
    quire_font_info font{};
    // The length byte can be as high as 255. A length of 200 is cut to 63 and stored as 63, so the
    // prefix and the copied characters agree.
    const std::int32_t length = std::min<std::int32_t>(name[0], kLongestName);
    font.name[0] = static_cast<std::uint8_t>(length);
    std::memcpy(font.name + 1, name + 1, static_cast<std::size_t>(length));
    quire_font_info mask{};
    std::memset(mask.name, 0xFF, sizeof mask.name);
    if (!selection) {
        quire_set_font_info(document, nullptr, &font, &mask, draw_mode);
        return;
    }
    // The ranges are copied out first: applying a font may move the list.
    std::vector<std::int32_t> ranges;
    {
        const auto* records = quire_records_of<quire_selection_record>(selection);
        const std::int32_t pairs = quire_get_memory_count(selection) / 2;
        for (std::int32_t p = 0; p < pairs; ++p) {
            // Two records make one range and may come in either order: 9 and 4 are stored as 4, 9.
            ranges.push_back(std::min(records[2 * p].offset, records[2 * p + 1].offset));
            ranges.push_back(std::max(records[2 * p].offset, records[2 * p + 1].offset));
        }
    }
    for (std::size_t i = 0; i + 1 < ranges.size(); i += 2)
        quire_set_font_info(document, ranges.data() + i, &font, &mask, draw_mode);
}
