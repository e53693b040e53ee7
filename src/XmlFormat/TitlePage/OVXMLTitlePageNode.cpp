/*
 * Saves and loads a title page by handing the same cursor in turn to the header and footer node,
 * the section text and the text state node. Write and Read visit the parts in the same order.
 */
#include "OVXMLTitlePageNode.h"

#include "OVMultiPageText.h"
#include "OVXML.h"
#include "OVXMLHeaderAndFooterNode.h"
#include "OVXMLNewNode.h"
#include "OVXMLReadNode.h"
#include "OVXMLText.h"
#include "OVXMLTextStateNode.h"

#include <string>

namespace {

const std::string kTitlePage = "TitlePage";
const std::string kTitlePageContent = "Content";

} // namespace

OVXMLTitlePageNode::OVXMLTitlePageNode(OVXML* xml, OVMultiPageText* titlePage)
    : mXML(xml), mTitlePage(titlePage)
{}

void OVXMLTitlePageNode::Write()
{
    // Lives to the end of the method, so the three parts land inside this element and not beside
    // it.
    const OVXMLNewNode node(*mXML, kTitlePage);
    OVXMLHeaderAndFooterNode(mXML, &mTitlePage->GetHeaderMgr()).Write();
    OVXMLText(mXML, mTitlePage).WriteSection(kTitlePageContent);
    OVXMLTextStateNode(mXML, mTitlePage).Write();
}

void OVXMLTitlePageNode::Read()
{
    const OVXMLReadNode node(*mXML, kTitlePage);
    if (!node.Exists())
        return;
    OVXMLHeaderAndFooterNode(mXML, &mTitlePage->GetHeaderMgr()).Read();
    OVXMLText(mXML, mTitlePage).ReadSection(kTitlePageContent);
    OVXMLTextStateNode(mXML, mTitlePage).Read();
}
