/*
 * Keeps a paged text's watermark in a single attribute. Read clears the old watermark before it
 * looks for the element, so a missing element needs no branch of its own.
 */
#include "OVWatermarkingXML.h"

#include "OVMultiPageText.h"
#include "OVXMLNewNode.h"
#include "OVXMLReadNode.h"

#include <string>

namespace {

const std::string kWatermarking = "Watermarking";
const std::string kWatermarkText = "Text";

} // namespace

OVWatermarkingXML::OVWatermarkingXML(OVXML* xml, OVMultiPageText* text) : mXML(xml), mText(text) {}

void OVWatermarkingXML::Write()
{
    OVXMLNewNode node(*mXML, kWatermarking);
    node.SetAttribute(kWatermarkText, mText->GetWatermark());
}

void OVWatermarkingXML::Read()
{
    mText->SetWatermark(std::string(), true);
    const OVXMLReadNode node(*mXML, kWatermarking);
    if (node.Exists())
        mText->SetWatermark(node.GetAttribute(kWatermarkText), true);
}
