/*
 * Pairs a name, kept by the OVNameObject base, with a paragraph start.
 */
#include "OVParDataObject.h"

OVParDataObject::OVParDataObject(const std::string& name, std::int32_t paragraphStart)
    : OVNameObject(name), mParagraphStart(paragraphStart)
{}

OVParDataObject::~OVParDataObject() = default;
