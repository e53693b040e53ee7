#pragma once

// Writes version-4 script files for the reader's tests, the probe and the
// fuzz seeds, with the engine's own record writer: the 20-byte header, the
// engine's keyed records of a script typed through the model, the program's
// records packed by each kind's Pack, and the closing record. Nothing of any
// earlier program's files goes in.

#include "O4HeaderEmbeddedRef.h"
#include "O4PackObject.h"
#include "O4Packing.h"
#include "OVEmbeddedRef.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "QuireDocument.h"
#include "QuireEmbedCallback.h"
#include "QuireEmbedKeys.h"
#include "QuireEmbeds.h"
#include "QuireEngine.h"
#include "QuireKeyedStreams.h"
#include "QuireMemory.h"
#include "QuirePacking.h"
#include "QuireTransfer.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A block of engine bytes as a string; the block is disposed of.
inline std::string FourFileBytesOf(quire_memory_ref block)
{
    const std::string bytes(static_cast<const char*>(quire_lock_memory(block)),
                            static_cast<std::size_t>(quire_get_memory_byte_size(block)));
    quire_unlock_memory(block);
    quire_dispose_memory(block);
    return bytes;
}

inline quire_memory_ref FourFileNewBlock()
{
    return quire_new_memory(GetQuireGlobals()->memory_globals, 1, 0, 0, true);
}

// The packed items of one record, as the kinds' Pack writes them.
inline std::string PackedSingle(O4PackObject& object)
{
    return FourFileBytesOf(PackObject(object));
}

inline std::string PackedList(const std::vector<O4PackObject*>& objects)
{
    quire_memory_ref block = FourFileNewBlock();
    quire_unpack_walker walker{};
    quire_init_unpack(&walker, block, 0);
    O4PackList(&walker, objects);
    return FourFileBytesOf(quire_end_pack(&walker));
}

// Puts an item of the program's engine type holding packed data at the
// offset of the text, as a version-4 writer kept header fields and notes.
inline void InsertFourFileItem(OVQuireText& text, std::int32_t offset, O4PackObject& data)
{
    const std::string packed = PackedSingle(data);
    quire_memory_ref item =
        quire_new_embed_ref(GetQuireGlobals(), OVEmbeddedRef::kQuireEmbedType, packed.data(),
                            static_cast<std::int32_t>(packed.size()), 0, 0x150000, 0, false);
    quire_insert_embed(text.GetQuireRef(), item, offset, 0, QuireEmbedCallback, 0, 0);
}

// A header field of the given program type showing the text.
inline void InsertFourFileField(OVQuireText& text, std::int32_t offset, std::int16_t type,
                                const std::string& fieldText)
{
    O4HeaderEmbeddedRef field;
    field.mKind = type;
    field.mFieldText = fieldText;
    InsertFourFileItem(text, offset, field);
}

// The text's engine records, the given program records after them, its
// items and the closing record, as the engine writes a document.
inline std::string
FourFileKeyedBytes(const OVQuireText& text,
                   const std::vector<std::pair<std::int16_t, std::string>>& records)
{
    quire_document_ref document = text.GetQuireRef();
    quire_memory_ref block = FourFileNewBlock();
    std::int32_t position = 0;
    quire_save_document(document, &position, nullptr, 0, quire_memory_output, block, 0);
    for (const auto& [key, data] : records) {
        quire_memory_ref record = FourFileNewBlock();
        quire_set_memory_count(record, static_cast<std::int32_t>(data.size()));
        if (!data.empty()) {
            std::copy(data.begin(), data.end(), static_cast<char*>(quire_lock_memory(record)));
            quire_unlock_memory(record);
        }
        quire_write_key_record(document, key, record, static_cast<std::int32_t>(data.size()), 0,
                               quire_memory_output, quire_memory_output, &position, block);
        quire_dispose_memory(record);
    }
    quire_enumerate_embeds(document, quire_memory_output, quire_memory_output, &position, block);
    quire_terminate_save(document, &position, quire_memory_output, block);
    return FourFileBytesOf(block);
}

class FourFileBuilder
{
public:
    FourFileBuilder() : mScript(std::make_unique<OVSPDocument>(nullptr)) {}

    OVSPDocument& Script() { return *mScript; }

    // The script's text: each paragraph in the element of its type.
    void SetParagraphs(const std::vector<std::pair<int, std::string>>& paragraphs)
    {
        OVSPText& text = *mScript->GetSPText();
        std::string bytes;
        for (const auto& paragraph : paragraphs)
            bytes += paragraph.second + "\r";
        text.ReplaceText(bytes, OVRangeSpec(0, text.GetTextLength()), false, false);
        std::int32_t start = 0;
        for (const auto& paragraph : paragraphs) {
            mScript->GetScript()->SetElementType(paragraph.first, OVRangeSpec(start, start), true);
            start += static_cast<std::int32_t>(paragraph.second.size()) + 1;
        }
    }

    // The style-sheet ids of the script's element of the type.
    std::pair<std::int16_t, std::int16_t> StyleIDsOf(int type)
    {
        const OVElement* element = mScript->GetSPText()->GetElementList()->FindByType(type);
        if (!element)
            return {0, 0};
        const OVStyleSheetID id = element->GetParagraphSpec().GetStyleSheetID();
        return {static_cast<std::int16_t>(id.GetStyleID()),
                static_cast<std::int16_t>(id.GetParStyleID())};
    }

    // A record of packed items (or any bytes) under the key, after the
    // engine's records and in the order added.
    void AddRecord(std::int16_t key, const std::string& data) { mRecords.emplace_back(key, data); }
    void AddSingle(std::int16_t key, O4PackObject& object) { AddRecord(key, PackedSingle(object)); }
    void AddList(std::int16_t key, const std::vector<O4PackObject*>& objects)
    {
        AddRecord(key, PackedList(objects));
    }

    // The whole file.
    std::string Bytes() { return Header() + FourFileKeyedBytes(*mScript->GetSPText(), mRecords); }

    // The header: its length, 20, then six fields no reader needs.
    static std::string Header()
    {
        std::string header = Word(20);
        header += Word(0x4F565034) + Half(1) + Half(0) + Word(0) + Half(0) + Half(0);
        return header;
    }

    static std::string Word(std::uint32_t value)
    {
        return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                static_cast<char>(value >> 8), static_cast<char>(value)};
    }
    static std::string Half(std::uint16_t value)
    {
        return {static_cast<char>(value >> 8), static_cast<char>(value)};
    }

private:
    std::unique_ptr<OVSPDocument> mScript;
    std::vector<std::pair<std::int16_t, std::string>> mRecords;
};
