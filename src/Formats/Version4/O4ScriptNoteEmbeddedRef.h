#pragma once

#include "O4EmbeddedRef.h"
#include "OVGenericRect.h"

#include <cstdint>
#include <memory>

class OVQuireText;

// A script note of a version-4 text: the kind, the length of the note's
// text as engine keyed data (0 for none) and that data, the anchor flag,
// the ID of the marker whose definition the note uses, a value kept unused
// and the anchor rectangle.
class O4ScriptNoteEmbeddedRef : public O4EmbeddedRef
{
public:
    O4ScriptNoteEmbeddedRef();
    ~O4ScriptNoteEmbeddedRef() override;

    void Pack(quire_unpack_walker* walker) override;
    // The note's text is read into the object's own text; data whose length
    // differs from the one announced leaves the text empty.
    void Unpack(quire_unpack_walker* walker) override;
    std::unique_ptr<O4PackObject> Clone() const override;

    OVQuireText& GetText() const { return *mText; }

    std::int32_t mTextLength = 0;
    std::int32_t mAnchorFlag = 0;
    std::int32_t mMarkerID = 0;
    std::int32_t mKept = 0;
    OVGenericRect<int> mAnchorRect;

private:
    std::unique_ptr<OVQuireText> mText;
};
