#pragma once

// Writes version-4 script files for the reader's tests, the probe and the
// fuzz seeds, with the engine's own record writer: the 20-byte header, the
// engine's keyed records of a script typed through the model, the program's
// records packed by each kind's Pack, and the closing record. Nothing of any
// earlier program's files goes in.

#include "HeaderFields.h"
#include "O4Element.h"
#include "O4HeaderEmbeddedRef.h"
#include "O4HeaderText.h"
#include "O4MoreContinued.h"
#include "O4PackObject.h"
#include "O4Packing.h"
#include "O4PageLayout.h"
#include "OVDocumentRangeSpec.h"
#include "OVEmbeddedRef.h"
#include "OVParagraphDesc.h"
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
        const OVElement* element = ElementOf(type);
        if (!element)
            return {0, 0};
        const OVStyleSheetID id = element->GetParagraphSpec().GetStyleSheetID();
        return {static_cast<std::int16_t>(id.GetStyleID()),
                static_cast<std::int16_t>(id.GetParStyleID())};
    }
    // The script's element of the type; null without one.
    const OVElement* ElementOf(int type)
    {
        return mScript->GetSPText()->GetElementList()->FindByType(type);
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

// An element record with the style ids of the builder's element of the
// type, so that the paragraphs typed in that element are its own.
inline std::unique_ptr<O4Element> FourFileElementRecord(FourFileBuilder& builder, int type,
                                                        const std::string& name,
                                                        const std::string& returnKey)
{
    auto element = std::make_unique<O4Element>();
    element->SetName(name);
    element->mReturnKey = returnKey;
    const auto [style, paragraph] = builder.StyleIDsOf(type);
    element->mStyleID = style;
    element->mParStyleID = paragraph;
    // The indents of today's element, right indents counted from the left
    // as the older files count them.
    if (const OVElement* current = builder.ElementOf(type)) {
        element->mLeftIndent =
            static_cast<std::int16_t>(current->GetParagraphSpec().GetLeftIndent());
        element->mRightIndent =
            static_cast<std::int16_t>(current->GetParagraphSpec().GetRightIndent());
    }
    element->mFont.mFontName = "Courier Orvane";
    element->mFont.mSize = 12;
    return element;
}

// Three paragraphs in three elements of version-4 names; the page
// layout, MORE and CONT'D and a header with a page-number field.
struct StandardFourFile
{
    std::unique_ptr<O4Element> mSlugLine, mAction, mParen;
    O4PageLayout mLayout;
    O4MoreContinued mMore;
    O4HeaderText mHeader;
};

inline void BuildStandardFourFile(FourFileBuilder& builder, StandardFourFile& file)
{
    builder.SetParagraphs({{OVElement::kSceneHeadingType, "INT. HALL - NIGHT"},
                           {OVElement::kActionType, "Rain on the glass."},
                           {OVElement::kParentheticalType, "(softly)"}});
    file.mSlugLine =
        FourFileElementRecord(builder, OVElement::kSceneHeadingType, "Slug line", "Paren");
    file.mSlugLine->mKeyCode = 0x4609;
    file.mSlugLine->mSpacingCode = 2;
    file.mSlugLine->mNewPage = 1;
    file.mAction = FourFileElementRecord(builder, OVElement::kActionType, "Action", "Action");
    file.mAction->mKeyCode = 0x0041;
    file.mAction->mSpaceBefore = 1;
    file.mParen = FourFileElementRecord(builder, OVElement::kParentheticalType, "Paren", "Action");
    file.mParen->mLeftIndent = 115;
    file.mParen->mPaginateAs = 1;
    file.mParen->mFont.mAlignment = 1;
    builder.AddList(1798, {file.mSlugLine.get(), file.mAction.get(), file.mParen.get()});

    O4PageLayout& layout = file.mLayout;
    layout.mFont.mFontName = "Courier Orvane";
    layout.mFont.mSize = 10;
    layout.mHeaderOnFirstPage = 1;
    layout.mHeaderShown = 1;
    layout.mFirstPageNumber = 1;
    layout.mLeftNumbers = 1;
    layout.mRightNumbers = 0;
    layout.mLeftNumberIndent = 20;
    layout.mRightNumberIndent = -5;
    layout.mTopMargin = 54;
    layout.mBottomMargin = 40;
    layout.mRevisionPosition = 500;
    layout.mLeading = 2;
    layout.mHeaderMargin = 30;
    layout.mFooterMargin = 20;
    builder.AddSingle(1804, layout);

    O4MoreContinued& more = file.mMore;
    more.mFont.mFontName = "Courier Orvane";
    more.mFont.mSize = 12;
    more.mFlags = {1, 0, 1, 1};
    more.mTexts = {"(MORE)", "(CONT'D)", "CONTINUED", "CONTINUED:"};
    more.mContinuedNumbers = 1;
    builder.AddSingle(1805, more);

    OVQuireText& header = file.mHeader.GetText();
    header.SetWrapRect(OVGenericRect<int>(0, 0, 612, 792));
    header.ReplaceText("Page .", OVRangeSpec(0, header.GetTextLength()), false, false);
    // A field's text is the label it shows.
    InsertFourFileField(header, 5, kHeaderFieldPage, GetHeaderFieldLabel(kHeaderFieldPage));
    header.SetParagraphSpec(OVParagraphDesc::MakeIndents(0, 0, 468), OVDocumentRangeSpec());
    builder.AddSingle(1808, file.mHeader);
}
