#include "OVImportOvrFormatPrompt.h"

#include "OVString.h"
#include "OVXMLStringKey.h"

namespace {

std::string PromptText(const char* key)
{
    return OVString(OVXMLStringKey(key)).mString;
}

} // namespace

OVImportOvrFormatPrompt::~OVImportOvrFormatPrompt() = default;

void OVImportOvrFormatPrompt::Run() {}

bool OVImportOvrFormatPrompt::IsSuppressed() const
{
    return true;
}

std::string OVImportOvrFormatPrompt::GetMessage() const
{
    const std::string quote = "\"";
    return PromptText("kOvrImportDocument") + quote + mDocumentName + quote +
           PromptText("kOvrImportOlderFormat") + "\r\r" + PromptText("kOvrImportCompatible") +
           quote + PromptText("kOvrImportSaveAs") + quote + PromptText("kOvrImportSelect") + quote +
           PromptText("kOvrImportFormatName") + quote;
}
