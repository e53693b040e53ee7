#pragma once

#include <cstddef>
#include <memory>
#include <string>

class OVQuireDocument;

// The Watermark sheet's logic: the one line of watermark text of a
// document's main text. A dialog applies its text once.
class OVWatermarkDialog : public std::enable_shared_from_this<OVWatermarkDialog>
{
public:
    // The longest watermark, in characters.
    static constexpr std::size_t kMaxLength = 57;

    explicit OVWatermarkDialog(OVQuireDocument* document);
    virtual ~OVWatermarkDialog();

    OVWatermarkDialog(const OVWatermarkDialog&) = delete;
    OVWatermarkDialog& operator=(const OVWatermarkDialog&) = delete;

    // Shows the sheet; nothing here.
    virtual void Run();

    // The document's current watermark; empty once applied or without a
    // document.
    std::string GetWatermark() const;
    // Stores the text (Mac OS Roman) in the document's main text, which
    // tells "Watermark Changed" with it, and marks the document changed;
    // the dialog then forgets the document, so that a second call does
    // nothing.
    void Apply(const std::string& text);

    OVQuireDocument* GetDocument() const { return mDocument; }

protected:
    OVQuireDocument* mDocument;
};
