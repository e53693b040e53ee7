#pragma once

#include "OVXMLPageLayoutNode.h"

class OVSPText;

// The page layout of a script: the text's layout, then the flag that lets
// pagination break dialogue and action at a sentence end and the
// "AutoCastList" child older files used for the automatic cast list. That
// child is always written as "Yes", "Yes", "Cast List"; reading it only
// keeps the named element in the script's legacy cast-list setting.
class OVXMLSPPageLayoutNode : public OVXMLPageLayoutNode
{
public:
    OVXMLSPPageLayoutNode(OVXML* xml, OVSPText* text);
    ~OVXMLSPPageLayoutNode() override;

    void Read() override;
    void Write() override;
    OVMultiPageText* GetText() const override;

private:
    void ReadAutoCastList();

    OVSPText* mText;
};
