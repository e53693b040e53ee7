#include "OVOrvaneSecureDocumentFormat.h"

#include "OVAssert.h"
#include "OVDocument.h"
#include "OVOVRFormat.h"
#include "OVStringResource.h"

namespace {

constexpr int kSecureFormatDescriptionID = 228;

// Marks the document secure for its scope. It ends not secure whatever it
// was before: the secure copy is the file, never the open document.
class StSecureWhileWriting
{
public:
    explicit StSecureWhileWriting(OVDocument& document) : mDocument(document)
    {
        mDocument.SetSecure(true);
    }
    ~StSecureWhileWriting() { mDocument.SetSecure(false); }

    StSecureWhileWriting(const StSecureWhileWriting&) = delete;
    StSecureWhileWriting& operator=(const StSecureWhileWriting&) = delete;

private:
    OVDocument& mDocument;
};

} // namespace

OVOrvaneSecureDocumentFormat::~OVOrvaneSecureDocumentFormat() = default;

std::string OVOrvaneSecureDocumentFormat::GetExtension() const
{
    return "ovs";
}

std::string OVOrvaneSecureDocumentFormat::GetDescription() const
{
    return OVStringResource(kSecureFormatDescriptionID).GetString();
}

void OVOrvaneSecureDocumentFormat::Save(OVDocument* document, const OVFileSpec& file,
                                        bool /*copyOnly*/)
{
    OV_ASSERT(document != nullptr);
    StSecureWhileWriting secure(*document);
    OVOVRFormat::WriteImage(*document, file);
}
