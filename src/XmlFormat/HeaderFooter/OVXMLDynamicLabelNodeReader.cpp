/*
 * Turns a label element into a header field at the end of the text. ReadAttributes must run before
 * Apply, as Read has it, because the stored label decides the field's kind.
 */
#include "OVXMLDynamicLabelNodeReader.h"

#include "HeaderFields.h"
#include "OVEmbeddedHeaderObject.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVTextPosition.h"
#include "OVXML.h"
#include "XMLHeaderFieldNames.h"

#include <cstdint>

OVXMLDynamicLabelNodeReader::OVXMLDynamicLabelNodeReader(OVXMLText* factory, OVXML* xml,
                                                         OVQuireText* text)
    : OVNullXMLNodeReader(factory, xml), mText(text)
{}

OVXMLDynamicLabelNodeReader::~OVXMLDynamicLabelNodeReader() = default;

void OVXMLDynamicLabelNodeReader::ReadAttributes()
{
    mLabel = GetXML().GetAttribute(kDynamicLabelType);
    // This label stands for the collated revisions field and is swapped for that kind's own label,
    // so that the search in Apply finds it.
    if (mLabel == kLastRevisedLabel)
        mLabel = GetHeaderFieldLabel(kHeaderFieldCollatedRevisions);
}

void OVXMLDynamicLabelNodeReader::Apply()
{
    // Kinds count from 1, which leaves 0 to mean that no label matched.
    std::int32_t kind = 0;
    for (std::int32_t k = 1; k <= kHeaderFieldKindCount; ++k)
        if (GetHeaderFieldLabel(k) == mLabel)
            kind = k;
    if (kind == 0)
        return;

    OVQuireText& text = *mText;
    const std::int32_t end = text.GetTextLength();
    // Inserting replaces a selection; text read so far must not go with it.
    const OVGenericRange<int> selection = text.GetSelection();
    if (selection.mEnd > selection.mStart)
        text.SetSelectionRange(OVRangeSpec(end, end), false);
    OVEmbeddedHeaderObject field(mLabel, kind);
    text.InsertEmbeddedRef(field, OVTextPosition(end), false);
}
