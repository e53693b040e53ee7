/*
 * Rebuilds a script by appending one paragraph after another, each with the element its source
 * record or line calls for. The first ImportStep fixes the input size and picks the form from the
 * leading word; later steps go straight to that form's reader. Both readers end in WriteParagraph,
 * which appends at the end of the script. Progress is the stream position itself: a reader that
 * cannot go on puts the stream back where it was, and ImportStep takes the lack of movement as the
 * end.
 */
#include "OVFileConverterImportObject.h"

#include "OVElement.h"
#include "OVElementList.h"
#include "OVFileType.h"
#include "OVFileTypeRegistry.h"
#include "OVFourCharCode.h"
#include "OVIStream.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScribefillHandoff.h"
#include "OVTextPosition.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

constexpr int kConverterHeaderValues = 4;
constexpr std::size_t kConverterTransitionBlanks = 10;

} // namespace

OVFileConverterImportObject::OVFileConverterImportObject(OVSPText* text, OVIStream* stream,
                                                         const std::string& name)
    : OVImportObject(text, stream, name), mScriptText(text)
{}

int OVFileConverterImportObject::GetWorkCount()
{
    // Negative until the first step has measured the input.
    if (mInputSize >= 0)
        return mInputSize;
    return GetStream() ? GetStream()->GetSize() : 0;
}

int OVFileConverterImportObject::ElementOfCode(std::int32_t code)
{
    // In the order of the codes, which count from 1: code 3 gives Character. Codes outside 1 to 8
    // give General, so an unknown one still keeps its text.
    static const int kTypes[] = {OVElement::kSceneHeadingType, OVElement::kActionType,
                                 OVElement::kCharacterType,    OVElement::kParentheticalType,
                                 OVElement::kDialogueType,     OVElement::kTransitionType,
                                 OVElement::kCastListType,     OVElement::kActType};
    if (code >= 1 && code <= 8)
        return kTypes[code - 1];
    return OVElement::kGeneralType;
}

int OVFileConverterImportObject::ElementOfLine(const std::string& line, std::size_t& removed)
{
    removed = 0;
    // An empty line counts as blank too, since all_of holds for no characters. The cast matters:
    // isspace is undefined for a negative char.
    const bool blank = std::all_of(line.begin(), line.end(), [](char c) {
        return std::isspace(static_cast<unsigned char>(c)) != 0;
    });
    if (blank)
        return 0;
    std::size_t tabs = 0;
    // Counting stops at three, so a fourth tab stays in the text. "\t\t\tJOHN\r" loses three bytes
    // and becomes a Character.
    while (tabs < line.size() && tabs < 3 && line[tabs] == '\t')
        ++tabs;
    if (tabs > 0) {
        removed = tabs;
        return tabs == 3   ? OVElement::kCharacterType
               : tabs == 2 ? OVElement::kParentheticalType
                           : OVElement::kDialogueType;
    }
    // Leading blanks are dropped even when there are too few for a transition: four blanks before
    // "He waits." leave an Action without them.
    while (removed < line.size() && line[removed] == ' ')
        ++removed;
    if (removed >= kConverterTransitionBlanks)
        return OVElement::kTransitionType;
    const bool lower = std::any_of(line.begin(), line.end(), [](char c) {
        return std::islower(static_cast<unsigned char>(c)) != 0;
    });
    return lower ? OVElement::kActionType : OVElement::kSceneHeadingType;
}

std::int32_t OVFileConverterImportObject::Remaining() const
{
    // Depends on mInputSize being set; while it is still -1 the result is negative and ReadWord
    // refuses to read.
    return mInputSize - GetStream()->GetPosition();
}

bool OVFileConverterImportObject::ReadWord(std::int32_t& word)
{
    if (Remaining() < 4)
        return false;
    GetStream()->ReadLong(word);
    return true;
}

bool OVFileConverterImportObject::ImportStep(int& position)
{
    OVIStream* stream = GetStream();
    if (!stream)
        return false;
    if (mInputSize < 0) {
        mInputSize = stream->GetSize();
        // Remembered so that the probe for the format code can be undone; otherwise the older form
        // would lose its first four bytes.
        const std::int32_t start = stream->GetPosition();
        const std::int32_t code = OVFileTypeRegistry::GetMacType(kFileTypeOcf).GetCode();
        std::int32_t word = 0;
        if (ReadWord(word) && word == code) {
            mCurrentForm = true;
            for (int i = 0; i < kConverterHeaderValues; ++i) {
                if (!ReadWord(word)) {
                    // A header cut short ends the import short of the end.
                    position = stream->GetPosition();
                    return false;
                }
            }
        } else {
            stream->SetPosition(start);
        }
    }
    // Taken after the header, so that header bytes do not pass for progress of the record reader.
    const std::int32_t before = stream->GetPosition();
    if (Remaining() > 0) {
        if (mCurrentForm)
            CurrentFormStep();
        else
            OlderFormStep();
    }
    position = stream->GetPosition();
    // A record cut by the end moved nothing: the import ends there.
    return position != mInputSize && position != before;
}

void OVFileConverterImportObject::CurrentFormStep()
{
    OVIStream& stream = *GetStream();
    const std::int32_t start = stream.GetPosition();
    std::int32_t tag = 0;
    std::int32_t length = 0;
    // The length counts the bytes after the tag and length words. Testing it against what is left
    // also keeps the buffer below from outgrowing the input. A cut record rewinds to its tag,
    // which ends the import.
    if (!ReadWord(tag) || !ReadWord(length) || length > Remaining()) {
        stream.SetPosition(start);
        return;
    }
    if (length < 0) {
        // Nothing after it can be found: keep what was read.
        stream.SetPosition(mInputSize);
        return;
    }
    // The body is read before the tag is looked at, so records of other kinds are skipped with the
    // stream at the next tag.
    std::vector<char> body(static_cast<std::size_t>(length));
    if (length > 0)
        stream.ReadBytes(body.data(), length);
    if (tag != kTextRecordTag || length < 4)
        return;
    const auto* bytes = reinterpret_cast<const unsigned char*>(body.data());
    // The first four bytes of the body are the code and the rest is text: a length of 9 means five
    // characters. Unsigned shifts keep a high first byte from overflowing a signed value.
    const std::int32_t code = static_cast<std::int32_t>(
        (static_cast<std::uint32_t>(bytes[0]) << 24) |
        (static_cast<std::uint32_t>(bytes[1]) << 16) | (static_cast<std::uint32_t>(bytes[2]) << 8) |
        static_cast<std::uint32_t>(bytes[3]));
    std::string text(body.begin() + 4, body.end());
    const std::size_t nul = text.find('\0');
    if (nul != std::string::npos) {
        // A paragraph cut at a NUL keeps its mark, else the next record's
        // text would run into it.
        const bool marked = text.back() == '\r';
        text.resize(nul);
        if (marked)
            text += '\r';
    }
    try {
        WriteParagraph(ElementOfCode(code), text);
    } catch (...) {
        // The record is lost; the next one is read.
    }
}

void OVFileConverterImportObject::OlderFormStep()
{
    OVIStream& stream = *GetStream();
    std::string line;
    // The CR stays in the line as its paragraph mark. The last line may end at the end of the
    // input without one.
    while (Remaining() > 0) {
        char c = 0;
        stream.ReadBytes(&c, 1);
        line += c;
        if (c == '\r')
            break;
    }
    std::size_t removed = 0;
    const int element = ElementOfLine(line, removed);
    // A blank line inserts nothing, but its bytes were consumed, so the import goes on.
    if (element != 0)
        WriteParagraph(element, line.substr(removed));
}

void OVFileConverterImportObject::WriteParagraph(int elementType, const std::string& text)
{
    if (!mScriptText)
        return;
    OVSPText& script = *mScriptText;
    OVElementList* elements = script.GetElementList();
    OVElement* element = elements ? elements->FindByType(elementType) : nullptr;
    // An element list without the wanted type falls back to General; if that is missing too, the
    // text is inserted without applying an element.
    if (!element && elements)
        element = elements->FindByType(OVElement::kGeneralType);
    // The handoff gets the paragraph without its mark, while the script gets the text unchanged.
    std::string learned = text;
    if (!learned.empty() && learned.back() == '\r')
        learned.pop_back();
    if (OVScribefillHandoff* scribefill = OVScribefillHandoff::GetInstalled())
        scribefill->LearnParagraph(learned, script, element ? element->GetTypeCode() : elementType);
    // The old end is where the new paragraph will start; it must be taken before the insertion for
    // ApplyElement to find that paragraph.
    const std::int32_t start = script.GetTextLength();
    script.InsertTextAt(text, OVTextPosition(start));
    // Measured again because the insertion moved the end, where the selection is to stand.
    const std::int32_t end = script.GetTextLength();
    script.SetSelection(OVRangeSpec(end), false);
    if (element)
        script.ApplyElement(*element, OVRangeSpec(start, start), true);
}
