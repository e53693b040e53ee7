#pragma once

#include "OVExportObject.h"

class OVDocument;

// Writes the whole document in the versions 5 to 7 binary format, as its own
// Write gives it, in one step, a script's blocks of speeches side by side as
// blocks. A template is byte for byte a document of that format: only its
// extension and file type differ.
class OVOrvane5_7TemplateExportObject : public OVExportObject
{
public:
    // The stream is a data stream, taken; the document is not owned.
    OVOrvane5_7TemplateExportObject(OVDocument* document, OVOStream* stream,
                                    const std::string& name);

    // The characters of the document's text (a script's dual dialogues
    // expanded), 0 without one.
    int GetWorkCount() override;

protected:
    // The document writes itself; errors of the stream pass out.
    bool DoStep(int& position) override;

private:
    OVDocument* mDocument;
};
