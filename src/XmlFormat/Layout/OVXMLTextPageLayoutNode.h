#pragma once

#include "OVXMLPageLayoutNode.h"

// The page layout of a rich-text document's body text.
class OVXMLTextPageLayoutNode : public OVXMLPageLayoutNode
{
public:
    OVXMLTextPageLayoutNode(OVXML* xml, OVMultiPageText* text);
    ~OVXMLTextPageLayoutNode() override;

    OVMultiPageText* GetText() const override { return mText; }

private:
    OVMultiPageText* mText;
};
