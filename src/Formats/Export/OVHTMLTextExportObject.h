#pragma once

#include "OVLayoutTextExportObjectBase.h"

// One HTML page holding the script's layout text in a preformatted block,
// with scene numbers and without the script's page headers, framed by a
// page header and footer that name the program and link the page's top and
// bottom.
class OVHTMLTextExportObject : public OVLayoutTextExportObjectBase
{
public:
    OVHTMLTextExportObject(OVTextInterface* text, OVOStream* stream, const std::string& name);

    OVOStream* GetStream() override { return GetOutput(); }

protected:
    bool DoStep(int& position) override;
    // "<", ">" and "&" become entities, so that no text of the script can
    // break the page.
    std::string Encode(const std::string& roman) const override;

private:
    void WritePageHeader();
    void WritePageFooter();
    void WriteProgramLink();
    void WriteNavigation(bool top);
};
