#pragma once

#include "OVDocumentHeader.h"

// The header of script documents.
class OVSPDocumentHeader : public OVDocumentHeader
{
public:
    explicit OVSPDocumentHeader(bool isTemplate);
    ~OVSPDocumentHeader() override;

    void SetDefaults() override;
};
