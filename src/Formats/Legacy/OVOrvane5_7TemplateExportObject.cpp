#include "OVOrvane5_7TemplateExportObject.h"

#include "OVAssert.h"
#include "OVDocument.h"
#include "OVMultiPageText.h"

OVOrvane5_7TemplateExportObject::OVOrvane5_7TemplateExportObject(OVDocument* document,
                                                                 OVOStream* stream,
                                                                 const std::string& name)
    : OVExportObject(document ? document->GetTextInterface() : nullptr, stream, name),
      mDocument(document)
{}

int OVOrvane5_7TemplateExportObject::GetWorkCount()
{
    return GetText() ? GetText()->GetTextLength() : 0;
}

bool OVOrvane5_7TemplateExportObject::DoStep(int& position)
{
    OV_ASSERT(mDocument != nullptr && GetOutput() != nullptr);
    mDocument->Write(*GetOutput());
    position = GetWorkCount();
    return false;
}
