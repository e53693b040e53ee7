/*
 * Checks the Qt-backed clipboard from both sides: data put through OVClipboard is read back
 * through QClipboard or a QMimeData, and data set there is read through OVClipboard. Text crosses
 * as Mac OS Roman with CR inside and Unicode with LF outside, while program types cross as raw
 * bytes under a MIME name made from their code. The first fixture installs an OMClipboard over an
 * emptied system clipboard, which the whole process shares, so it is cleared before and after each
 * test. The X11 tests at the end repeat the main crossings with xclip as a real second program and
 * need the event loop to keep running meanwhile.
 */
#include "OMClipboard.h"
#include "OVClipboard.h"
#include "OVException.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVOStream.h"
#include "OVStreamObject.h"
#include "OVTextScrapType.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

// The MIME name is spelled out rather than taken from GetMimeType, so these tests also notice a
// change of the name that goes outside. The two constants must stay in step: the last four
// characters are the code.
const OVFourCharCode kSceneType("SCNE");
const QString kSceneMime = QStringLiteral("application/x-orvane-SCNE");

// The length is passed along, so zero bytes inside the block are kept and compared too.
std::string ScrapBlockBytesOf(const OVMemObject& block)
{
    return std::string(block.GetData(), static_cast<std::size_t>(block.GetLength()));
}

std::unique_ptr<OVMemObject> BlockOf(const std::string& bytes)
{
    auto block = std::make_unique<OVMemObject>(16, 16);
    block->Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    return block;
}

// Read and Write must handle the same fields in the same order. The object frame around them comes
// from ReadObject and PutStreamObject, not from here.
class Record : public OVStreamObject
{
public:
    void Read(OVIStream& stream) override { stream.ReadStdString(mName); }
    void Write(OVOStream& stream) override { stream.WriteStdString(mName); }
    std::string mName;
};

// The Qt clipboard installed as the program's, over an empty system
// clipboard.
class OMClipboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixture keeps a plain pointer for the calls that only OMClipboard has, such as
        // TakeDragData. It never deletes the object itself; TearDown ends the installation through
        // DeleteInstance, after which mClipboard must not be used.
        mClipboard = new OMClipboard;
        OVClipboardImp::SetInstance(mClipboard);
        System().clear();
    }
    void TearDown() override
    {
        System().clear();
        OVClipboardImp::DeleteInstance();
    }

    // Qt's clipboard belongs to the application object, so a QGuiApplication must exist before a
    // test of this fixture runs.
    static QClipboard& System() { return *QGuiApplication::clipboard(); }

    OMClipboard* mClipboard = nullptr;
};

TEST_F(OMClipboardTest, TextReachesOtherProgramsAsUnicodeAndComesBackAsTheSameBytes)
{
    // "Café “x”" in Mac OS Roman.
    const std::string roman = "Caf\x8E \xD2x\xD3";
    // Eight bytes go in. 0x8E becomes the two UTF-8 bytes C3 A9, and the quotes 0xD2 and 0xD3
    // become three bytes each, so thirteen bytes are expected outside.
    OVClipboard::PutText(roman);
    EXPECT_EQ(System().text(), QString::fromUtf8("Caf\xC3\xA9 \xE2\x80\x9Cx\xE2\x80\x9D"));
    // The raw text/plain bytes are checked besides text(), because text() decodes them and would
    // not show which encoding was stored.
    EXPECT_EQ(System().mimeData()->data(QStringLiteral("text/plain")),
              QByteArray("Caf\xC3\xA9 \xE2\x80\x9Cx\xE2\x80\x9D"));

    const std::unique_ptr<OVMemObject> back = OVClipboard::GetData(kTextScrapType);
    EXPECT_EQ(ScrapBlockBytesOf(*back), roman);
    // The block comes back positioned at its start, so a stream laid over it reads from the first
    // byte without a rewind.
    EXPECT_EQ(back->GetPosition(), 0);
    EXPECT_TRUE(OVClipboard::HasData(kTextScrapType));
}

TEST_F(OMClipboardTest, TextOfAnotherProgramComesInAsMacRoman)
{
    // The two UTF-8 bytes C3 AB are one character, which is the single byte 0x91 in Mac OS Roman.
    System().setText(QString::fromUtf8("No\xC3\xABl"));
    EXPECT_EQ(ScrapBlockBytesOf(*OVClipboard::GetData(kTextScrapType)), "No\x91l");
    // Characters that Mac OS Roman lacks are marked, the rest is kept.
    System().setText(QString::fromUtf8("ab\xE6\x97\xA5"
                                       "c"));
    // One question mark stands for one character, not for each of its three UTF-8 bytes. The
    // literal above is split because a "c" directly after \xA5 would be read as another hex digit.
    EXPECT_EQ(ScrapBlockBytesOf(*OVClipboard::GetData(kTextScrapType)), "ab?c");
}

// Lines end with CR in the program and with LF in the programs beside it.
TEST_F(OMClipboardTest, LineEndsAreLineFeedsOutsideAndReturnsInside)
{
    // Each CR is turned on its own, so the empty line between "two" and "three" survives as two
    // line feeds and returns as two CRs.
    OVClipboard::PutText("one\rtwo\r\rthree");
    EXPECT_EQ(System().text(), QStringLiteral("one\ntwo\n\nthree"));
    EXPECT_EQ(ScrapBlockBytesOf(*OVClipboard::GetData(kTextScrapType)), "one\rtwo\r\rthree");

    // A CR LF pair is one line end and becomes one CR: "a\r\nb\r\n\r\nc" has three pairs and
    // yields three CRs. The reverse order, LF then CR, is two line ends and yields two. A lone CR
    // from outside stays as it is.
    const struct
    {
        const char* outside;
        const char* inside;
    } cases[] = {
        {"a\nb\n", "a\rb\r"},
        {"a\r\nb\r\n\r\nc", "a\rb\r\rc"},
        {"a\rb", "a\rb"},
        {"a\n\rb\r", "a\r\rb\r"},
    };
    for (const auto& c : cases) {
        System().setText(QString::fromLatin1(c.outside));
        EXPECT_EQ(ScrapBlockBytesOf(*OVClipboard::GetData(kTextScrapType)), c.inside) << c.outside;
    }
}

TEST_F(OMClipboardTest, ProgramTypesTravelAsRawBytesUnderTheirOwnName)
{
    // The explicit length of 6 is needed because the first byte is zero and would otherwise end
    // the string at once. The bytes also include 0xFF, which a text conversion would change. The
    // split keeps "abc" from being read as hex digits of the escape before it.
    const std::string bytes("\0\x01\xFF"
                            "abc",
                            6);
    OVClipboard::PutData(kSceneType, *BlockOf(bytes));
    EXPECT_EQ(System().mimeData()->data(kSceneMime), QByteArray(bytes.data(), 6));
    EXPECT_EQ(ScrapBlockBytesOf(*OVClipboard::GetData(kSceneType)), bytes);
    EXPECT_TRUE(OVClipboard::HasData(kSceneType));
    // Putting a program type does not make the clipboard claim text as well.
    EXPECT_FALSE(OVClipboard::HasData(kTextScrapType));
}

TEST_F(OMClipboardTest, EachPutKeepsTheProgramsOtherTypesUntilCleared)
{
    // QClipboard holds one QMimeData that is replaced as a whole, so a put has to carry over the
    // types put earlier. The test puts text, then a scene, then text again, and expects the scene
    // to outlive the second text.
    OVClipboard::PutText("scene text");
    OVClipboard::PutData(kSceneType, *BlockOf("scene"));
    EXPECT_EQ(ScrapBlockBytesOf(*OVClipboard::GetData(kTextScrapType)), "scene text");
    EXPECT_EQ(ScrapBlockBytesOf(*OVClipboard::GetData(kSceneType)), "scene");
    // The same type again replaces its data only.
    OVClipboard::PutText("other text");
    EXPECT_EQ(ScrapBlockBytesOf(*OVClipboard::GetData(kSceneType)), "scene");
    EXPECT_EQ(ScrapBlockBytesOf(*OVClipboard::GetData(kTextScrapType)), "other text");

    OVClipboard::Clear();
    EXPECT_FALSE(OVClipboard::HasData(kTextScrapType));
    EXPECT_FALSE(OVClipboard::HasData(kSceneType));
}

TEST_F(OMClipboardTest, AnEmptyPasteboardHoldsNothing)
{
    EXPECT_FALSE(OVClipboard::HasData(kTextScrapType));
    EXPECT_FALSE(OVClipboard::HasData(kSceneType));
    // A missing type gives a block of length 0, not a null pointer, so callers may dereference the
    // result without asking HasData first.
    EXPECT_EQ(OVClipboard::GetData(kTextScrapType)->GetLength(), 0);
    EXPECT_EQ(OVClipboard::GetData(kSceneType)->GetLength(), 0);
    EXPECT_FALSE(OVClipboard::HasData(kTextScrapType, OVClipboard::kDragPasteboard));

    // Putting zero bytes counts as having no data: HasData stays false, just as if the type had
    // never been put.
    OVClipboard::PutText("");
    EXPECT_FALSE(OVClipboard::HasData(kTextScrapType));
    OVClipboard::PutData(kSceneType, *BlockOf(""));
    EXPECT_FALSE(OVClipboard::HasData(kSceneType));
}

TEST_F(OMClipboardTest, ForeignBytesUnderAProgramTypeAreReadWithinBounds)
{
    // The system clipboard takes ownership of the QMimeData in setMimeData, which is why it is
    // allocated with new and not deleted here.
    auto foreign = new QMimeData;
    foreign->setData(kSceneMime, QByteArray("\x7F\xFF\xFF\xFF"
                                            "ab",
                                            6));
    System().setMimeData(foreign);

    // The clipboard hands over the six bytes unjudged. It is ReadObject that takes the first four
    // as a frame length, 0x7FFFFFFF, finds two bytes behind them and throws instead of reading
    // past the block.
    const std::unique_ptr<OVMemObject> block = OVClipboard::GetData(kSceneType);
    EXPECT_EQ(block->GetLength(), 6);
    Record record;
    OVIStream stream(*block);
    try {
        stream.ReadObject(record);
        ADD_FAILURE() << "foreign data was taken as a record";
    } catch (const OVException& e) {
        EXPECT_EQ(e.GetMessage(), "Corrupted file");
    }
}

TEST_F(OMClipboardTest, TheDragPasteboardIsNotTheClipboard)
{
    // Both pasteboards get text, and the scene goes to the drag one alone, so a mix-up in either
    // direction shows: the system clipboard must keep "general" and must not gain a scene.
    OVClipboard::PutText("general");
    Record record;
    record.mName = "dragged";
    OVClipboard::PutStreamObject(kSceneType, record, OVClipboard::kDragPasteboard);
    OVClipboard::PutText("drag text", OVClipboard::kDragPasteboard);

    EXPECT_FALSE(OVClipboard::HasData(kSceneType));
    EXPECT_EQ(System().text(), QStringLiteral("general"));
    EXPECT_EQ(mClipboard->GetDragData().text(), QStringLiteral("drag text"));

    const std::unique_ptr<OVMemObject> block =
        OVClipboard::GetData(kSceneType, OVClipboard::kDragPasteboard);
    Record copy;
    OVIStream stream(*block);
    stream.ReadObject(copy);
    EXPECT_EQ(copy.mName, "dragged");
    // Reading the object uses up the whole block, so the frame length matches what was written and
    // nothing trails it.
    EXPECT_TRUE(stream.IsAtEnd());

    // Clearing one pasteboard leaves the other's data alone.
    OVClipboard::Clear(OVClipboard::kDragPasteboard);
    EXPECT_FALSE(OVClipboard::HasData(kSceneType, OVClipboard::kDragPasteboard));
    EXPECT_EQ(System().text(), QStringLiteral("general"));
}

TEST_F(OMClipboardTest, DragDataIsHandedToTheDragAndTakenFromTheDrop)
{
    OVClipboard::PutData(kSceneType, *BlockOf("scene"), OVClipboard::kDragPasteboard);
    // Taking the drag data passes ownership to the caller and leaves the drag pasteboard empty, as
    // the HasData check below shows. A second drag therefore does not start with the data of the
    // first.
    const std::unique_ptr<QMimeData> handed = mClipboard->TakeDragData();
    EXPECT_EQ(handed->data(kSceneMime), QByteArray("scene"));
    EXPECT_FALSE(OVClipboard::HasData(kSceneType, OVClipboard::kDragPasteboard));

    QMimeData dropped;
    // Data from a drop goes through the same conversions as the clipboard: text arrives as Mac OS
    // Roman, program types as the bytes they are.
    dropped.setText(QString::fromUtf8("No\xC3\xABl"));
    dropped.setData(kSceneMime, QByteArray("dropped"));
    mClipboard->SetDragData(dropped);
    EXPECT_EQ(ScrapBlockBytesOf(*OVClipboard::GetData(kSceneType, OVClipboard::kDragPasteboard)),
              "dropped");
    EXPECT_EQ(
        ScrapBlockBytesOf(*OVClipboard::GetData(kTextScrapType, OVClipboard::kDragPasteboard)),
        "No\x91l");
}

TEST_F(OMClipboardTest, OtherPasteboardNumbersNameNothing)
{
    OVClipboard::PutText("general");
    // An unknown number is no error. Puts and clears do nothing, reads give an empty block, and
    // neither real pasteboard is touched.
    for (int pasteboard : {-1, 2, 100}) {
        OVClipboard::PutText("lost", pasteboard);
        OVClipboard::PutData(kSceneType, *BlockOf("lost"), pasteboard);
        OVClipboard::Clear(pasteboard);
        EXPECT_FALSE(OVClipboard::HasData(kTextScrapType, pasteboard));
        EXPECT_EQ(OVClipboard::GetData(kSceneType, pasteboard)->GetLength(), 0);
    }
    EXPECT_EQ(System().text(), QStringLiteral("general"));
    EXPECT_FALSE(OVClipboard::HasData(kSceneType));
    EXPECT_FALSE(OVClipboard::HasData(kTextScrapType, OVClipboard::kDragPasteboard));
}

// A code is four bytes, and a shorter one is padded with spaces, so "ab" ends in %20%20. Spaces,
// the slash and the byte 0x8E are percent-escaped, while letters and the dot stay. The number
// 0x53434E45 is the bytes 53 43 4E 45, the same code as "SCNE". GetMimeType is static, so no
// clipboard has to be installed.
TEST(OMClipboardMimeTypeTest, NamesEveryCodeValidly)
{
    const struct
    {
        OVFourCharCode mType;
        const char* mMime;
    } cases[] = {
        {OVFourCharCode("SCNE"), "application/x-orvane-SCNE"},
        {OVFourCharCode("ab c"), "application/x-orvane-ab%20c"},
        {OVFourCharCode("ab"), "application/x-orvane-ab%20%20"},
        {OVFourCharCode("a/\x8E."), "application/x-orvane-a%2F%8E."},
        {OVFourCharCode(0x53434E45), "application/x-orvane-SCNE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mMime);
        EXPECT_EQ(OMClipboard::GetMimeType(c.mType), QString::fromLatin1(c.mMime));
    }
}

} // namespace

namespace {

// Runs xclip with the arguments and input while the event loop runs, so
// that this program can answer the X server for the clipboard it owns.
// Answers what xclip printed; empty when it failed or took too long.
QByteArray RunXclip(const QStringList& arguments, const QByteArray& input = QByteArray())
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), arguments);
    if (!xclip.waitForStarted(5000))
        return QByteArray();
    // A null array means no input, as for reading. An empty but non-null array would still be
    // sent, as empty input followed by its end.
    if (!input.isNull()) {
        xclip.write(input);
        // xclip reads its input until the end, so without closing the channel it would keep
        // waiting.
        xclip.closeWriteChannel();
    }
    QElapsedTimer timer;
    timer.start();
    // waitForFinished would block the event loop. When xclip asks for a clipboard that this
    // program owns, the answer could then not be sent, and both would wait until the time ran out.
    while (xclip.state() != QProcess::NotRunning && timer.elapsed() < 5000)
        QTest::qWait(10);
    if (xclip.state() != QProcess::NotRunning) {
        xclip.kill();
        xclip.waitForFinished(1000);
        return QByteArray();
    }
    return xclip.readAllStandardOutput();
}

// With the real X11 clipboard and xclip as the other program; skipped on
// the offscreen platform the suite normally runs on. Run it with
//   xvfb-run -a env QT_QPA_PLATFORM=xcb CoreDesktopTests --gtest_filter='OMClipboardX11*'
// The ctest run under X11 sets ORVANE_REQUIRE_X11_CLIPBOARD: there a missing
// X platform or xclip is a failure, so that the run cannot pass unchecked.
class OMClipboardX11Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string missing;
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            missing = "the X11 platform";
        else if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
            missing = "xclip";
        if (!missing.empty()) {
            // FAIL and GTEST_SKIP both return from SetUp, so the clipboard below is installed only
            // when the platform and xclip are there.
            if (qEnvironmentVariableIsSet("ORVANE_REQUIRE_X11_CLIPBOARD"))
                FAIL() << "needs " << missing;
            GTEST_SKIP() << "needs " << missing;
        }
        OVClipboardImp::SetInstance(new OMClipboard);
    }
    // GoogleTest calls TearDown after a skipped or failed SetUp too, so DeleteInstance also runs
    // when this fixture has installed nothing.
    void TearDown() override { OVClipboardImp::DeleteInstance(); }
};

TEST_F(OMClipboardX11Test, OtherProgramsReadTextAsUtf8AndProgramTypesAsBytes)
{
    // Both types are put before either is read, so the second put must keep the text. Without -t
    // xclip asks for text; with -t it asks for the named type and gets the seven bytes, leading
    // zero included.
    OVClipboard::PutText("Caf\x8E \xD2x\xD3");
    OVClipboard::PutData(kSceneType, *BlockOf(std::string("\0\x01scene", 7)));
    EXPECT_EQ(
        RunXclip({QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")}),
        QByteArray("Caf\xC3\xA9 \xE2\x80\x9Cx\xE2\x80\x9D"));
    EXPECT_EQ(RunXclip({QStringLiteral("-o"), QStringLiteral("-selection"),
                        QStringLiteral("clipboard"), QStringLiteral("-t"), kSceneMime}),
              QByteArray("\0\x01scene", 7));
}

TEST_F(OMClipboardX11Test, TextOfOtherProgramsComesInAsMacRoman)
{
    RunXclip({QStringLiteral("-i"), QStringLiteral("-selection"), QStringLiteral("clipboard")},
             QByteArray("No\xC3\xABl"));
    // xclip takes the clipboard from a background child after it has
    // exited, and until then this program still owns the text of the case
    // before: read once xclip itself serves the new text.
    const QByteArray served("No\xC3\xABl");
    // The result of the wait is dropped on purpose: after a timeout the expectation below fails
    // and shows the text that was found. Ownership is tested first, so xclip is not started while
    // this program still holds the clipboard.
    static_cast<void>(QTest::qWaitFor(
        [&] {
            return !QGuiApplication::clipboard()->ownsClipboard() &&
                   RunXclip({QStringLiteral("-o"), QStringLiteral("-selection"),
                             QStringLiteral("clipboard")}) == served &&
                   OVClipboard::HasData(kTextScrapType);
        },
        30000));
    EXPECT_EQ(ScrapBlockBytesOf(*OVClipboard::GetData(kTextScrapType)), "No\x91l");
}

} // namespace
