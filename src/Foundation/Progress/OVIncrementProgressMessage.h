#pragma once

#include "OVMessage.h"

#include <string>

namespace OVProgressMessages {

// "Increment Progress": the units done since the previous increment, and a
// new caption unless the text is empty.
class OVIncrementProgressMessage : public OVMessage
{
public:
    OVIncrementProgressMessage(int amount, std::string text);
    ~OVIncrementProgressMessage() override;

    std::string GetName() const override;

    const std::string& GetText() const { return mText; }
    int GetAmount() const { return mAmount; }

private:
    std::string mText;
    int mAmount;
};

} // namespace OVProgressMessages
