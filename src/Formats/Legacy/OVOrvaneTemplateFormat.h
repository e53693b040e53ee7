#pragma once

#include "OVSaveAsFormatImp.h"

// The XML template: the document in the program's XML format with the root's
// "Template" set, so that opening it makes a new untitled document.
class OVOrvaneTemplateFormat : public OVSaveAsFormatImp
{
public:
    ~OVOrvaneTemplateFormat() override;

    // "ovxt".
    std::string GetExtension() const override;
    // String resource 232.
    std::string GetDescription() const override;
    // Saves through the XML format with the document's template flag set for
    // this write only: the document's own later saves stay documents, also
    // when this one throws (the exception passes on, the target as it was).
    // The platform document hears of the file whatever the copy flag.
    void Save(OVDocument* document, const OVFileSpec& file, bool copyOnly) override;
};
