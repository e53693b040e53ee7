#pragma once

#include "OVDocumentHeader.h"

// The header of rich-text documents.
class OVRTDocumentHeader : public OVDocumentHeader
{
public:
    explicit OVRTDocumentHeader(bool isTemplate);
    ~OVRTDocumentHeader() override;

    void SetDefaults() override;
};
