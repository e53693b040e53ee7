#include "OVOrvaneTemplateFormat.h"

#include "OVAssert.h"
#include "OVDocument.h"
#include "OVPlatformDocument.h"
#include "OVStringResource.h"
#include "OVXMLFormat.h"

namespace {

constexpr int kTemplateFormatDescriptionID = 232;

// Sets the template flag for its scope and puts back what it was.
class StSaveAsTemplate
{
public:
    explicit StSaveAsTemplate(OVDocument& document)
        : mDocument(document), mWas(document.IsSaveAsTemplate())
    {
        mDocument.SetSaveAsTemplate(true);
    }
    ~StSaveAsTemplate() { mDocument.SetSaveAsTemplate(mWas); }

    StSaveAsTemplate(const StSaveAsTemplate&) = delete;
    StSaveAsTemplate& operator=(const StSaveAsTemplate&) = delete;

private:
    OVDocument& mDocument;
    bool mWas;
};

} // namespace

OVOrvaneTemplateFormat::~OVOrvaneTemplateFormat() = default;

std::string OVOrvaneTemplateFormat::GetExtension() const
{
    return "ovxt";
}

std::string OVOrvaneTemplateFormat::GetDescription() const
{
    return OVStringResource(kTemplateFormatDescriptionID).GetString();
}

void OVOrvaneTemplateFormat::Save(OVDocument* document, const OVFileSpec& file, bool copyOnly)
{
    OV_ASSERT(document != nullptr);
    {
        StSaveAsTemplate asTemplate(*document);
        // Straight to the XML format: the null-format check of a format
        // list would save nothing, silently, without the string tables.
        OVXMLFormat().Save(document, file, copyOnly);
    }
    if (OVPlatformDocument* platform = document->GetPlatformDocument())
        platform->NoteSavedFile(file);
}
