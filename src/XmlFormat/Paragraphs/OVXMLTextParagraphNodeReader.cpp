/*
 * Fits the base paragraph reader to a text object: it keeps the borrowed text and makes a new
 * paragraph run, owned by the caller, on each request.
 */
#include "OVXMLTextParagraphNodeReader.h"

#include "OVTextParagraphRun.h"

OVXMLTextParagraphNodeReader::OVXMLTextParagraphNodeReader(OVXMLText* factory, OVXML* xml,
                                                           OVQuireText* text)
    : OVXMLParagraphNodeReader(factory, xml), mText(text)
{}

OVXMLTextParagraphNodeReader::~OVXMLTextParagraphNodeReader() = default;

std::unique_ptr<OVAbstractParagraphRun> OVXMLTextParagraphNodeReader::CreateParagraphRun() const
{
    return std::make_unique<OVTextParagraphRun>();
}
