#pragma once

#include "OVColor.h"
#include "OVGenericPoint.h"
#include "OVGenericRect.h"
#include "OVMultiPageData.h"
#include "OVPageReserves.h"
#include "OVPaperType.h"
#include "OVQuireText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OVHeaderDisplayObject;

// The text of a paged document: laid out on pages of a named paper, with
// top and bottom margins, a header and a footer, page labels that can be
// renumbered, a watermark and three view modes (page view: framed sheets;
// normal view: pages separated by a line; continuous: no pages).
class OVMultiPageText : public OVQuireText, public OVPageReserves
{
public:
    // The label of a page from its number (counted from 1), and back.
    using LabelFormatter = std::string (*)(int* pageNumber);
    using LabelParser = int (*)(const std::string& label);

    // Laid out on pages, in page view, with the engine hooks of paged texts.
    // With no paper given, the paper that matches the print settings.
    OVMultiPageText(OVUndoMgr* undoManager, OVTextListener* listener, const OVPaperType* paper);
    ~OVMultiPageText() override;

    // "US Letter" and "A4", in that order.
    static std::vector<OVPaperType> GetPaperList();
    // "US Letter": what any failed lookup gives.
    static OVPaperType GetDefaultPaper();
    // Rows of page frames drawn since the program started, summed over the
    // bands and outlines drawn: a measure of the frame drawing's work.
    static std::int64_t FrameRowsDrawn();
    // The first listed paper within 7 points of the print settings' paper
    // each way, else the default paper.
    static OVPaperType GetPrintSettingsPaper();

    const OVPaperType& GetPaper() const { return mPaper; }
    std::string GetPaperName() const { return mPaper.type; }
    float GetPaperWidth() const { return static_cast<float>(mPaper.dimensions.mWidth); }
    float GetPaperHeight() const { return static_cast<float>(mPaper.dimensions.mHeight); }
    // Each takes the listed paper that matches exactly (the last one when
    // several do), else the print-settings paper, and lays the pages out on
    // it.
    void SetPaperName(const std::string& name);
    void SetPaperSize(double width, double height);
    // The page origin with the paper's size, in points.
    OVGenericRect<int> GetPageBounds() const;
    // Laid out on pages: page view or normal view.
    bool IsPageView() const;
    // Switches the engine's page layout on or off.
    void SetPaginated(bool on);
    // The top of every page's body may move with it: a changed margin lays
    // the pages out again.
    void SetHeaderMargin(std::int32_t points);
    void SetPageLabelCallbacks(LabelFormatter formatter, LabelParser parser);

    OVMultiPageData& GetPageData() { return mPageData; }
    const OVMultiPageData& GetPageData() const { return mPageData; }
    OVHeaderMgr& GetHeaderMgr() { return mPageData.mHeaderMgr; }
    const OVHeaderMgr& GetHeaderMgr() const { return mPageData.mHeaderMgr; }

    // The text's settings, then the page data.
    void ReadExtraData(OVIStream& stream) override;
    void WriteExtraData(OVOStream& stream) override;
    void Draw(OVGraphics& graphics) override;
    // Labels count from the first page number plus 1.
    std::int32_t GetPageFromLabel(const std::string& label) override;
    std::string GetPageLabel(const OVTextPosition& position, bool layOut) override;
    std::string GetPageLabelForIndex(std::int32_t page, bool layOut) override;
    // Half a view height toward the point per call.
    void AutoScrollToPoint(const OVGenericPoint<int>& point) override;
    // The frame, the margins, the header and the footer of one page; false
    // when the text is not laid out on pages, so that the caller paints the
    // background itself.
    std::int32_t DrawPageDecoration(OVGraphics& graphics, std::int32_t page,
                                    const OVGenericRect<int>& rect, bool last) override;
    std::string GetWatermark() const override;
    // With notify, "Watermark Changed" goes out with the text.
    void SetWatermark(const std::string& watermark, bool notify) override;

    virtual OVColor GetPageColor(std::int32_t page);
    // The colour a sheet's frame takes when the page has the text's own.
    virtual OVColor GetRevisionPageColor(std::int32_t page);
    // Remembers the wrap rectangle's top-left as the page origin; answers
    // its left.
    virtual std::int32_t SaveWrapOrigin();
    virtual void SetPageView();
    virtual bool DrawsPageFrames();
    virtual void SetContinuousView();
    virtual void SetNormalView();
    virtual std::unique_ptr<OVHeaderDisplayObject>
    CreateHeaderDisplayObject(std::int32_t fieldKind);
    // Puts the values of the page's fields (page number and the others) in
    // place of the fields of a header or footer copy.
    void FillHeaderFields(OVQuireText& copy, std::int32_t page);
    // Called after every change of the page rectangle.
    virtual void RefreshElements();
    // What subclasses draw on a page besides the frame and the header.
    virtual void DrawPageDecorations(OVGraphics& graphics, std::int32_t page,
                                     const OVGenericRect<int>& rect);
    virtual bool PrintsColoredText();
    // What pagination keeps free at the top and bottom of every page: the
    // margin, or the header (footer) with its margin when that is more.
    std::int32_t GetTopReserve() override;
    std::int32_t GetBottomReserve() override;

private:
    void ApplyPageRect();
    // 0 when switched off.
    std::int32_t GetShownHeaderHeight();
    std::int32_t GetShownFooterHeight();
    void DrawPageFrame(OVGraphics& graphics, std::int32_t page, const OVGenericRect<int>& rect,
                       bool last);
    void FillMarginBands(OVGraphics& graphics, const OVGenericRect<int>& rect,
                         const OVColor& color);
    // The header (footer) copy of the page with its fields filled in.
    void DrawHeaderText(OVGraphics& graphics, std::int32_t page, const OVGenericRect<int>& rect,
                        bool footer);

    OVMultiPageData mPageData;
    OVGenericPoint<int> mPageOrigin;
    LabelFormatter mLabelFormatter;
    LabelParser mLabelParser;
    OVPaperType mPaper;
    std::string mWatermark;
};
