#pragma once

#include "OVMessage.h"

#include <string>

// "Watermark Changed": a paged text's watermark was set with notice; the
// script document listens for it.
class OVWatermarkChangedMessage : public OVMessage
{
public:
    static constexpr const char* kName = "Watermark Changed";

    explicit OVWatermarkChangedMessage(std::string watermark);
    ~OVWatermarkChangedMessage() override;

    std::string GetName() const override;

    std::string GetWatermarkText() const { return mWatermark; }

private:
    std::string mWatermark;
};
