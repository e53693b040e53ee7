#include "OVEmbeddedHeaderMsgHandler.h"

#include "HeaderFields.h"
#include "OVEmbeddedHeaderObject.h"
#include "OVGraphics.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "QuireEmbedRecord.h"
#include "QuireMemory.h"
#include "QuireRecordAccess.h"
#include "QuireSelectionRecord.h"

#include <memory>

namespace {

// An eighth of an inch of room around the label.
constexpr int kLabelMargin = 9;
// Style flags every embedded item's style run carries.
constexpr std::uint32_t kItemStyleFlags = 0x4 | 0x2000;

// The first offset of the item whose run holds the offset, or of the run
// before it, where a click on an item's right half leaves the offset; -1
// when neither is an item.
std::int32_t ItemStart(OVQuireText& text, std::int32_t offset)
{
    for (const std::int32_t at : {offset, offset - 1}) {
        if (at < 0 || at >= text.GetTextLength())
            continue;
        std::int32_t range[2] = {0, 0};
        const std::uint32_t flags = quire_get_style_flags_at(text.GetQuireRef(), at, range);
        if ((flags & kItemStyleFlags) == kItemStyleFlags)
            return range[0];
    }
    return -1;
}

} // namespace

OVEmbeddedHeaderMsgHandler::~OVEmbeddedHeaderMsgHandler() = default;

bool OVEmbeddedHeaderMsgHandler::HandlesType(int type)
{
    return type == OVEmbeddedRef::kHeaderField;
}

void OVEmbeddedHeaderMsgHandler::Draw(int, const int&, OVQuireText*, quire_embed_record* record,
                                      OVGraphics& graphics, const OVGenericRect<int>& rect)
{
    OVEmbeddedHeaderObject field(record);
    field.Draw(graphics, rect);
}

void OVEmbeddedHeaderMsgHandler::OnMouse(int, OVQuireText* text, quire_embed_record*, void* info,
                                         bool)
{
    if (!text || !info)
        return;
    const auto* hit = static_cast<const quire_selection_record*>(info);
    const std::int32_t start = ItemStart(*text, hit->offset);
    if (start >= 0)
        text->Select(OVRangeSpec(start, start + 2), true);
}

OVGenericDimension<int> OVEmbeddedHeaderMsgHandler::Measure(int, OVQuireText* text,
                                                            quire_embed_record* record, void*)
{
    OVEmbeddedHeaderObject field(record);
    OVGraphics graphics = text ? text->GetGraphics() : OVGraphics();
    int width = graphics.MeasureText(field.GetText(), GetHeaderFieldFont()).mWidth;
    // A graphics without a surface measures nothing; a label must not
    // collapse to its margin for that.
    if (width == 0 && !field.GetText().empty()) {
        if (std::unique_ptr<OVGraphics> offscreen = OVGraphics::CreateOffscreen())
            width = offscreen->MeasureText(field.GetText(), GetHeaderFieldFont()).mWidth;
    }
    return {width + kLabelMargin, record ? record->height : 0};
}

int OVEmbeddedHeaderMsgHandler::GetDescent(OVQuireText*, quire_embed_record* record, void*)
{
    return record ? record->descent : 0;
}

// The engine frees whatever data a record still holds after this, so the
// block is let go of as well as freed.
void OVEmbeddedHeaderMsgHandler::Dispose(int, OVQuireText*, quire_embed_record* record)
{
    if (!record || !record->data)
        return;
    quire_dispose_memory(reinterpret_cast<quire_memory_ref>(record->data));
    record->data = 0;
    record->data_size = 0;
}
