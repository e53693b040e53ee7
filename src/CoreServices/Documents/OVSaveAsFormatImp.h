#pragma once

#include <string>

class OVDocument;
class OVFileSpec;

// One format a document can be written in from Save As or Export: the XML
// document and template, the older binary formats, the text exports and
// so on. A format that writes the document's own file honours the copy-only
// flag (the document keeps its file and title when it is set); the exports
// ignore it.
class OVSaveAsFormatImp
{
public:
    OVSaveAsFormatImp() = default;
    virtual ~OVSaveAsFormatImp();

    OVSaveAsFormatImp(const OVSaveAsFormatImp&) = delete;
    OVSaveAsFormatImp& operator=(const OVSaveAsFormatImp&) = delete;

    // Without the dot.
    virtual std::string GetExtension() const = 0;
    // The format's name in the save panel.
    virtual std::string GetDescription() const = 0;
    virtual void Save(OVDocument* document, const OVFileSpec& file, bool copyOnly) = 0;

    // Saves only a format that has both an extension and a description, so
    // that a format standing for "nothing found" never writes.
    void SaveIfDescribed(OVDocument* document, const OVFileSpec& file, bool copyOnly);
};
