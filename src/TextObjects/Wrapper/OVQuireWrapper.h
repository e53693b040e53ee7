#pragma once

#include "OVGenericRange.h"
#include "OVRangeSpecAccessor.h"
#include "OVStreamObject.h"
#include "QuireDocumentRef.h"

#include <cstdint>
#include <memory>

class OVMemObject;
class OVPageReach;
class OVQuireText;
class OVRangeSpec;

// One engine document (owned, or borrowed and left alone) seen as a text:
// it answers the range specifications resolved on it and streams as the
// engine's keyed data followed by a subclass's extra data. Subclasses
// refine reading and writing through the hooks.
class OVQuireWrapper : public OVRangeSpecAccessor, public OVStreamObject
{
public:
    // A new, empty document on the program's engine, owned.
    OVQuireWrapper();
    // An owned copy of the document; the given one stays with its owner.
    explicit OVQuireWrapper(quire_document_ref document);
    // Wraps the document; owned unless borrowed is non-zero.
    OVQuireWrapper(quire_document_ref document, int borrowed);
    ~OVQuireWrapper() override;

    OVQuireWrapper(const OVQuireWrapper&) = delete;
    OVQuireWrapper& operator=(const OVQuireWrapper&) = delete;

    OVGenericRange<int> GetParagraphRange(std::int32_t offset) const override;
    OVGenericRange<int> GetWordRange(std::int32_t offset) const override;
    OVGenericRange<int> GetLineRange(std::int32_t offset) const override;
    // Pages count from 0; the text is laid out as far as the page needs.
    OVGenericRange<int> GetPageRange(std::int32_t page) const override;
    // Where the page starts, as GetPageRange gives it; the text is laid out
    // only through the page's first line, not to its end.
    std::int32_t GetPageStart(std::int32_t page) const;
    OVGenericRange<int> GetSelection() const override;
    OVGenericRange<int> GetDocumentRange() const override;
    std::int32_t GetOffset(const OVTextPosition& position) const override;
    std::int32_t GetOffsetAtPoint(const OVGenericPoint<int>& point) const override;
    std::int32_t GetSelectionAnchor() const override;
    OVGenericRange<int> GetVisibleRange() const override;
    char GetCharAt(std::int32_t offset) const override;

    // The engine's keyed data, then the extra data. An engine failure
    // throws OVFileException with the engine's code, before the extra data.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;
    // Through a stream, so that the extra data comes along; a self-copy
    // does nothing.
    virtual OVQuireWrapper& CopyFrom(const OVQuireWrapper& other);
    // The two halves of a copy, for copies made again and again of a text
    // that does not change: its image written once, then read into each.
    void WriteCopyImage(OVMemObject& image) const;
    void ReadCopyImage(OVMemObject& image);

    virtual void BeforeWrite();
    virtual void AfterWrite();
    virtual void BeforeRead();
    virtual void AfterRead();
    virtual void ReadExtraData(OVIStream& stream);
    virtual void WriteExtraData(OVOStream& stream);
    virtual int IsBorrowed() const;

    quire_document_ref GetQuireRef() const { return mDocument; }
    std::int32_t GetTextLength() const;
    OVGenericRange<int> GetRange(const OVRangeSpec& spec) const;
    // Makes an owned document point back at this wrapper.
    void RegisterWithDocument();

    // The wrapper whose owned document this is; null for a borrowed one.
    static OVQuireWrapper* FromDocument(quire_document_ref document);
    // This wrapper as the text it is, null for a bare wrapper: the engine's
    // hooks ask it for every edit, where a cast across the text's bases
    // cost a search of its type.
    virtual OVQuireText* AsQuireText() { return nullptr; }

    // While the page layout is held (holds nest), finding a page starts from
    // what earlier look-ups learnt of the blocks before it, so that a print
    // job does not walk every line before each page again. Held only while
    // nothing edits the text or its pages.
    void HoldPageLayout();
    void ReleasePageLayout();
    // The first block whose lines reach the page or a later one, every block
    // up to it built; the block count when none does.
    std::int32_t FirstBlockReachingPage(quire_document* document, std::int32_t page) const;
    // The lines whose page has been looked up to find pages: the cost of
    // finding a page, apart from how long the text is.
    std::int64_t GetPageLinesExamined() const { return mPageLinesExamined; }
    // Names the outermost hold in force (a print job), 0 when none is: what
    // a job looks up once for all its pages is kept under this name.
    std::uint64_t GetPageLayoutHold() const { return mPageLayoutHolds > 0 ? mPageLayoutHold : 0; }

private:
    OVGenericRange<int> FindPage(std::int32_t page, bool startOnly) const;
    quire_document_ref mDocument;
    int mBorrowed;
    int mPageLayoutHolds = 0;
    std::uint64_t mPageLayoutHold = 0;
    mutable std::unique_ptr<OVPageReach> mPageReach;
    mutable std::int64_t mPageLinesExamined = 0;
};
