/*
 * Gives an embedded object a text of its own, created empty by each constructor after the base
 * fields are read. The block's text is not read here.
 */
#include "OVEmbeddedTextRef.h"

#include "OVAssert.h"
#include "OVQuireText.h"

namespace {

std::shared_ptr<OVQuireText> NewText()
{
    return std::make_shared<OVQuireText>(nullptr, nullptr);
}

} // namespace

OVEmbeddedTextRef::OVEmbeddedTextRef(std::int32_t type, std::int32_t value1, std::int32_t value2)
    : OVEmbeddedRef(type, value1, value2), mText(NewText())
{}

OVEmbeddedTextRef::OVEmbeddedTextRef(const quire_embed_record* record)
    : OVEmbeddedRef(record), mText(NewText())
{}

OVEmbeddedTextRef::OVEmbeddedTextRef(quire_memory_ref handle)
    : OVEmbeddedRef(handle), mText(NewText())
{}

OVEmbeddedTextRef::~OVEmbeddedTextRef() = default;

OVQuireText* OVEmbeddedTextRef::GetQuireText() const
{
    OV_ASSERT(mText != nullptr);
    return mText.get();
}

void OVEmbeddedTextRef::SetText(const OVQuireText& source)
{
    OV_ASSERT(mText != nullptr);
    // Copies of this object share the text through the shared pointer, so new contents show in all
    // of them.
    mText->CopyFrom(source);
}
