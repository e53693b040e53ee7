/*
 * Moves the header and footer texts, their visibility flags and the first page number between the
 * header manager and one element. Writing goes through copies the manager makes of its texts;
 * reading fills such copies, which then replace the manager's texts. Read empties both texts
 * before it looks for the element, so a document without one ends with an empty header and footer
 * but keeps the manager's flags and page number.
 */
#include "OVXMLHeaderAndFooterNode.h"

#include "OVDocumentRangeSpec.h"
#include "OVHeaderMgr.h"
#include "OVNumberText.h"
#include "OVQuireText.h"
#include "OVXML.h"
#include "OVXMLNewNode.h"
#include "OVXMLReadNode.h"
#include "OVXMLText.h"
#include "XMLValueCodecs.h"

#include <climits>
#include <memory>

namespace {

const std::string kHeaderAndFooter = "HeaderAndFooter";
const std::string kHeaderVisible = "HeaderVisible";
const std::string kHeaderFirstPage = "HeaderFirstPage";
const std::string kFooterVisible = "FooterVisible";
const std::string kFooterFirstPage = "FooterFirstPage";
const std::string kStartingPage = "StartingPage";
const std::string kHeader = "Header";
const std::string kFooter = "Footer";

// A flag the file spells exactly "Yes" or "No"; anything else leaves the
// manager's value alone.
template <typename Setter>
void ReadHeaderFooterFlag(const OVXML& xml, const std::string& name, Setter set)
{
    const std::string value = xml.GetAttribute(name);
    if (IsBoolString(value))
        set(StringToBool(value, false));
}

} // namespace

OVXMLHeaderAndFooterNode::OVXMLHeaderAndFooterNode(OVXML* xml, OVHeaderMgr* headers)
    : mXML(xml), mHeaders(headers)
{}

void OVXMLHeaderAndFooterNode::Write()
{
    // The node must live to the end of the method: the attributes and both sections are written at
    // the cursor, which stands on its element meanwhile.
    OVXMLNewNode node(*mXML, kHeaderAndFooter);
    WriteAttributes();
    WriteHeader();
    WriteFooter();
}

void OVXMLHeaderAndFooterNode::Read()
{
    // ReadSection appends to a copy of the manager's text, so without this the old header would
    // stay in front of the one read.
    Clear();
    OVXMLReadNode node(*mXML, kHeaderAndFooter);
    if (!node.Exists())
        return;
    ReadAttributes();
    ReadHeader();
    ReadFooter();
}

void OVXMLHeaderAndFooterNode::WriteAttributes()
{
    mXML->SetAttribute(kHeaderVisible, BoolToString(mHeaders->DrawsHeader()));
    mXML->SetAttribute(kHeaderFirstPage, BoolToString(mHeaders->DrawsHeaderOnFirstPage()));
    mXML->SetAttribute(kFooterVisible, BoolToString(mHeaders->DrawsFooter()));
    mXML->SetAttribute(kFooterFirstPage, BoolToString(mHeaders->DrawsFooterOnFirstPage()));
    // The file counts pages from 1, the manager from 0.
    const int offset = mHeaders->GetFirstPageNumber();
    // Offset 0 is written as 1 and offset 4 as 5; INT_MAX is written unchanged because adding 1
    // would overflow.
    mXML->SetIntAttribute(kStartingPage, offset == INT_MAX ? INT_MAX : offset + 1);
}

void OVXMLHeaderAndFooterNode::WriteHeader()
{
    const OVQuireText& header = mHeaders->GetHeader();
    WriteText(*mHeaders->CreateHeaderText(header.GetWrapRect()), kHeader);
}

void OVXMLHeaderAndFooterNode::WriteFooter()
{
    const OVQuireText& footer = mHeaders->GetFooter();
    WriteText(*mHeaders->CreateFooterText(footer.GetWrapRect()), kFooter);
}

void OVXMLHeaderAndFooterNode::WriteText(OVQuireText& copy, const std::string& name)
{
    // The section's element is named "Header" or "Footer", and by that name CreateWriter picks the
    // writer that knows header fields.
    OVXMLText(mXML, &copy).WriteSection(name);
}

void OVXMLHeaderAndFooterNode::ReadAttributes()
{
    OVHeaderMgr& headers = *mHeaders;
    ReadHeaderFooterFlag(*mXML, kHeaderVisible, [&](bool value) { headers.SetDrawHeader(value); });
    ReadHeaderFooterFlag(*mXML, kHeaderFirstPage,
                         [&](bool value) { headers.SetDrawHeaderOnFirstPage(value); });
    ReadHeaderFooterFlag(*mXML, kFooterVisible, [&](bool value) { headers.SetDrawFooter(value); });
    ReadHeaderFooterFlag(*mXML, kFooterFirstPage,
                         [&](bool value) { headers.SetDrawFooterOnFirstPage(value); });
    // Missing, unreadable and negative all start at page 1; "0" starts the
    // count at 0.
    const int starting = StringToInt(mXML->GetAttribute(kStartingPage));
    // "5" gives offset 4, "1" gives 0 and "0" gives -1. This undoes WriteAttributes for offsets
    // from -1 up to INT_MAX - 1; INT_MAX itself comes back one lower.
    headers.SetFirstPageNumber(starting < 0 ? 0 : starting - 1);
}

void OVXMLHeaderAndFooterNode::ReadHeader()
{
    OVQuireText& header = mHeaders->GetHeader();
    // The copy is a temporary that lives until ReadText returns, long enough to be filled and
    // copied back.
    ReadText(*mHeaders->CreateHeaderText(header.GetWrapRect()), header, kHeader);
    // The text was just replaced, so a height kept for the old one no longer fits.
    mHeaders->ForgetHeaderHeight();
}

void OVXMLHeaderAndFooterNode::ReadFooter()
{
    OVQuireText& footer = mHeaders->GetFooter();
    ReadText(*mHeaders->CreateFooterText(footer.GetWrapRect()), footer, kFooter);
    mHeaders->ForgetFooterHeight();
}

void OVXMLHeaderAndFooterNode::ReadText(OVQuireText& copy, OVQuireText& target,
                                        const std::string& name)
{
    OVXMLText(mXML, &copy).ReadSection(name);
    // This runs even when the section is missing: the target then receives the copy as it was
    // made, empty since Clear.
    target.CopyFrom(copy);
}

void OVXMLHeaderAndFooterNode::Clear()
{
    // Emptied copies keep the texts' formats for the paragraphs read next.
    OVQuireText& header = mHeaders->GetHeader();
    const std::unique_ptr<OVQuireText> emptyHeader =
        mHeaders->CreateHeaderText(header.GetWrapRect());
    emptyHeader->DeleteText(OVDocumentRangeSpec());
    header.CopyFrom(*emptyHeader);
    mHeaders->ForgetHeaderHeight();

    OVQuireText& footer = mHeaders->GetFooter();
    const std::unique_ptr<OVQuireText> emptyFooter =
        mHeaders->CreateFooterText(footer.GetWrapRect());
    emptyFooter->DeleteText(OVDocumentRangeSpec());
    footer.CopyFrom(*emptyFooter);
    mHeaders->ForgetFooterHeight();
}
