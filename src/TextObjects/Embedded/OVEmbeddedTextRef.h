#pragma once

#include "OVEmbeddedRef.h"
#include "OVGenericRect.h"

#include <memory>

class OVQuireText;

// An embedded object that carries a text of its own (an omitted scene, an
// older script-note anchor) and a rectangle its owner places it by. Every
// constructor gives it a new empty text with no undo manager and no
// listener; subclasses stream both.
class OVEmbeddedTextRef : public OVEmbeddedRef
{
public:
    OVEmbeddedTextRef(std::int32_t type, std::int32_t value1, std::int32_t value2);
    // The base fields read from the record's data block, if it has one.
    explicit OVEmbeddedTextRef(const quire_embed_record* record);
    // Keeps the item's handle; the base fields read from its data block.
    explicit OVEmbeddedTextRef(quire_memory_ref handle);
    ~OVEmbeddedTextRef() override;

    // Copies share the text.
    OVEmbeddedTextRef(const OVEmbeddedTextRef&) = default;
    OVEmbeddedTextRef& operator=(const OVEmbeddedTextRef&) = default;

    OVQuireText* GetQuireText() const;
    // Copies the source into the held text, which keeps its identity.
    void SetText(const OVQuireText& source);

    OVGenericRect<int> GetRect() const { return mRect; }
    void SetRect(const OVGenericRect<int>& rect) { mRect = rect; }

private:
    std::shared_ptr<OVQuireText> mText;
    OVGenericRect<int> mRect;
};
