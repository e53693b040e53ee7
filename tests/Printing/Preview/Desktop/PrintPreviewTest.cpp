#include "OMGraphicsImp.h"
#include "OMPrintFactory.h"
#include "OMPrintPreviewDialog.h"
#include "OMPrintPreviewView.h"
#include "OMPrintingSetup.h"
#include "OVLockedPageMgr.h"
#include "OVMultiPageText.h"
#include "OVPageRangeSpec.h"
#include "OVPageRevisionIndexer.h"
#include "OVPrintFactory.h"
#include "OVPrintMgr.h"
#include "OVPrintPreview.h"
#include "OVPrintSpec.h"
#include "OVRangeSpecStartOrEnd.h"
#include "OVRevisionMgr.h"
#include "OVSPDocumentHandoffs.h"
#include "OVSPText.h"
#include "OVScriptNoteMgr.h"
#include "PrintScriptTestSupport.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const OVGenericRect<int> kLetter(0, 0, 612, 792);

bool IsWhite(QRgb pixel)
{
    return qRed(pixel) == 255 && qGreen(pixel) == 255 && qBlue(pixel) == 255;
}

bool IsMidGrey(QRgb pixel)
{
    return std::abs(qRed(pixel) - 128) <= 2 && qRed(pixel) == qGreen(pixel) &&
           qGreen(pixel) == qBlue(pixel);
}

// Pixels of the sheet that are neither white nor near a punched hole.
int MarkedPixels(const QImage& image, const OVGenericRect<int>& sheet)
{
    int marked = 0;
    const int holeStrip = sheet.mX + sheet.mWidth / 10;
    for (int y = sheet.mY + 1; y < sheet.mY + sheet.mHeight - 1; ++y)
        for (int x = holeStrip; x < sheet.mX + sheet.mWidth - 1; ++x)
            if (!IsWhite(image.pixel(x, y)))
                ++marked;
    return marked;
}

// Every page in the first revision set.
class FirstSetIndexer : public OVPageRevisionIndexer
{
public:
    FirstSetIndexer() { Install(this); }
    ~FirstSetIndexer() override { Install(nullptr); }
    std::int32_t GetPageRevisionIndex(OVSPText&, std::int32_t) override { return 0; }
};

// A print manager that only notes what the preview showed while it printed.
class NotingPrintMgr : public OVPrintMgr
{
public:
    NotingPrintMgr(OVSPDocument& document, std::vector<bool>& notesHidden)
        : OVPrintMgr(OVPrintSpec(), &document), mDocument(document), mNotesHidden(notesHidden)
    {}
    bool DoPrintDialog() override
    {
        mNotesHidden.push_back(mDocument.GetSPText()->GetScriptNoteMgr()->GetScriptNotesHidden());
        return false;
    }
    bool DoPrint() override { return false; }

private:
    OVSPDocument& mDocument;
    std::vector<bool>& mNotesHidden;
};

class PrintPreviewTest : public PrintScriptTest
{
protected:
    PrintPreviewTest()
    {
        OVPrintFactory::SetInstance(new OMPrintFactory);
        OMPrintingSetup::Install();
        OMPrintPreviewDialog::SetBeeperForTests([this] { ++mBeeps; });
    }
    ~PrintPreviewTest() override
    {
        OMPrintPreviewDialog::SetBeeperForTests({});
        OMPrintingSetup::Remove();
        OVPrintFactory::DeleteInstance();
    }

    // A script of three pages with the caret at the start of the page.
    std::unique_ptr<OVSPDocument> ThreePages(int caretPage)
    {
        std::unique_ptr<OVSPDocument> document = ScriptOfPages(3);
        OVSPText& text = *document->GetSPText();
        EXPECT_EQ(text.GetPageCount(true), 3);
        text.SetSelection(OVRangeSpecStartOrEnd(0, OVPageRangeSpec(caretPage)), false);
        return document;
    }

    static void Type(QLineEdit& field, const QString& text)
    {
        field.setText(text);
        QTest::keyClick(&field, Qt::Key_Return);
    }

    // The view as shown, at the size given.
    static QImage Render(OMPrintPreviewDialog& dialog, int width, int height)
    {
        dialog.resize(width + OMPrintPreviewDialog::kControlStripWidth, height);
        dialog.show();
        EXPECT_EQ(dialog.GetView()->size(), QSize(width, height));
        return dialog.GetView()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    int mBeeps = 0;
};

TEST(PrintPreviewSheetTest, ASheetShrinksToItsHalfKeepingItsShapeAndIsNeverEnlarged)
{
    struct Case
    {
        OVGenericRect<int> mHalf;
        OVGenericRect<int> mPaper;
        OVGenericRect<int> mSheet;
    };
    const Case cases[] = {
        // Letter in a 400 by 400 half: 390 / 792 of its size.
        {{0, 0, 400, 400}, kLetter, {49, 5, 301, 390}},
        {{400, 0, 400, 400}, kLetter, {449, 5, 301, 390}},
        // Wide room: the height decides; tall room: the width does.
        {{0, 0, 1000, 400}, kLetter, {349, 5, 301, 390}},
        {{0, 0, 316, 2000}, kLetter, {5, 802, 306, 396}},
        // Room to spare: the paper keeps its own size, centred.
        {{0, 0, 1000, 1000}, kLetter, {194, 104, 612, 792}},
        {{0, 0, 400, 400}, {0, 0, 200, 100}, {100, 150, 200, 100}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OVPrintPreview::FitSheet(c.mHalf, c.mPaper), c.mSheet)
            << c.mHalf.mX << "," << c.mHalf.mWidth << "x" << c.mHalf.mHeight;
    }
}

TEST(PrintPreviewSheetTest, TheHolesSitAQuarterInchInAtOneInchTheMiddleAndAboveTheFoot)
{
    const std::vector<OVGenericRect<int>> letter{
        {18, 72, 18, 18}, {18, 387, 18, 18}, {18, 702, 18, 18}};
    EXPECT_EQ(OVPrintPreview::GetHoleRects(792), letter);
    EXPECT_EQ(OVPrintPreview::GetHoleRects(842)[1], OVGenericRect<int>(18, 412, 18, 18));
}

TEST_F(PrintPreviewTest, ItOpensInTwoPageModeOnThePageOfTheCaretWithSliderAndFieldOnIt)
{
    std::unique_ptr<OVSPDocument> document = ThreePages(2);
    OMPrintPreviewDialog dialog(*document, kLetter);
    EXPECT_TRUE(dialog.GetView()->IsTwoPage());
    EXPECT_FALSE(dialog.GetSinglePageCheck()->isChecked());
    EXPECT_EQ(dialog.GetPreview().GetCurrentPage(), 2);
    EXPECT_EQ(dialog.GetSlider()->minimum(), 0);
    EXPECT_EQ(dialog.GetSlider()->maximum(), 2);
    EXPECT_TRUE(dialog.GetSlider()->invertedAppearance());
    // Slider and field name the page shown, not the first page.
    EXPECT_EQ(dialog.GetSlider()->value(), 2);
    EXPECT_EQ(dialog.GetPageField()->text(), QStringLiteral("3"));
    EXPECT_FALSE(dialog.windowTitle().isEmpty());

    dialog.GetSinglePageCheck()->click();
    EXPECT_FALSE(dialog.GetView()->IsTwoPage());
}

TEST_F(PrintPreviewTest, TheSliderAndTheFieldKeysGoFromPageToPage)
{
    std::unique_ptr<OVSPDocument> document = ThreePages(0);
    OMPrintPreviewDialog dialog(*document, kLetter);
    dialog.GetSlider()->setValue(1);
    EXPECT_EQ(dialog.GetPreview().GetCurrentPage(), 1);
    EXPECT_EQ(dialog.GetPageField()->text(), QStringLiteral("2"));

    struct Case
    {
        int mFrom;
        Qt::Key mKey;
        int mTo;
    };
    const Case cases[] = {
        {1, Qt::Key_Up, 0},   {1, Qt::Key_PageUp, 0},   {0, Qt::Key_Up, 0},
        {1, Qt::Key_Down, 2}, {1, Qt::Key_PageDown, 2}, {2, Qt::Key_PageDown, 2},
        {1, Qt::Key_Home, 0}, {0, Qt::Key_End, 2},
    };
    for (const Case& c : cases) {
        dialog.GetSlider()->setValue(c.mFrom);
        QTest::keyClick(dialog.GetPageField(), c.mKey);
        EXPECT_EQ(dialog.GetPreview().GetCurrentPage(), c.mTo) << c.mFrom << " key " << c.mKey;
        EXPECT_EQ(dialog.GetSlider()->value(), c.mTo);
        EXPECT_EQ(dialog.GetPageField()->text(), QString::number(c.mTo + 1));
    }
}

TEST_F(PrintPreviewTest, ALabelShowsItsPageAndOneTheScriptLacksBeepsAndChangesNothing)
{
    std::unique_ptr<OVSPDocument> document = ThreePages(0);
    OMPrintPreviewDialog dialog(*document, kLetter);
    Type(*dialog.GetPageField(), QStringLiteral("2"));
    EXPECT_EQ(dialog.GetPreview().GetCurrentPage(), 1);
    EXPECT_EQ(dialog.GetSlider()->value(), 1);
    EXPECT_EQ(mBeeps, 0);

    for (const QString& label :
         {QStringLiteral("0"), QStringLiteral("99"), QStringLiteral("2Z"), QStringLiteral("-1"),
          QStringLiteral("4"), QString(300, QLatin1Char('7'))}) {
        const int beeps = mBeeps;
        Type(*dialog.GetPageField(), label);
        EXPECT_EQ(mBeeps, beeps + 1) << label.toStdString();
        EXPECT_EQ(dialog.GetPreview().GetCurrentPage(), 1) << label.toStdString();
        EXPECT_EQ(dialog.GetSlider()->value(), 1);
    }
    const int beeps = mBeeps;
    Type(*dialog.GetPageField(), QString());
    EXPECT_EQ(mBeeps, beeps);
    EXPECT_EQ(dialog.GetPreview().GetCurrentPage(), 1);
}

TEST_F(PrintPreviewTest, TheLabelOfALockedAPageShowsThatPageNotTheOneOfItsNumber)
{
    std::unique_ptr<OVSPDocument> document = ScriptOfPages(4);
    OVSPText& text = *document->GetSPText();
    const auto start = [&text](int page) { return text.GetRange(OVPageRangeSpec(page)).mStart; };
    text.GetTextData().mLockedPageMgr.SetSPText(&text);
    text.GetTextData().mLockedPageMgr.SetLockedPagesList(
        {{0, 0, 0, "1"}, {start(1), 0, 1, "2"}, {start(2), 1, 0, "2A"}, {start(3), 0, 2, "3"}});
    ASSERT_EQ(text.GetPageLabelForIndex(2, true), "2A");
    OMPrintPreviewDialog dialog(*document, kLetter);
    Type(*dialog.GetPageField(), QStringLiteral("2A"));
    EXPECT_EQ(dialog.GetPreview().GetCurrentPage(), 2);
    Type(*dialog.GetPageField(), QStringLiteral("3"));
    EXPECT_EQ(dialog.GetPreview().GetCurrentPage(), 3);
    EXPECT_EQ(mBeeps, 0);
}

TEST_F(PrintPreviewTest, SheetsAreWhiteOnGreyWithTextAndHolesAndTheSheetPastTheLastHasOnlyHoles)
{
    std::unique_ptr<OVSPDocument> document = ThreePages(2);
    OMPrintPreviewDialog dialog(*document, kLetter);
    const QImage image = Render(dialog, 800, 400);
    const QColor grey = dialog.GetView()->palette().color(QPalette::Window);
    EXPECT_EQ(QColor(image.pixel(400, 1)), grey);
    EXPECT_EQ(QColor(image.pixel(20, 200)), grey);

    const OVGenericRect<int> left(49, 5, 301, 390);
    const OVGenericRect<int> right(449, 5, 301, 390);
    // Corners inside the sheets are white; just outside, the shadow or grey.
    EXPECT_TRUE(IsWhite(image.pixel(left.mX + 1, left.mY + 1)));
    EXPECT_TRUE(IsWhite(image.pixel(right.mX + right.mWidth - 2, right.mY + right.mHeight - 2)));
    EXPECT_FALSE(IsWhite(image.pixel(left.mX - 2, 200)));

    // The last page has text; the sheet after it only its holes.
    EXPECT_GT(MarkedPixels(image, left), 50);
    EXPECT_EQ(MarkedPixels(image, right), 0);
    const double scale = 390.0 / 792.0;
    for (const OVGenericRect<int>& hole : OVPrintPreview::GetHoleRects(792)) {
        const int y = 5 + static_cast<int>((hole.mY + 8) * scale);
        const int x = static_cast<int>((hole.mX + 10) * scale);
        EXPECT_TRUE(IsMidGrey(image.pixel(left.mX + x, y))) << hole.mY;
        EXPECT_TRUE(IsMidGrey(image.pixel(right.mX + x, y))) << hole.mY;
    }
}

TEST_F(PrintPreviewTest, AnIndexPastTheCountIsAPlainSheetWithoutHoles)
{
    std::unique_ptr<OVSPDocument> document = ThreePages(0);
    OMPrintPreviewDialog dialog(*document, kLetter);
    dialog.GetPreview().SetCurrentPage(3);
    const QImage image = Render(dialog, 800, 400);
    const int x = static_cast<int>(28 * 390.0 / 792.0);
    const int y = 5 + static_cast<int>(80 * 390.0 / 792.0);
    EXPECT_TRUE(IsMidGrey(image.pixel(49 + x, y)));
    EXPECT_TRUE(IsWhite(image.pixel(449 + x, y)));
    EXPECT_EQ(dialog.GetPreview().MakePagePicture(4, kLetter), nullptr);
    EXPECT_EQ(dialog.GetPreview().MakePagePicture(-1, kLetter), nullptr);
}

TEST_F(PrintPreviewTest, ARevisedPageIsWhiteInThePreviewWithRevisionColoursShown)
{
    std::unique_ptr<OVSPDocument> document = ThreePages(0);
    OVRevisionMgr& revisions = document->GetSPText()->GetTextData().mRevisionMgr;
    OVRevisionObject gold;
    gold.SetName("Goldenrod");
    gold.SetID(1);
    gold.SetPageColor(kRevisionGoldenrod);
    revisions.GetRevisions() = {gold};
    revisions.SetShowRevisionPageColor(true);
    FirstSetIndexer indexer;
    ASSERT_EQ(document->GetSPText()->GetPageColor(0), kRevisionGoldenrod);

    OMPrintPreviewDialog dialog(*document, kLetter);
    const std::unique_ptr<OVGraphics> picture = dialog.GetPreview().MakePagePicture(0, kLetter);
    ASSERT_NE(picture, nullptr);
    const auto* imp = dynamic_cast<const OMGraphicsImp*>(picture->GetImp());
    ASSERT_TRUE(imp && imp->GetOffscreenImage());
    const QImage& image = *imp->GetOffscreenImage();
    ASSERT_EQ(image.size(), QSize(612, 792));
    EXPECT_EQ(image.pixel(5, 5) | 0xff000000, qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(600, 400) | 0xff000000, qRgb(255, 255, 255));
}

TEST_F(PrintPreviewTest, WhileOpenTheScriptShowsOnPagesWithoutNotesAndAfterwardsAsBefore)
{
    std::unique_ptr<OVSPDocument> document = ThreePages(0);
    OVSPText& text = *document->GetSPText();
    OVScriptNoteMgr& notes = *text.GetScriptNoteMgr();
    text.SetContinuousView();
    ASSERT_FALSE(text.IsPageView());
    ASSERT_FALSE(notes.GetScriptNotesHidden());
    {
        OMPrintPreviewDialog dialog(*document, kLetter);
        EXPECT_TRUE(text.IsPageView());
        EXPECT_TRUE(notes.GetScriptNotesHidden());
        EXPECT_TRUE(notes.GetOmittedScenesHidden());
    }
    EXPECT_FALSE(text.IsPageView());
    EXPECT_FALSE(notes.GetScriptNotesHidden());
    EXPECT_FALSE(notes.GetOmittedScenesHidden());

    text.SetPageView();
    {
        OMPrintPreviewDialog dialog(*document, kLetter);
    }
    EXPECT_TRUE(text.IsPageView());
}

TEST_F(PrintPreviewTest, PrintRunsTheDocumentsPrintWhileThePreviewIsOpenThenClosesIt)
{
    std::unique_ptr<OVSPDocument> document = ThreePages(0);
    std::vector<bool> notesHidden;
    OVSPDocumentHandoffs::InstallPrintMgr([&notesHidden](OVSPDocument& script) {
        return std::unique_ptr<OVPrintMgr>(std::make_unique<NotingPrintMgr>(script, notesHidden));
    });
    OMPrintPreviewDialog dialog(*document, kLetter);
    dialog.show();
    dialog.GetPrintButton()->click();
    EXPECT_EQ(notesHidden, std::vector<bool>{true});
    EXPECT_FALSE(dialog.isVisible());

    OMPrintPreviewDialog closing(*document, kLetter);
    closing.show();
    closing.GetCloseButton()->click();
    EXPECT_FALSE(closing.isVisible());
    EXPECT_EQ(notesHidden.size(), 1u);
}

} // namespace
