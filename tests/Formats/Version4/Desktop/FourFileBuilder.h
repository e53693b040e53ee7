#pragma once

// Writes version-4 script files for the reader's tests, the probe and the
// fuzz seeds, with the engine's own record writer: the 20-byte header, the
// engine's keyed records of a script typed through the model, the program's
// records packed by each kind's Pack, and the closing record. Nothing of any
// earlier program's files goes in.

#include "HeaderFields.h"
#include "O4DeletionDataObject.h"
#include "O4DocumentPref.h"
#include "O4DualDialogObject.h"
#include "O4Element.h"
#include "O4HeaderEmbeddedRef.h"
#include "O4HeaderText.h"
#include "O4LockedDataObject.h"
#include "O4MacroName.h"
#include "O4MoreContinued.h"
#include "O4NameObject.h"
#include "O4NoteMarker.h"
#include "O4OrvaneData.h"
#include "O4PackObject.h"
#include "O4Packing.h"
#include "O4PageLayout.h"
#include "O4ParDataObject.h"
#include "O4RevisionObject.h"
#include "O4ScriptNoteEmbeddedRef.h"
#include "O4TitlePageObject.h"
#include "OVDocumentRangeSpec.h"
#include "OVEmbeddedDualDialogue.h"
#include "OVEmbeddedRef.h"
#include "OVMacroObject.h"
#include "OVNoteMarker.h"
#include "OVPageRun.h"
#include "OVParagraphDesc.h"
#include "OVQuireText.h"
#include "OVRTText.h"
#include "OVRangeSpec.h"
#include "OVRevisionObject.h"
#include "OVSPDocument.h"
#include "OVSPParagraphRun.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVScript.h"
#include "OVScriptNote.h"
#include "OVScriptNoteMgr.h"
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
#include <array>
#include <cstdint>
#include <memory>
#include <sstream>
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

// The standard file's records, its elements followed by the extra ones.
inline void AddStandardFourFileRecords(FourFileBuilder& builder, StandardFourFile& file,
                                       const std::vector<O4PackObject*>& extraElements = {})
{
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
    std::vector<O4PackObject*> elements{file.mSlugLine.get(), file.mAction.get(),
                                        file.mParen.get()};
    elements.insert(elements.end(), extraElements.begin(), extraElements.end());
    builder.AddList(1798, elements);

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

inline void BuildStandardFourFile(FourFileBuilder& builder, StandardFourFile& file)
{
    builder.SetParagraphs({{OVElement::kSceneHeadingType, "INT. HALL - NIGHT"},
                           {OVElement::kActionType, "Rain on the glass."},
                           {OVElement::kParentheticalType, "(softly)"}});
    AddStandardFourFileRecords(builder, file);
}

// The preferences as a version-4 writer kept them: the eleven values, then
// the last one (the program packs none of them itself).
inline std::string PackedDocumentPref(const std::array<std::int16_t, 11>& values,
                                      std::int16_t last = 0)
{
    quire_memory_ref block = FourFileNewBlock();
    quire_unpack_walker walker{};
    quire_init_unpack(&walker, block, 0);
    for (const std::int16_t value : values)
        O4PackShort(&walker, value);
    O4PackShort(&walker, last);
    return FourFileBytesOf(quire_end_pack(&walker));
}

// A script note of a version-4 text holding the text, for the marker ID.
inline std::unique_ptr<O4ScriptNoteEmbeddedRef> FourFileNote(const std::string& text,
                                                             std::int32_t markerID)
{
    auto note = std::make_unique<O4ScriptNoteEmbeddedRef>();
    note->mKind = O4EmbeddedRef::kScriptNoteKind;
    note->mMarkerID = markerID;
    note->mAnchorFlag = 1;
    note->mAnchorRect = OVGenericRect<int>(10, 20, 13, 11);
    note->GetText().ReplaceText(text, OVRangeSpec(0, 0), false, false);
    return note;
}

// The standard file's records and one record of every other program key:
// two scenes, a dual-dialogue block recorded expanded, two locked pages,
// paragraph numbers, deleted text, Scribefill lists, note kinds and notes
// (one holding a note of its own, beside a picture), macros, revision sets,
// a title page, preferences and colours.
struct EveryKeyFourFile : StandardFourFile
{
    // Where the paragraphs start.
    std::int32_t mSecondScene = 0;
    std::int32_t mFirstCue = 0;
    std::int32_t mLastAction = 0;
    std::unique_ptr<O4Element> mCharacter, mDialogue, mGeneral;
    std::vector<std::unique_ptr<O4PackObject>> mRecords;

    template <class Kind> Kind& Make()
    {
        mRecords.push_back(std::make_unique<Kind>());
        return static_cast<Kind&>(*mRecords.back());
    }
};

inline void BuildEveryKeyFourFile(FourFileBuilder& builder, EveryKeyFourFile& file)
{
    const std::vector<std::pair<int, std::string>> paragraphs{
        {OVElement::kSceneHeadingType, "INT. HALL - NIGHT"},
        {OVElement::kActionType, "Rain on the glass."},
        {OVElement::kParentheticalType, "(softly)"},
        {OVElement::kSceneHeadingType, "EXT. YARD - DAY"},
        {OVElement::kCharacterType, "ANN"},
        {OVElement::kDialogueType, "Who is there?"},
        {OVElement::kCharacterType, "BEN"},
        {OVElement::kDialogueType, "Only me."},
        {OVElement::kActionType, "They wait. "},
    };
    builder.SetParagraphs(paragraphs);
    file.mCharacter =
        FourFileElementRecord(builder, OVElement::kCharacterType, "Character", "Dialogue");
    file.mDialogue =
        FourFileElementRecord(builder, OVElement::kDialogueType, "Dialogue", "Character");
    // General too: a dual-dialogue block takes its width.
    file.mGeneral = FourFileElementRecord(builder, OVElement::kGeneralType, "General", "General");
    AddStandardFourFileRecords(builder, file,
                               {file.mCharacter.get(), file.mDialogue.get(), file.mGeneral.get()});
    std::vector<std::int32_t> starts;
    std::int32_t start = 0;
    for (const auto& paragraph : paragraphs) {
        starts.push_back(start);
        start += static_cast<std::int32_t>(paragraph.second.size()) + 1;
    }
    file.mSecondScene = starts[3];
    file.mFirstCue = starts[4];
    file.mLastAction = starts[8];

    // Two notes and a picture at the end of the last Action; the first note
    // holds a note of its own.
    OVSPText& text = *builder.Script().GetSPText();
    const std::unique_ptr<O4ScriptNoteEmbeddedRef> inner = FourFileNote("Inner.", 5);
    const std::unique_ptr<O4ScriptNoteEmbeddedRef> outer = FourFileNote("Check .", 3);
    InsertFourFileItem(outer->GetText(), 6, *inner);
    const std::unique_ptr<O4ScriptNoteEmbeddedRef> stray = FourFileNote("Nobody's.", 200);
    O4EmbeddedRef picture;
    picture.mKind = 2;
    const std::int32_t end = starts[8] + static_cast<std::int32_t>(paragraphs[8].second.size());
    InsertFourFileItem(text, end, *stray);
    InsertFourFileItem(text, end, picture);
    InsertFourFileItem(text, end, *outer);

    auto& first = file.Make<O4ParDataObject>();
    first.mStart = starts[0];
    first.mEnd = starts[1];
    first.mNumber = "1";
    first.mLabel = "Hall";
    first.mBookmark = "Opening";
    first.mValue = 7;
    auto& second = file.Make<O4ParDataObject>();
    second.mStart = starts[3];
    second.mEnd = starts[4];
    second.mNumber = "2";
    second.mLabel = "Yard";
    builder.AddList(1797, {&first, &second});

    auto& top = file.Make<O4LockedDataObject>();
    top.mPosition = 0;
    auto& yard = file.Make<O4LockedDataObject>();
    yard.mPosition = starts[3];
    builder.AddList(1807, {&top, &yard});

    auto& late = file.Make<O4DeletionDataObject>();
    late.mPosition = starts[1] + 4;
    late.mRevisionID = 2;
    auto& early = file.Make<O4DeletionDataObject>();
    early.mPosition = 3;
    early.mRevisionID = 1;
    builder.AddList(1813, {&late, &early});

    auto& block = file.Make<O4DualDialogObject>();
    block.mPosition = starts[4];
    builder.AddList(10000, {&block});

    builder.AddRecord(1806, PackedDocumentPref({0, 0, 1, 1, 1, 0, 0, 0, 1, 0, 1}));

    auto& colors = file.Make<O4OrvaneData>();
    colors.mForeground = OVColor(0x2000, 0x2000, 0x8000);
    colors.mBackground = OVColor(0xFFFF, 0xF000, 0xE000);
    builder.AddSingle(1809, colors);

    auto& blue = file.Make<O4RevisionObject>();
    blue.SetName("Blue");
    blue.mColor = OVColor(0, 0, 0xFFFF);
    blue.mID = 1;
    blue.mStyle = 4;
    auto& pink = file.Make<O4RevisionObject>();
    pink.SetName("Pink");
    pink.mColor = OVColor(0xFFFF, 0x8000, 0x8000);
    pink.mID = 2;
    pink.mStyle = 1;
    builder.AddList(1802, {&blue, &pink});

    std::vector<O4PackObject*> blocks;
    for (const char* words :
         {"Draft of May", "Ann Writer\r1 Lane", "by\rAnn Writer", "THE NIGHT"}) {
        auto& titleBlock = file.Make<O4TitlePageObject>();
        titleBlock.mText = words;
        blocks.push_back(&titleBlock);
    }
    builder.AddList(1803, blocks);

    auto& heading = file.Make<O4MacroName>();
    heading.SetName("Heading");
    heading.mText = "INT. ";
    heading.mElement = "Slug line";
    heading.mTransition = "Action";
    heading.mActivateIn = "\xFFSlug line\xFF";
    heading.mShortcut = "0101";
    auto& aside = file.Make<O4MacroName>();
    aside.SetName("Aside");
    aside.mText = "(aside)";
    aside.mElement = "Paren";
    aside.mTransition = "Action";
    aside.mAliasText = "as";
    aside.mAliasFlags = 1;
    builder.AddList(1800, {&heading, &aside});

    auto& idea = file.Make<O4NoteMarker>();
    idea.SetName("Idea");
    idea.mMarker = 0x141;
    idea.mID = 3;
    idea.mFirst = 1;
    auto& fix = file.Make<O4NoteMarker>();
    fix.SetName("Fix");
    fix.mMarker = 0x2A;
    fix.mID = 5;
    builder.AddList(1801, {&idea, &fix});

    std::vector<O4PackObject*> characters;
    for (const char* name : {"ANN", "BEN"}) {
        auto& character = file.Make<O4NameObject>();
        character.SetName(name);
        characters.push_back(&character);
    }
    builder.AddList(1799, characters);
    auto& dropped = file.Make<O4NameObject>();
    dropped.SetName("NOWHERE");
    builder.AddList(1811, {&dropped});
    std::vector<O4PackObject*> transitions;
    for (const char* name : {"CUT TO:", "FADE OUT."}) {
        auto& transition = file.Make<O4NameObject>();
        transition.SetName(name);
        transitions.push_back(&transition);
    }
    builder.AddList(1812, transitions);
    builder.AddRecord(1810, std::string("\x01"
                                        "77"
                                        "\x03"));
}

// The text of the range without its embedded items, each dual-dialogue
// block shown by its two columns: what a writer reads.
inline std::string FourFilePlainText(const OVQuireText& text, std::int32_t start, std::int32_t end)
{
    std::string shown;
    std::int32_t from = start;
    std::int32_t offset = start;
    while (quire_memory_ref item = quire_find_next_embed(text.GetQuireRef(), &offset, 0, 0)) {
        if (offset >= end)
            break;
        shown += text.GetText(OVRangeSpec(from, offset), false, false);
        const OVEmbeddedRef ref = OVEmbeddedRef::OfItem(item);
        if (ref.GetType() == OVEmbeddedRef::kDualDialogue) {
            OVEmbeddedDualDialogue block(item, nullptr);
            shown +=
                "<" +
                FourFilePlainText(*block.GetLeftText(), 0, block.GetLeftText()->GetTextLength()) +
                " | " +
                FourFilePlainText(*block.GetRightText(), 0, block.GetRightText()->GetTextLength()) +
                ">";
        }
        offset += 2;
        from = offset;
    }
    if (from < end)
        shown += text.GetText(OVRangeSpec(from, end), false, false);
    return shown;
}

// What the version-4 files' checks compare of a script: its paragraphs
// (element, text, number and label), locked pages, notes, Scribefill
// lists, macros, revision sets and title page.
inline std::string FourFileListing(OVSPDocument& document)
{
    OVSPText& text = *document.GetSPText();
    OVSPTextData& data = text.GetTextData();
    std::ostringstream out;
    const std::int32_t length = text.GetTextLength();
    for (std::int32_t start = 0; start < length;) {
        const OVGenericRange<int> range = text.GetParagraphRange(start);
        const OVElement* element = text.GetElementAt(OVTextPosition(range.mStart));
        out << "[" << (element ? element->GetName() : std::string("-")) << "] "
            << FourFilePlainText(text, range.mStart, std::max(range.mStart, range.mEnd - 1));
        if (const OVSPParagraphRun* run = data.mParagraphDataMgr.FindRunAt(range.mStart);
            run && run->GetRange().mStart == range.mStart &&
            !(run->GetNumber().empty() && run->GetLabel().empty()))
            out << " #" << run->GetNumber() << " '" << run->GetLabel() << "' '"
                << run->GetBookmark() << "'";
        out << "\n";
        start = std::max(range.mEnd, start + 1);
    }
    for (const OVPageRun& page : data.mLockedPageMgr.GetLockedPagesList())
        out << "locked page at " << page.GetPosition() << " index " << page.GetLevelIndex()
            << " level " << page.GetLockLevel() << " label " << page.GetPageLabel() << "\n";
    if (OVScriptNoteMgr* notes = text.GetScriptNoteMgr()) {
        std::vector<std::string> bodies;
        for (const auto& [id, note] : notes->GetNoteMap())
            bodies.push_back("note '" + note->GetType() + "' " +
                             (note->GetText() ? FourFilePlainText(*note->GetText(), 0,
                                                                  note->GetText()->GetTextLength())
                                              : std::string()));
        std::sort(bodies.begin(), bodies.end());
        for (const std::string& body : bodies)
            out << body << "\n";
    }
    for (const OVCharacter& character : data.mCharacters)
        out << "character " << character.GetName() << "\n";
    for (const OVNameObject& transition : data.mTransitions)
        out << "transition " << transition.GetName() << "\n";
    for (const OVMacroObject& macro : data.mMacroList)
        out << "macro " << macro.GetName() << " '" << macro.GetText() << "' " << macro.GetElement()
            << "/" << macro.GetTransition() << " " << macro.GetShortcut() << " '"
            << macro.GetAliasText() << "'\n";
    for (const OVRevisionObject& revision : data.mRevisionMgr.GetRevisions())
        out << "revision " << revision.GetName() << " " << revision.GetID() << " style "
            << revision.GetStyle() << " colour " << revision.GetColor().GetRed() << ","
            << revision.GetColor().GetGreen() << "," << revision.GetColor().GetBlue() << "\n";
    if (OVRTText* titlePage = document.GetTitlePage())
        out << "title page " << titlePage->GetText(OVDocumentRangeSpec(), false, false) << "\n";
    return out.str();
}
