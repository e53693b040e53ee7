/*
 * Carries a watermark's new text, moved in at construction, under one fixed message name.
 */
#include "OVWatermarkChangedMessage.h"

#include <utility>

OVWatermarkChangedMessage::OVWatermarkChangedMessage(std::string watermark)
    : mWatermark(std::move(watermark))
{}

OVWatermarkChangedMessage::~OVWatermarkChangedMessage() = default;

std::string OVWatermarkChangedMessage::GetName() const
{
    return kName;
}
