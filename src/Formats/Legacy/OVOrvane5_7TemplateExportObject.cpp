#include "OVOrvane5_7TemplateExportObject.h"

#include "OVAssert.h"
#include "OVDocument.h"
#include "OVMultiPageText.h"
#include "OVSPText.h"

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

namespace {

// A script's blocks of speeches side by side are blocks in the image, as in
// the document's own saves: the reader makes blocks again only at offsets
// that hold in the text as written, and a scene summary the write puts in
// before a block would move an expanded block's offset. Expanded again
// afterwards for the rest of the export, also when the write throws.
class StBlocksWhileWriting
{
public:
    explicit StBlocksWhileWriting(OVSPText* script) : mScript(script)
    {
        if (mScript)
            mScript->CollapseAllDualDialogues();
    }
    ~StBlocksWhileWriting()
    {
        if (mScript)
            mScript->ExpandAllDualDialogues();
    }

    StBlocksWhileWriting(const StBlocksWhileWriting&) = delete;
    StBlocksWhileWriting& operator=(const StBlocksWhileWriting&) = delete;

private:
    OVSPText* mScript;
};

} // namespace

bool OVOrvane5_7TemplateExportObject::DoStep(int& position)
{
    OV_ASSERT(mDocument != nullptr && GetOutput() != nullptr);
    {
        StBlocksWhileWriting blocks(GetScriptText());
        mDocument->Write(*GetOutput());
    }
    position = GetWorkCount();
    return false;
}
