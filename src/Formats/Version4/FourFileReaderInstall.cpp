#include "FourFileReaderInstall.h"

#include "OVFourFileReader.h"
#include "OVSPDocumentHandoffs.h"

void InstallFourFileReader()
{
    // A reader for each call: it keeps nothing between them.
    OVSPDocumentHandoffs::InstallFourFileReader(
        [](OVIStream& stream) { return OVFourFileReader().CanRead(stream); },
        [](OVIStream& stream, OVSPDocument& document) {
            OVFourFileReader().Read(stream, document);
        });
}

void RemoveFourFileReader()
{
    OVSPDocumentHandoffs::InstallFourFileReader({}, {});
}
