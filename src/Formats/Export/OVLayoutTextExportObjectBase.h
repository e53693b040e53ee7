#pragma once

#include "OVExportObject.h"
#include "OVGenericRect.h"

#include <string>

// Writes the text display line by display line, each line indented with
// blanks to where it stands on the page (ten columns and ten lines to the
// inch), for a monospaced reader. Paged, it also writes a form feed and the
// page header at each new page, the scene numbers beside numbered
// paragraphs, and a script's MORE, CONT'D and CONTINUED lines where its
// pages have them.
class OVLayoutTextExportObjectBase : public OVExportObject
{
public:
    static constexpr int kHeaderColumn = 70;
    static constexpr int kSceneNumberGap = 5;

    OVLayoutTextExportObjectBase(OVTextInterface* text, OVOStream* stream, const std::string& name,
                                 bool paged);

    int GetWorkCount() override;
    virtual OVOStream* GetStream() = 0;

protected:
    bool DoStep(int& position) override;
    // The bytes of a line of the document's text in the file.
    virtual std::string Encode(const std::string& roman) const;

    bool mPageHeaders;
    bool mSceneNumbers;

private:
    void WritePageHeader(int page);
    // The page's marker lines over its first line and under its last.
    void WriteTopMarkers(int page);
    void WriteBottomMarkers(int page);
    // One line of a marker, placed between the element's indents as the
    // page places it.
    void WriteMarkerLine(const std::string& marker, int elementType, int alignment);
    // Writes the left number and its blanks; answers the blanks still to
    // write before the text.
    int WriteLeftNumber(int indent, int position);
    void WriteRightNumber(int column, int position);
    std::string NumberAt(int position) const;
    void WriteBlanks(int count);

    OVGenericRect<int> mWrapRect;
    int mLastPage = -1;
};
