#include "OVFourFileReader.h"
#include "QuireStreamInput.h"

#include "O4DeletionDataObject.h"
#include "O4DocumentPref.h"
#include "O4DualDialogObject.h"
#include "O4Element.h"
#include "O4HeaderText.h"
#include "O4LockedDataObject.h"
#include "O4MacroName.h"
#include "O4MoreContinued.h"
#include "O4NameObject.h"
#include "O4NoteMarker.h"
#include "O4OrvaneData.h"
#include "O4PackObjectArray.h"
#include "O4Packing.h"
#include "O4PageLayout.h"
#include "O4ParDataObject.h"
#include "O4RevisionObject.h"
#include "O4TitlePageObject.h"
#include "OVAssert.h"
#include "OVDialogFactory.h"
#include "OVElementList.h"
#include "OVFileSpec.h"
#include "OVFourFileAnchoredData.h"
#include "OVFourFileFormatting.h"
#include "OVFourFileLists.h"
#include "OVIStream.h"
#include "OVPlatformDocument.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVString.h"
#include "OVStringUtilities.h"
#include "OVUserLiason.h"
#include "OVWaitCursor.h"
#include "OVXMLStringKey.h"
#include "QuireDocuments.h"
#include "QuireEngine.h"
#include "QuireFailure.h"
#include "QuireKeyedHandler.h"
#include "QuireKeyedStreams.h"
#include "QuireMemory.h"
#include "QuireTransfer.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>

namespace {

constexpr std::int32_t kFourFileHeaderLength = 20;
// What the engine read answers when a program record could not be taken:
// the read ends there as it does at a damaged engine record.
constexpr std::int32_t kFourFileRecordRefused = -1;

OVSPDocument* sFourFileDocument = nullptr;

// How each program key's record is read and what becomes of it.
struct FourFileKey
{
    std::int16_t mKey;
    // A counted list of objects like the prototype, or one object.
    bool mList;
    std::function<std::unique_ptr<O4PackObject>()> mMake;
    std::function<void(OVSPText&, const O4PackObjectArray&)> mApplyList;
    std::function<void(OVSPText&, O4PackObject&)> mApplySingle;
    // Taken only once the engine has read the whole text: applying it lays
    // the text out, and until the read ends the text's runs may still name
    // formats its tables lack.
    bool mAfterText = false;
};

// A record of such a key as read, held until the engine's read ends.
struct FourFileHeldRecord
{
    const FourFileKey* mEntry;
    OVSPText* mText;
    std::unique_ptr<O4PackObjectArray> mList;
    std::unique_ptr<O4PackObject> mObject;
};

std::vector<FourFileHeldRecord> sFourFileHeld;

template <class Kind> std::unique_ptr<O4PackObject> MakeFourFileObject()
{
    return std::make_unique<Kind>();
}

FourFileKey FourFileList(std::int16_t key, std::function<std::unique_ptr<O4PackObject>()> make,
                         std::function<void(OVSPText&, const O4PackObjectArray&)> apply = {})
{
    return {key, true, std::move(make), std::move(apply), {}};
}

FourFileKey AfterText(FourFileKey key)
{
    key.mAfterText = true;
    return key;
}

FourFileKey FourFileSingle(std::int16_t key, std::function<std::unique_ptr<O4PackObject>()> make,
                           std::function<void(OVSPText&, O4PackObject&)> apply = {})
{
    return {key, false, std::move(make), {}, std::move(apply)};
}

// In the order the keys are registered and removed.
const std::vector<FourFileKey>& FourFileKeys()
{
    static const std::vector<FourFileKey> keys{
        FourFileList(1798, MakeFourFileObject<O4Element>, OVFourFileFormatting::ApplyElements),
        FourFileList(1797, MakeFourFileObject<O4ParDataObject>,
                     OVFourFileAnchoredData::ApplyParagraphData),
        AfterText(FourFileList(1807, MakeFourFileObject<O4LockedDataObject>,
                               OVFourFileAnchoredData::ApplyLockedPages)),
        FourFileList(1813, MakeFourFileObject<O4DeletionDataObject>,
                     OVFourFileAnchoredData::ApplyDeletedText),
        FourFileSingle(1808, MakeFourFileObject<O4HeaderText>,
                       [](OVSPText& text, O4PackObject& header) {
                           OVFourFileFormatting::ApplyHeaderText(
                               text, static_cast<O4HeaderText&>(header));
                       }),
        FourFileList(10000, MakeFourFileObject<O4DualDialogObject>,
                     OVFourFileAnchoredData::ApplyDualDialogues),
        FourFileSingle(1805, MakeFourFileObject<O4MoreContinued>,
                       [](OVSPText& text, O4PackObject& settings) {
                           OVFourFileFormatting::ApplyMoreContinued(
                               text, static_cast<O4MoreContinued&>(settings));
                       }),
        FourFileSingle(1804, MakeFourFileObject<O4PageLayout>,
                       [](OVSPText& text, O4PackObject& layout) {
                           OVFourFileFormatting::ApplyPageLayout(
                               text, static_cast<O4PageLayout&>(layout));
                       }),
        FourFileSingle(1806, MakeFourFileObject<O4DocumentPref>,
                       [](OVSPText& text, O4PackObject& prefs) {
                           OVFourFileLists::ApplyDocumentPrefs(text,
                                                               static_cast<O4DocumentPref&>(prefs));
                       }),
        // Consumed, with nothing in it to take.
        FourFileSingle(1810, nullptr),
        FourFileSingle(1809, MakeFourFileObject<O4OrvaneData>,
                       [](OVSPText& text, O4PackObject& colors) {
                           OVFourFileLists::ApplyDocumentColors(text,
                                                                static_cast<O4OrvaneData&>(colors));
                       }),
        FourFileList(1802, MakeFourFileObject<O4RevisionObject>, OVFourFileLists::ApplyRevisions),
        // The title page is the document's, not its text's.
        FourFileList(1803, MakeFourFileObject<O4TitlePageObject>,
                     [](OVSPText&, const O4PackObjectArray& blocks) {
                         if (OVSPDocument* document = OVFourFileReader::GetCurrentDocument())
                             OVFourFileLists::ApplyTitlePage(*document, blocks);
                     }),
        FourFileList(1800, MakeFourFileObject<O4MacroName>, OVFourFileLists::ApplyMacros),
        FourFileList(1801, MakeFourFileObject<O4NoteMarker>, OVFourFileLists::ApplyNoteMarkers),
        FourFileList(1799, MakeFourFileObject<O4NameObject>, OVFourFileLists::ApplyCharacters),
        FourFileList(1811, MakeFourFileObject<O4NameObject>, OVFourFileLists::RebuildLocationList),
        FourFileList(1812, MakeFourFileObject<O4NameObject>, OVFourFileLists::ApplyTransitions),
    };
    return keys;
}

const FourFileKey* FindFourFileKey(std::int16_t key)
{
    const std::vector<FourFileKey>& keys = FourFileKeys();
    const auto found = std::find_if(keys.begin(), keys.end(),
                                    [key](const FourFileKey& entry) { return entry.mKey == key; });
    return found == keys.end() ? nullptr : &*found;
}

void ApplyFourFileRecord(FourFileHeldRecord& record)
{
    const FourFileKey& entry = *record.mEntry;
    if (record.mList && entry.mApplyList)
        entry.mApplyList(*record.mText, *record.mList);
    if (record.mObject && entry.mApplySingle)
        entry.mApplySingle(*record.mText, *record.mObject);
}

// Unpacked as it comes, so that a damaged record ends the read there.
void ReadFourFileRecord(const FourFileKey& entry, OVSPText& text, quire_memory_ref data)
{
    if (!entry.mMake)
        return;
    FourFileHeldRecord record{&entry, &text, nullptr, nullptr};
    if (entry.mList) {
        const std::unique_ptr<O4PackObject> prototype = entry.mMake();
        record.mList = std::make_unique<O4PackObjectArray>();
        UnpackObjectArray(*record.mList, data, *prototype);
    } else {
        record.mObject = entry.mMake();
        UnpackObject(*record.mObject, data);
    }
    if (entry.mAfterText)
        sFourFileHeld.push_back(std::move(record));
    else
        ApplyFourFileRecord(record);
}

// The text stays as it is while the records go in: nothing is drawn, and
// it is unlocked without a redraw whatever happens.
class StFourFileTextLock
{
public:
    explicit StFourFileTextLock(OVSPText& text) : mText(text) { mText.Lock(); }
    ~StFourFileTextLock() { mText.Unlock(false); }
    StFourFileTextLock(const StFourFileTextLock&) = delete;
    StFourFileTextLock& operator=(const StFourFileTextLock&) = delete;

private:
    OVSPText& mText;
};

} // namespace

OVFourFileReader::OVFourFileReader() = default;

OVFourFileReader::~OVFourFileReader() = default;

const std::vector<std::int16_t>& OVFourFileReader::GetProgramKeys()
{
    static const std::vector<std::int16_t> keys = [] {
        std::vector<std::int16_t> list;
        for (const FourFileKey& entry : FourFileKeys())
            list.push_back(entry.mKey);
        return list;
    }();
    return keys;
}

OVSPDocument* OVFourFileReader::GetCurrentDocument()
{
    return sFourFileDocument;
}

bool OVFourFileReader::CanRead(OVIStream& stream)
{
    OVIStream reader(stream.GetIMP());
    reader.Rewind();
    bool verdict = false;
    try {
        verdict = ReadHeader(reader, true);
    } catch (const std::exception&) {
        // Bytes too short or too odd for a header are no version-4 file.
        verdict = false;
    }
    stream.Rewind();
    return verdict;
}

void OVFourFileReader::Read(OVIStream& stream, OVSPDocument& document)
{
    OVWaitCursor waiting;
    OVIStream reader(stream.GetIMP());
    reader.Rewind();
    ReadHeader(reader, false);
    std::int32_t result = 0;
    {
        StFourFileTextLock locked(*document.GetSPText());
        result = ReadKeyedData(reader, document);
        FinishRead(document);
    }
    stream.Rewind();
    if (result != 0)
        ReportDamage(document);
}

bool OVFourFileReader::ReadHeader(OVIStream& stream, bool verify)
{
    std::int32_t length = 0;
    stream.ReadLong(length);
    if (length != kFourFileHeaderLength)
        return false;
    // Fields no reader needs.
    std::int32_t word = 0;
    std::int16_t half = 0;
    stream.ReadLong(word);
    stream.ReadInt16(half);
    stream.ReadInt16(half);
    stream.ReadLong(word);
    stream.ReadInt16(half);
    stream.ReadInt16(half);
    if (!verify)
        return true;
    return quire_verify_keyed_stream(&stream, QuireStreamInput, stream.GetPosition()) == 0;
}

std::int32_t OVFourFileReader::ReadKeyedData(OVIStream& stream, OVSPDocument& document)
{
    // The handlers are the engine's, for every document: a second read
    // while one runs would take over the first one's records.
    OV_ASSERT(sFourFileDocument == nullptr);
    // Whatever ends the read, no handler and no document stay behind.
    struct StKeyedRead
    {
        OVFourFileReader& mReader;
        ~StKeyedRead()
        {
            sFourFileDocument = nullptr;
            sFourFileHeld.clear();
            mReader.RemoveKeyHandlers();
        }
    };
    RegisterKeyHandlers();
    StKeyedRead reading{*this};
    sFourFileDocument = &document;
    std::int32_t position = stream.GetPosition();
    std::int32_t result = quire_read_document(document.GetSPText()->GetQuireRef(), &position,
                                              nullptr, 0, QuireStreamInput, &stream);
    // The text is whole now, also after a read that ended part-way. A held
    // record refused ends the conversion there, as it would have ended the
    // read.
    for (FourFileHeldRecord& record : sFourFileHeld) {
        try {
            ApplyFourFileRecord(record);
        } catch (const std::exception&) {
            if (result == 0)
                result = kFourFileRecordRefused;
            break;
        }
    }
    if (result != 0)
        if (OVUserLiason* liaison = OVUserLiason::Instance())
            liaison->Beep(0);
    return result;
}

void OVFourFileReader::RegisterKeyHandlers()
{
    quire_globals* globals = GetQuireGlobals();
    for (std::int16_t key : GetProgramKeys())
        quire_set_handler(globals, key, HandleKeyedRecord, nullptr, QuireStreamInput, nullptr);
}

void OVFourFileReader::RemoveKeyHandlers()
{
    quire_globals* globals = GetQuireGlobals();
    for (std::int16_t key : GetProgramKeys())
        quire_remove_handler(globals, key);
}

void OVFourFileReader::FinishRead(OVSPDocument& document)
{
    OVSPText& text = *document.GetSPText();
    OVFourFileAnchoredData::ConvertScriptNoteEmbeds(text);
    text.CollapseAllDualDialogues();
    document.InitPageDisplay();
    // Every element's style registered again, so that the paragraphs take
    // the styles the file's elements gave them.
    if (OVElementList* elements = text.GetElementList()) {
        const OVElementList copy = *elements;
        text.SetElements(copy, true);
    }
}

void OVFourFileReader::ReportDamage(OVSPDocument& document)
{
    // Opened, but cut short: the writer must know before saving it.
    // The file being opened: the document is not titled before it is read.
    OVPlatformDocument* platform = document.GetPlatformDocument();
    const std::string name = platform ? platform->GetFileSpec().GetName() : std::string();
    OVDialogFactory::ShowMessageBox(
        ReplaceAll(OVString(OVXMLStringKey("kOlderFileDamaged")).mString, "^0", name),
        std::string(), OVDialogFactory::kOKButtons, kCautionDialogType);
}

std::int16_t OVFourFileReader::HandleKeyedRecord(quire_document_ref document, std::int16_t key,
                                                 quire_memory_ref data, std::int32_t*, void*,
                                                 std::int32_t*)
{
    // The engine reads a record again while its procedure answers 0: every
    // record is consumed, also those not taken.
    constexpr std::int16_t kConsumed = 1;
    // Records inside the header's own text (read inside this read) and of
    // texts other than a script's are not the script's.
    auto* text = dynamic_cast<OVSPText*>(OVQuireText::FromDocument(document));
    const FourFileKey* entry = FindFourFileKey(key);
    if (!text || !entry || !data)
        return kConsumed;
    bool refused = false;
    try {
        ReadFourFileRecord(*entry, *text, data);
    } catch (const std::exception&) {
        refused = true;
    }
    if (refused)
        quire_raise_keyed_failure(quire_get_globals(document), kFourFileRecordRefused);
    return kConsumed;
}
