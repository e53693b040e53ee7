#pragma once

// A new script, as the program makes one, with the Scribefill lists
// installed as the program installs them; plain text imported into it
// through the import road, and the result listed paragraph by paragraph.

#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVSceneNumberMgr.h"
#include "OVScribefillMgr.h"
#include "OVTextPosition.h"
#include "PlainTextImport.h"
#include "ScriptXMLTestSupport.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

struct ImportedParagraph
{
    int mElement;
    std::string mText;
    std::string mSceneNumber;

    bool operator==(const ImportedParagraph& other) const
    {
        return mElement == other.mElement && mText == other.mText &&
               mSceneNumber == other.mSceneNumber;
    }
};

inline std::ostream& operator<<(std::ostream& out, const ImportedParagraph& paragraph)
{
    return out << "{" << paragraph.mElement << ", \"" << paragraph.mText << "\", \""
               << paragraph.mSceneNumber << "\"}";
}

// Every paragraph of a script text: element, text as written, scene number.
inline std::vector<ImportedParagraph> ImportedListing(OVSPText& text)
{
    std::vector<ImportedParagraph> paragraphs;
    const std::string all = text.GetText(OVDocumentRangeSpec(), false, false);
    const OVSceneNumberMgr& numbers = text.GetTextData().mSceneNumberMgr;
    for (std::size_t start = 0; start <= all.size();) {
        std::size_t end = all.find('\r', start);
        if (end == std::string::npos)
            end = all.size();
        const OVTextPosition at(static_cast<std::int32_t>(start));
        paragraphs.push_back({text.GetElementTypeAt(at), all.substr(start, end - start),
                              text.GetElementTypeAt(at) == OVElement::kSceneHeadingType
                                  ? numbers.GetNumberString(0, at)
                                  : std::string()});
        start = end + 1;
    }
    return paragraphs;
}

class PlainTextImportTest : public ScriptXMLTest
{
protected:
    PlainTextImportTest() { OVScribefillMgr::Install(); }
    ~PlainTextImportTest() override { OVScribefillMgr::Remove(); }

    // A new script with the bytes imported; mFinished tells whether the
    // road answered that the import ran to its end.
    std::unique_ptr<OVSPDocument> Imported(const std::string& bytes)
    {
        std::unique_ptr<OVSPDocument> document = NewScript();
        mFinished = ImportPlainTextIntoScript(*document, bytes, "Scene.txt");
        return document;
    }

    std::vector<ImportedParagraph> ListingOf(const std::string& bytes)
    {
        const std::unique_ptr<OVSPDocument> document = Imported(bytes);
        return ImportedListing(*document->GetSPText());
    }

    bool mFinished = false;
};
