#pragma once

#include "O4PackObject.h"

#include <cstdint>
#include <string>

// A macro: eight texts (name, text, element, transition element, the
// element its alias is active in, shortcut code, alias text, one kept
// unused) and the alias flags.
class O4MacroName : public O4PackObject
{
public:
    O4MacroName();
    ~O4MacroName() override;

    void Pack(quire_unpack_walker* walker) override;
    void Unpack(quire_unpack_walker* walker) override;
    std::unique_ptr<O4PackObject> Clone() const override;

    std::string mText;
    std::string mElement;
    std::string mTransition;
    std::string mActivateIn;
    std::string mShortcut;
    std::string mAliasText;
    std::string mKept;
    std::int32_t mAliasFlags = 0;
};
