#include "OVOVRFormat.h"

#include "OVAssert.h"
#include "OVDocument.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVFileStream.h"
#include "OVODataStream.h"
#include "OVStringResource.h"
#include "StFileReplacement.h"

namespace {

constexpr int kOVRFormatDescriptionID = 233;

} // namespace

OVOVRFormat::~OVOVRFormat() = default;

std::string OVOVRFormat::GetExtension() const
{
    return "ovr";
}

std::string OVOVRFormat::GetDescription() const
{
    return OVStringResource(kOVRFormatDescriptionID).GetString();
}

void OVOVRFormat::Save(OVDocument* document, const OVFileSpec& file, bool /*copyOnly*/)
{
    OV_ASSERT(document != nullptr);
    WriteImage(*document, file);
}

void OVOVRFormat::WriteImage(OVDocument& document, const OVFileSpec& file)
{
    StFileReplacement replacement(file.GetPath());
    {
        OVFileStream fileStream(replacement.GetFile(), OVFileStream::kWriteMode);
        {
            OVODataStream stream(fileStream);
            document.Write(stream);
        }
        // The stream's destructor cannot report a failed write; this can.
        fileStream.Flush();
    }
    replacement.Commit();
}
