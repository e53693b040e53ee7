#pragma once

#include "O4FontPackObject.h"
#include "O4PackObject.h"
#include "OVGenericRect.h"

#include <string>

// One block of a version-4 title page: its font, text and frame.
class O4TitlePageObject : public O4PackObject
{
public:
    O4TitlePageObject();
    ~O4TitlePageObject() override;

    void Pack(quire_unpack_walker* walker) override;
    void Unpack(quire_unpack_walker* walker) override;
    std::unique_ptr<O4PackObject> Clone() const override;

    O4FontPackObject mFont;
    std::string mText;
    OVGenericRect<int> mFrame;
};
