/*
 * Packs and unpacks a script note whose text is a whole engine document, stored as one run of
 * bytes behind its length. The base class's items come first in both directions. Each direction
 * uses a temporary memory block, disposed of on the normal path and on an exception.
 */
#include "O4ScriptNoteEmbeddedRef.h"

#include "O4Packing.h"
#include "OVQuireText.h"
#include "QuireEngine.h"
#include "QuireEngineMemory.h"
#include "QuireMemory.h"
#include "QuirePacking.h"

O4ScriptNoteEmbeddedRef::O4ScriptNoteEmbeddedRef()
    : mText(std::make_unique<OVQuireText>(nullptr, nullptr))
{}

O4ScriptNoteEmbeddedRef::~O4ScriptNoteEmbeddedRef() = default;

void O4ScriptNoteEmbeddedRef::Pack(quire_unpack_walker* walker)
{
    O4EmbeddedRef::Pack(walker);
    quire_memory_ref data = quire_new_memory(GetQuireGlobals()->memory_globals, 1, 0, 0, true);
    try {
        if (mText->GetTextLength() > 0)
            SaveQuireDocumentToMemory(mText->GetQuireRef(), data);
        // The length is taken from the saved data, so whatever mTextLength held before is
        // replaced. At 0 no run is written, which is the case Unpack skips.
        mTextLength = quire_get_memory_byte_size(data);
        O4PackLong(walker, mTextLength);
        if (mTextLength != 0)
            quire_pack_memory(walker, data);
    } catch (...) {
        quire_dispose_memory(data);
        throw;
    }
    quire_dispose_memory(data);
    O4PackShort(walker, mAnchorFlag);
    O4PackLong(walker, mMarkerID);
    O4PackLong(walker, mKept);
    O4PackRect(walker, mAnchorRect);
    PackReserved(walker);
}

void O4ScriptNoteEmbeddedRef::Unpack(quire_unpack_walker* walker)
{
    O4EmbeddedRef::Unpack(walker);
    mTextLength = O4UnpackLong(walker);
    if (mTextLength != 0) {
        quire_memory_ref data = quire_new_memory(GetQuireGlobals()->memory_globals, 1, 0, 0, true);
        try {
            // The run is read before the lengths are compared: if 120 bytes are announced and 100
            // arrive, the text isn't loaded and reading goes on with the anchor flag.
            if (quire_unpack_memory(walker, data) == mTextLength)
                ReadQuireDocumentFromMemory(mText->GetQuireRef(), data);
        } catch (...) {
            quire_dispose_memory(data);
            throw;
        }
        quire_dispose_memory(data);
    }
    mAnchorFlag = O4UnpackShort(walker);
    mMarkerID = O4UnpackLong(walker);
    mKept = O4UnpackLong(walker);
    mAnchorRect = O4UnpackRect(walker);
}

std::unique_ptr<O4PackObject> O4ScriptNoteEmbeddedRef::Clone() const
{
    return std::make_unique<O4ScriptNoteEmbeddedRef>();
}
