#pragma once

#include "OVGenericRect.h"
#include "OVQuireText.h"
#include "OVStreamObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class OVColor;
class OVHeaderJobCopy;
class OVMemObject;

// The header and footer of a paged text's pages: two small texts that may
// hold fields, where they appear, and the number the first page counts
// from. Pages draw copies of the texts with the fields filled in.
class OVHeaderMgr : public OVStreamObject
{
public:
    // A header showing the page field and "." at the right on every page but
    // the first; a blank footer, off. The texts are made when first asked for
    // (a document read from a file replaces them unmade), of the paper and
    // font of now, numbering their records as if made now: the same texts
    // and the same saved bytes.
    OVHeaderMgr();
    // Empty texts and the same flags, for a manager that is read at once:
    // the default texts would only be made to be replaced.
    struct ForReading
    {
    };
    explicit OVHeaderMgr(ForReading);
    ~OVHeaderMgr() override;

    OVHeaderMgr(const OVHeaderMgr&) = delete;
    OVHeaderMgr& operator=(const OVHeaderMgr&) = delete;

    // The two texts (framed), the four flags and the first page number.
    // The measured heights are measured again after a read.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;
    virtual void InitHeader();
    virtual void InitFooter();

    // A text given out to be changed is no longer taken for the default.
    OVQuireText& GetHeader()
    {
        MakeHeader();
        mHeaderDefault.reset();
        return mHeader;
    }
    const OVQuireText& GetHeader() const
    {
        const_cast<OVHeaderMgr*>(this)->MakeHeader();
        return mHeader;
    }
    OVQuireText& GetFooter()
    {
        MakeFooter();
        mFooterDefault.reset();
        return mFooter;
    }
    const OVQuireText& GetFooter() const
    {
        const_cast<OVHeaderMgr*>(this)->MakeFooter();
        return mFooter;
    }

    // On both texts.
    void SetBackgroundColor(const OVColor& color);
    void SetTextColor(const OVColor& color);

    // A copy of the header (footer) wrapped in the rectangle. Within a
    // print job (named by its page layout hold, 0 outside one) every copy
    // is read from one image of the text, written when the job first asks
    // (and again should the text's change count move).
    std::unique_ptr<OVQuireText> CreateHeaderText(const OVGenericRect<int>& rect,
                                                  std::uint64_t job = 0) const;
    std::unique_ptr<OVQuireText> CreateFooterText(const OVGenericRect<int>& rect,
                                                  std::uint64_t job = 0) const;
    // How many images of the header and the footer were written for copies.
    std::int64_t GetCopyImagesWritten() const { return mCopyImagesWritten; }
    // The copy of the footer (or the header) a print job draws its pages with.
    OVHeaderJobCopy& GetJobCopy(bool footer) const;
    // The change count of the footer (or the header).
    std::int32_t GetChangeCount(bool footer) const;

    // The laid-out height in the rectangle, each field counted as "XX" so
    // that a value's length does not move the text. Measured again only
    // when the rectangle or the text has changed since the last time. A
    // default text unchanged since it was made is measured through a copy
    // once in the process for each of the latest rectangles: every new
    // document has two.
    std::int32_t GetHeaderHeight(const OVGenericRect<int>& rect);
    std::int32_t GetFooterHeight(const OVGenericRect<int>& rect);
    // The height kept from the last measuring, -1 when there is none.
    std::int32_t GetMeasuredHeaderHeight() const { return mHeaderMeasure.mHeight; }
    std::int32_t GetMeasuredFooterHeight() const { return mFooterMeasure.mHeight; }
    // How many copies were made to measure a text, in the process.
    static std::int64_t GetMeasuringCopiesMade();
    // How many default texts were made, in the process.
    static std::int64_t GetDefaultTextsMade();
    // After a text is replaced: its change count may equal the old one's, so
    // the kept height could pass for the new text's.
    void ForgetHeaderHeight()
    {
        mHeaderMeasure.mHeight = -1;
        mHeaderDefault.reset();
    }
    void ForgetFooterHeight()
    {
        mFooterMeasure.mHeight = -1;
        mFooterDefault.reset();
    }

    bool DrawsHeader() const { return mDrawHeader; }
    void SetDrawHeader(bool draw) { mDrawHeader = draw; }
    bool DrawsFooter() const { return mDrawFooter; }
    void SetDrawFooter(bool draw) { mDrawFooter = draw; }
    bool DrawsHeaderOnFirstPage() const { return mDrawHeaderOnFirstPage; }
    void SetDrawHeaderOnFirstPage(bool draw) { mDrawHeaderOnFirstPage = draw; }
    bool DrawsFooterOnFirstPage() const { return mDrawFooterOnFirstPage; }
    void SetDrawFooterOnFirstPage(bool draw) { mDrawFooterOnFirstPage = draw; }
    // Added to page indexes when labels are made: 0 labels the first page "1".
    std::int32_t GetFirstPageNumber() const { return mFirstPageNumber; }
    void SetFirstPageNumber(std::int32_t number) { mFirstPageNumber = number; }

    // What a default text was made of, and its change count once made: a
    // text still at that count is that default (every edit and change of
    // style moves the count).
    struct DefaultText
    {
        bool mHeader = true;
        std::string mFontName;
        OVGenericRect<int> mPaper;
        std::string mFieldLabel;
        std::int32_t mChangeCount = 0;

        // The same making, whatever the change count.
        bool SameMaking(const DefaultText& other) const;
    };

private:
    // A measured height and what it was measured for.
    struct Measure
    {
        OVGenericRect<int> mRect;
        std::int32_t mHeight = -1;
        std::int32_t mChangeCount = 0;
    };

    // The image copies of a text are read from during a print job.
    struct CopyImage
    {
        std::uint64_t mJob = 0;
        std::int32_t mChangeCount = 0;
        std::shared_ptr<OVMemObject> mBytes;
    };

    std::unique_ptr<OVQuireText> CreateCopy(const OVQuireText& text, const OVGenericRect<int>& rect,
                                            std::uint64_t job, CopyImage& image) const;
    static std::int32_t MeasureHeight(const OVQuireText& text, const OVGenericRect<int>& rect,
                                      Measure& cache, const std::optional<DefaultText>& made);
    // A default text not made yet: what it is to be made of, and the
    // serial number its records count on from.
    struct Pending
    {
        DefaultText mMaking;
        std::int32_t mSerialsFrom = 0;
    };

    void MakeHeader();
    void MakeFooter();
    void MakeHeaderText(DefaultText made);
    void MakeFooterText(DefaultText made);
    // The height of a default text that is not made yet, from the default
    // measured before in the rectangle; false when there is none.
    static bool KnownDefaultHeight(const DefaultText& making, const OVGenericRect<int>& rect,
                                   std::int32_t& height);
    static void StartMaking(DefaultText& made);
    static void InitText(OVQuireText& text, const DefaultText& made);
    static void FinishText(OVQuireText& text);

    OVQuireText mHeader;
    OVQuireText mFooter;
    std::optional<Pending> mHeaderPending;
    std::optional<Pending> mFooterPending;
    Measure mHeaderMeasure;
    Measure mFooterMeasure;
    // Set while the text is the default as made.
    std::optional<DefaultText> mHeaderDefault;
    std::optional<DefaultText> mFooterDefault;
    mutable CopyImage mHeaderImage;
    mutable CopyImage mFooterImage;
    mutable std::int64_t mCopyImagesWritten = 0;
    mutable std::unique_ptr<OVHeaderJobCopy> mHeaderJobCopy;
    mutable std::unique_ptr<OVHeaderJobCopy> mFooterJobCopy;
    bool mDrawHeader;
    bool mDrawFooter;
    bool mDrawHeaderOnFirstPage;
    bool mDrawFooterOnFirstPage;
    std::int32_t mFirstPageNumber;
};
