#pragma once

#include "OVDocumentCommand.h"

// Watermark... (1313): the Watermark sheet on the document, made by the
// watermark dialog factory.
class OVWatermarkCommand : public OVDocumentCommand
{
public:
    static constexpr int kCommandId = 1313;

    explicit OVWatermarkCommand(OVQuireDocument* document);
    ~OVWatermarkCommand() override;

    // Reports "Watermark" and runs the sheet; false without a factory.
    bool Execute() override;
};
