#pragma once

#include "OVGenericRect.h"

#include <memory>
#include <string>
#include <vector>

class OVGraphics;
class OVQuireDocument;
class StPageView;

// What the print preview window knows of its document: the page it shows,
// the pages' labels, where a sheet sits in its half of the view and the
// picture of one page. While it lives the document is laid out on pages and
// a script hides its note and omitted-scene markers; both come back when it
// goes, so the writer finds the text as it was.
class OVPrintPreview
{
public:
    // Lays the document out on pages and starts the script's preview state;
    // the current page is the one holding the selection's start.
    explicit OVPrintPreview(OVQuireDocument& document);
    // Ends the preview state and puts the text back in its earlier view.
    ~OVPrintPreview();
    OVPrintPreview(const OVPrintPreview&) = delete;
    OVPrintPreview& operator=(const OVPrintPreview&) = delete;

    OVQuireDocument& GetDocument() const { return mDocument; }
    int GetPageCount() const;
    int GetCurrentPage() const { return mCurrentPage; }
    // Kept within 0 and the page count, both included.
    void SetCurrentPage(int page);
    // The last page a slider can reach: the page count - 1, never below 0.
    int GetLastPage() const;

    // The page of the typed label, or -1 when the text has no such page
    // ("0", "99" on a short script, "2Z"): the caller beeps and changes
    // nothing.
    int FindPageByLabel(const std::string& label) const;

    // The sheet of a paper drawn in the rect: shrunk to fit with 10 points
    // to spare (never enlarged), centred on whole points.
    static OVGenericRect<int> FitSheet(const OVGenericRect<int>& rect,
                                       const OVGenericRect<int>& paper);
    // The three punched holes of a sheet of that height at 0, 0.
    static std::vector<OVGenericRect<int>> GetHoleRects(int paperHeight);
    // Draws the holes over a sheet at 0, 0: black with a dark grey outline,
    // then mid grey one point right and up.
    static void DrawHoles(OVGraphics& graphics, int paperHeight);

    // A bitmap of the page on the paper with the holes over it, for a page
    // from 0 to the page count (that one has only the holes); null for any
    // other index or when no bitmap can be made.
    std::unique_ptr<OVGraphics> MakePagePicture(int page, const OVGenericRect<int>& paper) const;

private:
    OVQuireDocument& mDocument;
    std::unique_ptr<StPageView> mPageView;
    int mCurrentPage = 0;
};
