#pragma once

#include "OVCommandImp.h"

class OVQuireText;
class OVTextInterface;

// A menu command on one text object: a font, a size, a space-before count,
// a colour or a zoom step chosen from a menu. Creators build these only
// for panes whose text is an OVQuireText; any other text leaves it null,
// and a command without a text handles nothing.
class OVQuireCommand : public OVCommandImp
{
public:
    explicit OVQuireCommand(OVTextInterface* text);
    ~OVQuireCommand() override;

protected:
    OVQuireText* GetText() const { return mText; }

private:
    OVQuireText* mText;
};
