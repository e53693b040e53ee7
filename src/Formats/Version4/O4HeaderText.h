#pragma once

#include "O4PackObject.h"

#include <memory>

class OVQuireText;

// The header of a version-4 script: one byte run holding the header text
// as engine keyed data, read into the object's own text.
class O4HeaderText : public O4PackObject
{
public:
    O4HeaderText();
    ~O4HeaderText() override;

    void Pack(quire_unpack_walker* walker) override;
    void Unpack(quire_unpack_walker* walker) override;
    std::unique_ptr<O4PackObject> Clone() const override;

    OVQuireText& GetText() const { return *mText; }

private:
    std::unique_ptr<OVQuireText> mText;
};
