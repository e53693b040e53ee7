/*
 * Keeps a header text and moves it through the walker as one byte run. Both directions go through
 * a scratch block: Pack saves the text into it and packs the block, Unpack fills it from the run
 * and lets the engine read it into the text.
 */
#include "O4HeaderText.h"

#include "OVQuireText.h"
#include "QuireEngine.h"
#include "QuireEngineMemory.h"
#include "QuireMemory.h"
#include "QuirePacking.h"

O4HeaderText::O4HeaderText() : mText(std::make_unique<OVQuireText>(nullptr, nullptr)) {}

O4HeaderText::~O4HeaderText() = default;

void O4HeaderText::Pack(quire_unpack_walker* walker)
{
    quire_memory_ref data = quire_new_memory(GetQuireGlobals()->memory_globals, 1, 0, 0, true);
    try {
        SaveQuireDocumentToMemory(mText->GetQuireRef(), data);
        quire_pack_memory(walker, data);
    } catch (...) {
        // The block has no owner object, so it must be disposed of here before the failure goes
        // on, and again on the normal way out.
        quire_dispose_memory(data);
        throw;
    }
    quire_dispose_memory(data);
}

void O4HeaderText::Unpack(quire_unpack_walker* walker)
{
    quire_memory_ref data = quire_new_memory(GetQuireGlobals()->memory_globals, 1, 0, 0, true);
    try {
        // A header cut short keeps what the engine read of it.
        if (quire_unpack_memory(walker, data) > 0)
            ReadQuireDocumentFromMemory(mText->GetQuireRef(), data);
    } catch (...) {
        quire_dispose_memory(data);
        throw;
    }
    quire_dispose_memory(data);
}

std::unique_ptr<O4PackObject> O4HeaderText::Clone() const
{
    return std::make_unique<O4HeaderText>();
}
