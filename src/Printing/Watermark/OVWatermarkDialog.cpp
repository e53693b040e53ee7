/*
 * Carries watermark text between the sheet and the document's main text; the document pointer
 * doubles as the sign that nothing has been applied yet.
 */
#include "OVWatermarkDialog.h"

#include "OVMultiPageText.h"
#include "OVQuireDocument.h"

OVWatermarkDialog::OVWatermarkDialog(OVQuireDocument* document) : mDocument(document) {}

OVWatermarkDialog::~OVWatermarkDialog() = default;

void OVWatermarkDialog::Run() {}

std::string OVWatermarkDialog::GetWatermark() const
{
    OVMultiPageText* text = mDocument ? mDocument->GetMultiPageText() : nullptr;
    // Missing main text reads the same as an empty watermark.
    return text ? text->GetWatermark() : std::string();
}

void OVWatermarkDialog::Apply(const std::string& text)
{
    if (!mDocument)
        return;
    if (OVMultiPageText* main = mDocument->GetMultiPageText())
        main->SetWatermark(text, true);
    mDocument->SetDirty(true);
    mDocument = nullptr;
}
