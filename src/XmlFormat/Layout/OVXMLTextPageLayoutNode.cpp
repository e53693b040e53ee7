/*
 * Ties the shared page-layout handling to one borrowed body text.
 */
#include "OVXMLTextPageLayoutNode.h"

OVXMLTextPageLayoutNode::OVXMLTextPageLayoutNode(OVXML* xml, OVMultiPageText* text)
    : OVXMLPageLayoutNode(xml), mText(text)
{}

OVXMLTextPageLayoutNode::~OVXMLTextPageLayoutNode() = default;
