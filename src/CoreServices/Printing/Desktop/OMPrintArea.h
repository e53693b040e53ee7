#pragma once

#include "OVPrintAreaImp.h"

class LPrintSpec;

// The printed page's rects from print records: the defaults from the print
// factory's current record, others from a document's or a print
// job's record.
class OMPrintArea : public OVPrintAreaImp
{
public:
    OMPrintArea() = default;
    ~OMPrintArea() override;

    OVGenericRect<int> GetPaperRect() override;
    OVGenericRect<int> GetPrintableRect() override;
    // Empty for a document without print information.
    OVGenericRect<int> GetPageRectForDocument(OVPlatformDocument* document) override;
    // The margins of the job's page format, upright; 0 for a job of another
    // platform.
    int GetTopMargin(OVPrintContextImp& context) override;
    int GetBottomMargin(OVPrintContextImp& context) override;
    OVGenericRect<int> GetPaperRectForContext(OVPrintContextImp& context) override;
    OVGenericRect<int> GetPrintableRectForContext(OVPrintContextImp& context) override;
    OVGenericRect<int> GetPageRectForContext(OVPrintContextImp& context) override;
    void Recompute() override;

    // The record's paper at (0, 0), and its page in paper coordinates, each
    // truncated to whole points. A record without a session has one opened
    // for the question; when the printing system fails, the answer is US
    // Letter.
    static OVGenericRect<int> GetPaperRectOf(LPrintSpec& printInfo);
    static OVGenericRect<int> GetPageRectOf(LPrintSpec& printInfo);
};
