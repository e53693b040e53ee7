#pragma once

#include "OVGenericRange.h"
#include "OVRangeSpecAccessor.h"
#include "OVStreamObject.h"
#include "QuireDocumentRef.h"

#include <cstdint>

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

private:
    quire_document_ref mDocument;
    int mBorrowed;
};
