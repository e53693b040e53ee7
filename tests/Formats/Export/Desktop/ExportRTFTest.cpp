#include "ExportTestSupport.h"
#include "OVExportObjectFactory.h"
#include "OVFileSpec.h"
#include "OVFontDesc.h"
#include "OVFontTable.h"
#include "OVParagraphDesc.h"
#include "OVRTDocument.h"
#include "OVRTFExportObject.h"
#include "OVRTText.h"
#include "OVRichTextFormat.h"
#include "OVTabDelimitBasedEditingFormat.h"
#include "QuireMemory.h"
#include "RTFAndConverterImport.h"
#include "StFakeDialogFactory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr const char* kRTFExportType = "public.rtf";
constexpr const char* kRTFSettingsLine =
    "\\widowctrl\\ftnbj\\ftnrestart\\fracwidth \\sectd \\linemod0\\linex0\\cols1\\endnhere \r";

// The file's number of an installed family, from the installed-font table.
std::string RTFFontNumber(const std::string& family)
{
    const OVFontTable* fonts = OVFontTable::Instance();
    return std::to_string(fonts ? fonts->IndexOf(family) + 1 : 0);
}

// Installed families other than the screenplay font whose names a font
// table holds as they are.
std::vector<std::string> RTFOtherFamilies()
{
    std::vector<std::string> families;
    const OVFontTable* fonts = OVFontTable::Instance();
    for (int i = 0; fonts && i < fonts->GetCount(); ++i) {
        const std::string& name = fonts->GetAt(i)->mName;
        if (!name.empty() && name != "Courier Orvane" &&
            name.find_first_of(";{}\\") == std::string::npos &&
            static_cast<unsigned char>(name[0]) < 0x80)
            families.push_back(name);
    }
    return families;
}

std::string RTFReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

class RTFExportTest : public ExportTest
{
protected:
    // The bytes the RTF exporter writes for any document.
    static std::string RTFOf(OVDocument& document)
    {
        OVMemObject memory(256, 256);
        std::unique_ptr<OVCoreExportObject> exporter =
            OVCoreExportObjectFactory::Instance()->CreateExportObject(kRTFExportType, &document,
                                                                      "Doc", memory);
        const char* data = nullptr;
        const int length = exporter->ExportToBuffer(data);
        return std::string(data, static_cast<std::size_t>(length));
    }

    // A text document of the paragraphs, the last without a return.
    static std::unique_ptr<OVRTDocument> TextOf(const std::vector<std::string>& paragraphs)
    {
        auto document = std::make_unique<OVRTDocument>(nullptr);
        std::string bytes;
        for (std::size_t i = 0; i < paragraphs.size(); ++i)
            bytes += (i == 0 ? "" : "\r") + paragraphs[i];
        SetText(*document->GetRTText(), bytes);
        return document;
    }

    static void Format(OVQuireText& text, int paragraph, const OVFontDesc& font)
    {
        const std::int32_t start = ParagraphStartOf(text, paragraph);
        const std::int32_t end = ParagraphStartOf(text, paragraph + 1);
        text.ApplyFontDesc(font, OVRangeSpec(start, end), 0);
    }
    static void Format(OVQuireText& text, int paragraph, const OVParagraphDesc& layout)
    {
        const std::int32_t start = ParagraphStartOf(text, paragraph);
        text.SetParagraphSpec(layout, OVRangeSpec(start, start));
    }
    // The start of the paragraph with the index; the text's length past
    // the last.
    static std::int32_t ParagraphStartOf(OVQuireText& text, int index)
    {
        const std::string all = text.GetText(OVDocumentRangeSpec(), false, false);
        std::size_t start = 0;
        for (int i = 0; i < index; ++i) {
            start = all.find('\r', start);
            if (start == std::string::npos)
                return static_cast<std::int32_t>(all.size());
            ++start;
        }
        return static_cast<std::int32_t>(start);
    }
    // The paragraph groups of a file, each without its line end.
    static std::vector<std::string> Groups(const std::string& rtf)
    {
        std::vector<std::string> groups;
        for (std::size_t at = rtf.find("{\\pard"); at != std::string::npos;
             at = rtf.find("{\\pard", at + 1))
            groups.push_back(rtf.substr(at, rtf.find("}\r", at) + 1 - at));
        return groups;
    }
};

// An empty text: the header, no font (so no default font), no paragraph
// group, the closing brace; the work is the characters and two more.
TEST_F(RTFExportTest, EmptyTextIsTheHeaderAndTheClosingBrace)
{
    const std::unique_ptr<OVRTDocument> empty = TextOf({""});
    EXPECT_EQ(RTFOf(*empty), std::string("{\\rtf1\\ansi {\\fonttbl}") + kRTFSettingsLine +
                                 "\\margl0\\margr0\\paperw12240}");
    for (const auto& [text, work] : std::vector<std::pair<std::string, int>>{{"", 2}, {"Hi", 4}}) {
        const std::unique_ptr<OVRTDocument> document = TextOf({text});
        OVMemObject memory(16, 16);
        OVRTFExportObject exporter(document->GetRTText(), new OVOTextStream(memory), "Doc");
        EXPECT_EQ(exporter.GetWorkCount(), work) << text;
    }
}

// A script's header: its font in the table and the default font, then the
// style sheet with one style per element, in the element list's order.
TEST_F(RTFExportTest, ScriptHeaderAndStyleSheet)
{
    const std::unique_ptr<OVSPDocument> script =
        ScriptOf({{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                  {OVElement::kCharacterType, "BOB"},
                  {OVElement::kDialogueType, "Hi."}});
    OVSPText& text = *script->GetSPText();
    OVElementList& elements = *text.GetElementList();
    OVElement& heading = *elements.FindByType(OVElement::kSceneHeadingType);
    heading.GetParagraphSpec().SetSpaceBefore(1);
    OVElement& dialogue = *elements.FindByType(OVElement::kDialogueType);
    dialogue.GetParagraphSpec().SetSpacing(kDoubleSpacing);
    dialogue.GetParagraphSpec().SetLeftIndent(180);
    dialogue.GetParagraphSpec().SetRightIndent(432);
    dialogue.GetParagraphSpec().SetSpaceBefore(0);
    dialogue.SetReturnKey("Parenthetical");
    OVElement& shot = *elements.FindByType(OVElement::kShotType);
    shot.SetReturnKey("Nowhere");

    const std::string rtf = RTFOf(*script);
    const std::string courier = RTFFontNumber("Courier Orvane");
    ASSERT_NE(courier, "0");
    const std::string start = "{\\rtf1\\ansi\\deff" + courier + " {\\fonttbl{\\f" + courier +
                              "\\fcharset0 Courier Orvane;}}"
                              "{\\stylesheet{\\f" +
                              courier + " \\sbasedon222\\snext0 Normal;}\r";
    ASSERT_EQ(rtf.substr(0, start.size()), start);

    // The right indent counts from the text area's right edge, wherever a
    // window has placed the area.
    OVGenericRect<int> wrap = text.GetWrapRect();
    const std::string dialogueEntry = "{\\s6\\sl160\\li3600\\ri" +
                                      std::to_string((wrap.mWidth - 432) * 20) + "\\f" + courier +
                                      "\\sb0 \\sbasedon0\\snext5 DIALOGUE;}\r";
    EXPECT_NE(rtf.find(dialogueEntry), std::string::npos) << rtf;
    wrap.mX += 137;
    text.SetWrapRect(wrap);
    ASSERT_EQ(text.GetWrapRect().mX, wrap.mX);
    EXPECT_EQ(RTFOf(*script), rtf);
    // Each element's entry, numbered in list order, with what sets it apart.
    const struct
    {
        int mNumber;
        std::vector<std::string> mHolds;
        std::vector<std::string> mLacks;
    } entries[] = {
        {1, {" \\sbasedon0\\snext", " GENERAL;}\r"}, {"\\caps"}},
        {2, {"\\caps", "\\sb240", " \\sbasedon0\\snext3 SCENE HEADING;}\r"}, {"\\sl"}},
        {3, {" \\sbasedon0\\snext", " ACTION;}\r"}, {"\\caps"}},
        {4, {"\\caps", " \\sbasedon0\\snext6 CHARACTER;}\r"}, {}},
        {8, {" \\sbasedon0\\snext3 SHOT;}\r"}, {}},
        {9, {" CAST LIST;}\r"}, {}},
    };
    std::size_t previous = start.size();
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.mNumber);
        const std::size_t at = rtf.find("{\\s" + std::to_string(entry.mNumber) + "\\");
        ASSERT_NE(at, std::string::npos);
        EXPECT_GE(at, previous);
        previous = at;
        const std::string text = rtf.substr(at, rtf.find('\r', at) + 1 - at);
        for (const std::string& part : entry.mHolds)
            EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
        for (const std::string& part : entry.mLacks)
            EXPECT_EQ(text.find(part), std::string::npos) << part << " in " << text;
    }
    EXPECT_NE(rtf.find(std::string(" CAST LIST;}\r}\r") + kRTFSettingsLine +
                       "\\margl0\\margr0\\paperw12240{\\pard"),
              std::string::npos);
}

// Each paragraph of a script carries its element's style, one past the
// element's index; the last one ends in a paragraph mark without having a
// return; the file ends with the document's brace.
TEST_F(RTFExportTest, ScriptParagraphsCarryTheirElementStyles)
{
    const std::unique_ptr<OVSPDocument> script =
        ScriptOf({{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                  {OVElement::kCharacterType, "BOB"},
                  {OVElement::kDialogueType, "Hi."}});
    const std::string rtf = RTFOf(*script);
    const std::vector<std::string> groups = Groups(rtf);
    ASSERT_EQ(groups.size(), 3u) << rtf;
    const struct
    {
        std::string mStyle;
        std::string mEnd;
    } expected[] = {
        {"\\s2\\fi", " INT. HOUSE - DAY\\par }"},
        {"\\s4\\fi", " BOB\\par }"},
        {"\\s6\\fi", " Hi.\\par }"},
    };
    for (std::size_t i = 0; i < groups.size(); ++i) {
        SCOPED_TRACE(groups[i]);
        EXPECT_EQ(groups[i].rfind("{\\pard\\plain \\ql ", 0), 0u);
        EXPECT_NE(groups[i].find(expected[i].mStyle), std::string::npos);
        EXPECT_EQ(groups[i].substr(groups[i].size() - expected[i].mEnd.size()), expected[i].mEnd);
    }
    EXPECT_EQ(rtf.substr(rtf.size() - 3), "}\r}");
}

// A text document's paragraph groups: alignment, character style in its
// order, space before, font, size, spacing and indents, no element style.
TEST_F(RTFExportTest, ParagraphFormats)
{
    const std::vector<std::string> others = RTFOtherFamilies();
    ASSERT_FALSE(others.empty());
    const std::string& family = others.front();
    const std::unique_ptr<OVRTDocument> document =
        TextOf({"Centred.", "Right.", "Justified.", "Spaced.", "Double.", "Indented."});
    OVRTText& text = *document->GetRTText();
    const OVGenericRect<int> wrap = text.GetWrapRect();
    for (int i = 0; i < 6; ++i) {
        Format(text, i, OVFontDesc::MakeFont("Courier Orvane"));
        Format(text, i, OVParagraphDesc::MakeIndents(0, 0, wrap.mWidth));
    }
    Format(text, 0, OVParagraphDesc::MakeAlignment(1));
    Format(text, 0, OVFontDesc::MakeAddStyles(kBoldStyle | kAllCapsStyle));
    Format(text, 0, OVFontDesc::MakeSize(14));
    Format(text, 0, OVFontDesc::MakeFont(family));
    Format(text, 1, OVParagraphDesc::MakeAlignment(2));
    Format(text, 1, OVFontDesc::MakeAddStyles(kItalicStyle | kUnderlineStyle));
    Format(text, 2, OVParagraphDesc::MakeAlignment(3));
    Format(text, 3, OVParagraphDesc::MakeSpacing(kOneAndAHalfSpacing));
    Format(text, 3, OVParagraphDesc::MakeSpaceBefore(6));
    Format(text, 4, OVParagraphDesc::MakeSpacing(kDoubleSpacing));
    Format(text, 5, OVParagraphDesc::MakeIndents(36, 72, 360));
    const std::string courier = RTFFontNumber("Courier Orvane");
    const std::string other = RTFFontNumber(family);
    const std::string plainIndents = "\\fi0\\ri0\\li0 ";

    const std::vector<std::string> expected = {
        "{\\pard\\plain \\qc \\b\\caps\\sb0\\f" + other + "\\fs28" + plainIndents +
            "Centred.\\par }",
        "{\\pard\\plain \\qr \\i\\ul\\sb0\\f" + courier + "\\fs24" + plainIndents + "Right.\\par }",
        "{\\pard\\plain \\qj \\sb0\\f" + courier + "\\fs24" + plainIndents + "Justified.\\par }",
        "{\\pard\\plain \\ql \\sb120\\f" + courier + "\\fs24\\sl160" + plainIndents +
            "Spaced.\\par }",
        "{\\pard\\plain \\ql \\sb0\\f" + courier + "\\fs24\\sl180" + plainIndents +
            "Double.\\par }",
        "{\\pard\\plain \\ql \\sb0\\f" + courier + "\\fs24\\fi720\\ri" +
            std::to_string((wrap.mWidth - 360) * 20) + "\\li1440 Indented.\\par }",
    };
    const std::string rtf = RTFOf(*document);
    EXPECT_EQ(Groups(rtf), expected) << rtf;
    // Both families in the table, in its order.
    const std::string first = std::stoi(other) < std::stoi(courier) ? other : courier;
    const std::string second = first == other ? courier : other;
    const std::string name = [&](const std::string& number) {
        return number == other ? family : std::string("Courier Orvane");
    }(first);
    EXPECT_NE(rtf.find("{\\fonttbl{\\f" + first + "\\fcharset0 " + name + ";}{\\f" + second),
              std::string::npos)
        << rtf;
}

// Every character the text can hold comes out as an "\ansi" reader reads
// it, or as the control word that stands for it.
TEST_F(RTFExportTest, CharactersAreEscapedAndConverted)
{
    const struct
    {
        std::string mText;
        std::string mExpected;
    } cases[] = {
        {"a{b}c\\d", "a\\{b\\}c\\\\d"},
        {"one\rtwo\nthree\ffour", "one\\par two\\line three\\pagebb four"},
        {"tab\there", "tab\there"},
        {"caf\x8E \x80\x9F", "caf\xE9 \xC4\xFC"},
        {"\xAE\xAF\xBE\xBF\xCB\xCC\xCD\xD8\xD9\xE5\xEF",
         "\xC6\xD8\xE6\xF8\xC0\xC3\xD5\xFF\xDD\xC2\xD4"},
        {"\xA5 \xD0 \xD1", "\\bullet  \\endash  \\emdash "},
        {"\xC9 \xA1 \xAA \xA8 \xCE \xCA", "\\'85 \\'b0 \\'99 \\'ae \\'8c \\'a0"},
        {"\xB0\xAD\xF0", "???"},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(OVRTFExportObject::EscapeText(testCase.mText), testCase.mExpected)
            << testCase.mText;

    // Through the exporter: the quotes straightened first, braces kept
    // apart from the file's groups.
    const std::unique_ptr<OVRTDocument> document = TextOf({"\xD2Hi\xD3 {x} \xD4o\xD5 \\"});
    const std::vector<std::string> groups = Groups(RTFOf(*document));
    ASSERT_EQ(groups.size(), 1u);
    const std::string end = " \"Hi\" \\{x\\} 'o' \\\\\\par }";
    EXPECT_EQ(groups[0].substr(groups[0].size() - end.size()), end) << groups[0];
}

// Nine families in the table: a line end after the third and the seventh
// entry.
TEST_F(RTFExportTest, FontTableBreaksItsLines)
{
    std::vector<std::string> families = RTFOtherFamilies();
    ASSERT_GE(families.size(), 9u);
    families.resize(9);
    const std::unique_ptr<OVRTDocument> document = TextOf(families);
    OVRTText& text = *document->GetRTText();
    for (int i = 0; i < 9; ++i)
        Format(text, i, OVFontDesc::MakeFont(families[static_cast<std::size_t>(i)]));
    std::string table = "{\\fonttbl";
    const OVFontTable& fonts = *OVFontTable::Instance();
    int written = 0;
    for (int i = 0; i < fonts.GetCount(); ++i) {
        if (std::find(families.begin(), families.end(), fonts.GetAt(i)->mName) == families.end())
            continue;
        table += "{\\f" + std::to_string(i + 1) + "\\fcharset0 " + fonts.GetAt(i)->mName + ";}";
        ++written;
        if (written == 3 || written == 7)
            table += "\r";
    }
    table += "}\\widowctrl";
    const std::string rtf = RTFOf(*document);
    EXPECT_NE(rtf.find(table), std::string::npos) << rtf;
}

// Walking the paragraphs keeps the text's engine memory locked; a
// cancelled export lets go of it at once, not only when it is deleted, and
// the file keeps what was written, without its closing brace.
TEST_F(RTFExportTest, CancelLetsGoOfTheText)
{
    const std::unique_ptr<OVRTDocument> document = TextOf({"One.", "Two."});
    OVRTText& text = *document->GetRTText();
    const std::uint16_t before = quire_get_lock_count(text.GetQuireRef());
    // Cancelled once the header step has run; what the text's lock count
    // was then is kept.
    struct CancelAfterHeader : OVFakeProgressDialog
    {
        CancelAfterHeader(OVFakeProgressLog& log, OVRTText& text, std::uint16_t& locks)
            : OVFakeProgressDialog(log), mText(text), mLocks(locks)
        {}
        void Increment(int amount) override
        {
            OVFakeProgressDialog::Increment(amount);
            if (!mCancelled)
                mLocks = quire_get_lock_count(mText.GetQuireRef());
            mCancelled = true;
        }
        OVRTText& mText;
        std::uint16_t& mLocks;
    };
    struct Factory : OVFakeDialogFactory
    {
        Factory(OVFakeProgressLog& log, OVRTText& text, std::uint16_t& locks)
            : OVFakeDialogFactory(log), mProgressLog(log), mText(text), mLocks(locks)
        {}
        std::unique_ptr<OVProgressDialog> CreateProgressDialog(const std::string&, bool,
                                                               bool) override
        {
            return std::make_unique<CancelAfterHeader>(mProgressLog, mText, mLocks);
        }
        OVFakeProgressLog& mProgressLog;
        OVRTText& mText;
        std::uint16_t& mLocks;
    };
    OVFakeProgressLog log;
    std::uint16_t duringExport = 0;
    OVDialogFactory::SetInstance(new Factory(log, text, duringExport));
    OVMemObject memory(16, 16);
    {
        OVRTFExportObject exporter(&text, new OVOTextStream(memory), "Doc");
        exporter.Export();
        EXPECT_TRUE(exporter.IsCancelledExport());
        EXPECT_GT(duringExport, before);
        EXPECT_EQ(quire_get_lock_count(text.GetQuireRef()), before);
    }
    OVDialogFactory::DeleteInstance();
    const std::string written(memory.GetData(), static_cast<std::size_t>(memory.GetLength()));
    EXPECT_NE(written.find("\\paperw"), std::string::npos) << written;
    EXPECT_EQ(written.find("{\\pard"), std::string::npos) << written;
    EXPECT_NE(written.back(), '}');
}

// A text document saved as RTF in a real file and opened again through the
// RTF import has the same paragraphs, families, sizes, styles and
// alignments.
TEST_F(RTFExportTest, RoundTripThroughTheImport)
{
    const std::vector<std::string> others = RTFOtherFamilies();
    ASSERT_FALSE(others.empty());
    const std::unique_ptr<OVRTDocument> document =
        TextOf({"A title", "Bold words", "Leaning {braces} \\ and caf\x8E", "Plain end"});
    OVRTText& text = *document->GetRTText();
    Format(text, 0, OVFontDesc::MakeFont(others.front()));
    Format(text, 0, OVFontDesc::MakeSize(18));
    Format(text, 0, OVParagraphDesc::MakeAlignment(1));
    Format(text, 1, OVFontDesc::MakeAddStyles(kBoldStyle));
    Format(text, 1, OVParagraphDesc::MakeAlignment(2));
    Format(text, 2, OVFontDesc::MakeAddStyles(kItalicStyle | kUnderlineStyle));
    Format(text, 2, OVFontDesc::MakeFont(others.front()));

    const std::filesystem::path file = std::filesystem::path(mFolder.GetPath()) / "Letter.rtf";
    OVRichTextFormat().Save(document.get(), OVFileSpec(file.string()), false);
    OVRTDocument reopened(nullptr);
    ASSERT_TRUE(ImportRTFIntoText(reopened, RTFReadFile(file), "Letter.rtf"));
    OVRTText& back = *reopened.GetRTText();

    const std::string all = text.GetText(OVDocumentRangeSpec(), false, false);
    const std::string allBack = back.GetText(OVDocumentRangeSpec(), false, false);
    // The import ends the last paragraph with its mark.
    EXPECT_EQ(allBack, all + "\r");
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const std::int32_t at = ParagraphStartOf(text, i);
        const OVFontDesc font = text.GetFontDesc(OVRangeSpec(at, at + 1));
        const OVFontDesc fontBack = back.GetFontDesc(OVRangeSpec(at, at + 1));
        EXPECT_EQ(fontBack.GetFont(), font.GetFont());
        EXPECT_EQ(fontBack.GetSize(), font.GetSize());
        const std::int32_t styles = kBoldStyle | kItalicStyle | kUnderlineStyle;
        EXPECT_EQ(fontBack.GetStyle() & styles, font.GetStyle() & styles);
        EXPECT_EQ(back.GetParagraphSpec(OVRangeSpec(at)).GetAlignment(),
                  text.GetParagraphSpec(OVRangeSpec(at)).GetAlignment());
    }
}

// Saving where no file can be made (a read-only folder, or a "folder" that
// is a file): the error reaches the caller and nothing is left behind, for
// both formats.
TEST_F(RTFExportTest, UnwritableFolderKeepsNothing)
{
    const std::unique_ptr<OVSPDocument> script =
        ScriptOf({{OVElement::kCharacterType, "BOB"}, {OVElement::kDialogueType, "Hi."}});
    const std::filesystem::path root = mFolder.GetPath();
    const std::filesystem::path locked = root / "locked";
    std::filesystem::create_directory(locked);
    std::ofstream(root / "plain") << "not a folder";
    std::vector<std::filesystem::path> folders = {root / "plain"};
    // The superuser writes into any folder.
    if (::geteuid() != 0)
        folders.push_back(locked);
    ::chmod(locked.c_str(), 0555);
    OVRichTextFormat rtf;
    OVTabDelimitBasedEditingFormat tabs;
    for (const std::filesystem::path& folder : folders) {
        for (OVExportSaveAsFormat* format : std::vector<OVExportSaveAsFormat*>{&rtf, &tabs}) {
            SCOPED_TRACE(folder.filename().string() + " " + format->GetDescription());
            const std::filesystem::path target = folder / ("Pilot." + format->GetExtension());
            EXPECT_THROW(format->Save(script.get(), OVFileSpec(target.string()), false),
                         std::exception);
            EXPECT_TRUE(std::filesystem::is_empty(locked));
            EXPECT_EQ(RTFReadFile(root / "plain"), "not a folder");
        }
    }
    ::chmod(locked.c_str(), 0755);
}
