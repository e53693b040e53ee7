#pragma once

#include "OVMessage.h"
#include "OVProgressRange.h"

#include <string>

namespace OVProgressMessages {

// "Start Progress": the caption and the range of the work to come.
class OVStartProgressMessage : public OVMessage
{
public:
    OVStartProgressMessage(std::string text, const OVProgressRange& range);
    ~OVStartProgressMessage() override;

    std::string GetName() const override;

    const std::string& GetText() const { return mText; }
    const OVProgressRange& GetRange() const { return mRange; }

private:
    std::string mText;
    OVProgressRange mRange;
};

} // namespace OVProgressMessages
