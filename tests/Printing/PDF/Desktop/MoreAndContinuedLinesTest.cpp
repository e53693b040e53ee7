#include "OVElement.h"
#include "OVFileSpec.h"
#include "OVFontMetrics.h"
#include "OVGraphics.h"
#include "OVMoreContinued.h"
#include "OVPageRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSPToPDFExportObject.h"
#include "OVSaveAsFormat.h"
#include "OVScript.h"
#include "OVTextPosition.h"
#include "PrintDocumentTestSupport.h"
#include "ScriptPageBreakHooks.h"
#include "StFakeGraphicsFactory.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

// US Letter in points, as the engine hands a page over.
const OVGenericRect<int> kPage(0, 0, 612, 792);
// The script's lines: Courier 12, six lines an inch.
constexpr int kLine = 12;
// Pixels a point in the pages rendered for the ink checks.
constexpr int kScale = 4;
// A character of Courier 12 is 7.2 points wide.
constexpr double kCharWidth = 7.2;

struct DrawnText
{
    std::string mText;
    OVGenericRect<int> mRect;
    int mAscent;
};

// Fake graphics that keep each string drawn with its box and the ascent its
// font answers, with a clip over the whole page.
class DecorationRecorder : public OVFakeGraphicsImp
{
public:
    DecorationRecorder(OVFakeGraphicsLog& log, std::vector<DrawnText>& drawn)
        : OVFakeGraphicsImp(log), mDrawn(drawn)
    {}
    OVGenericRect<int> GetClipRect() override { return {-1000, -1000, 5000, 5000}; }
    void DrawTextInRect(const std::string& text, const OVGenericRect<int>& rect, int,
                        const OVFontSpec& spec) override
    {
        mDrawn.push_back({text, rect, GetFontMetrics(spec).mAscent});
    }

private:
    std::vector<DrawnText>& mDrawn;
};

struct Word
{
    double mX0, mY0, mX1, mY1;
    std::string mText;
};

std::vector<Word> WordsOfPage(const std::string& pdf, int page)
{
    const std::string n = std::to_string(page);
    const std::string boxes = RunTool("pdftotext -bbox -f " + n + " -l " + n + " '" + pdf + "' -");
    static const std::regex word("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                 "yMax=\"([0-9.]+)\">([^<]*)</word>");
    std::vector<Word> words;
    for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word);
         it != std::sregex_iterator(); ++it)
        words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                         std::stod((*it)[4]), (*it)[5]});
    return words;
}

// The page rendered kScale pixels a point, in grey.
QImage RenderPage(const std::string& pdf, int page, const std::string& prefix)
{
    const std::string n = std::to_string(page);
    RunTool("pdftoppm -gray -singlefile -png -r " + std::to_string(72 * kScale) + " -f " + n +
            " -l " + n + " '" + pdf + "' '" + prefix + "'");
    return QImage(QString::fromStdString(prefix + ".png"));
}

// The lowest row of ink in the columns of the word's second character (a
// letter standing on the baseline in every word the test looks at) within
// the word's box: the word's baseline in pixels; -1 without ink.
int BaselineRow(const QImage& image, const Word& word)
{
    const int left = static_cast<int>((word.mX0 + kCharWidth + 1) * kScale);
    const int right = static_cast<int>((word.mX0 + 2 * kCharWidth - 1) * kScale);
    const int top = static_cast<int>(word.mY0 * kScale);
    const int bottom = std::min(static_cast<int>(word.mY1 * kScale), image.height() - 1);
    for (int y = bottom; y >= top; --y)
        for (int x = left; x <= right; ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return y;
    return -1;
}

// Some row strictly between the two has no ink under the word: the lines
// of the two rows do not touch there.
bool BlankRowBetween(const QImage& image, const Word& word, int from, int to)
{
    for (int y = from + 1; y < to; ++y) {
        bool ink = false;
        for (int x = static_cast<int>(word.mX0 * kScale); x < word.mX1 * kScale && !ink; ++x)
            ink = qGray(image.pixel(x, y)) < 128;
        if (!ink)
            return true;
    }
    return false;
}

// A case: action lines, then JOHN's speech of sentences (with a
// parenthetical inside it when asked), then more action, with MORE and the
// cue's CONT'D set in a font family.
struct SpeechCase
{
    const char* mName;
    int mActionLines;
    bool mParenthetical;
    const char* mFont;
};

// Every new script sets MORE and CONT'D in the program's own screenplay
// font, whose line is lower than Courier Prime's.
constexpr const char* kScreenplayFont = "Courier Orvane";

std::string Sentences(int count)
{
    std::string words;
    for (int i = 0; i < count; ++i)
        words += (i ? " " : "") + std::string("Talking on and on.");
    return words;
}

class MoreAndContinuedLinesTest : public PrintDocumentTest
{
protected:
    MoreAndContinuedLinesTest() { InstallScriptPageBreakHooks(); }
    ~MoreAndContinuedLinesTest() override { RemoveScriptPageBreakHooks(); }

    std::vector<DrawnText> Draw(OVSPText& text, std::int32_t page)
    {
        std::vector<DrawnText> drawn;
        OVGraphics graphics(new DecorationRecorder(mLog, drawn));
        text.DrawPageDecorations(graphics, page, kPage);
        return drawn;
    }

    // A line's box and baseline in its page's rectangle.
    static std::pair<OVGenericRect<int>, int> LineOnPage(OVSPText& text, std::int32_t offset,
                                                         std::int32_t page)
    {
        OVGenericRect<int> line = text.GetLineRect(false, false, OVTextPosition(offset));
        line.mY -= text.GetDocumentPageRect(page).mY;
        return {line,
                line.mY + line.mHeight - text.GetBaselineAboveLineBottom(OVTextPosition(offset))};
    }

    // Each case's script drawn and saved as PDF: MORE and the cue with
    // CONT'D checked at every page that breaks a speech.
    void CheckSpeeches(const std::vector<SpeechCase>& cases);

    OVFakeGraphicsLog mLog;
};

void MoreAndContinuedLinesTest::CheckSpeeches(const std::vector<SpeechCase>& cases)
{
    int index = 0;
    for (const SpeechCase& speech : cases) {
        SCOPED_TRACE(speech.mName);
        OVSPDocument& document = *Script(NewScript()).GetQuireDocument();
        OVScript& script = *document.GetScript();
        OVMoreContinued settings = script.GetMoreContinued();
        settings.SetFlag(OVMoreContinued::kDialogueBottom, true);
        settings.SetFlag(OVMoreContinued::kDialogueTop, true);
        settings.SetDialogueBottom("(MORE)");
        settings.SetDialogueTop("(CONT'D)");
        settings.GetFontSpec().SetFont(speech.mFont);
        script.SetMoreContinued(settings);
        std::vector<std::pair<int, std::string>> paragraphs;
        for (int i = 0; i < speech.mActionLines; ++i)
            paragraphs.emplace_back(OVElement::kActionType, "Line " + std::to_string(i));
        paragraphs.emplace_back(OVElement::kCharacterType, "JOHN");
        paragraphs.emplace_back(OVElement::kDialogueType,
                                Sentences(speech.mParenthetical ? 8 : 60));
        if (speech.mParenthetical) {
            paragraphs.emplace_back(OVElement::kParentheticalType, "(beat)");
            paragraphs.emplace_back(OVElement::kDialogueType, Sentences(50));
        }
        paragraphs.emplace_back(OVElement::kActionType, "He stops.");
        SetParagraphs(script, paragraphs);
        OVSPText& text = *document.GetSPText();
        const int pages = text.GetPageCount(true);
        const int bodyTop = text.GetTopReserve();
        const int bodyBottom = kPage.mHeight - text.GetBottomReserve();
        const auto pageStart = [&text](int page) {
            return text.GetRange(OVPageRangeSpec(page)).mStart;
        };
        // Every page's first line stands at the body's top, but one that
        // opens inside a speech.
        const auto [firstLine, firstBaseline] = LineOnPage(text, 0, 0);
        EXPECT_EQ(firstLine.mY, bodyTop);

        const std::string pdf = mFolder / ("speech-" + std::to_string(index) + ".pdf");
        OVSaveAsFormat(new OVSPToPDFExportObject(false)).Save(&document, OVFileSpec(pdf), false);
        ASSERT_TRUE(PathExists(pdf));
        const std::vector<Word> firstWords = WordsOfPage(pdf, 1);
        const QImage firstImage = RenderPage(pdf, 1, mFolder / ("first-" + std::to_string(index)));
        const auto lineWord = std::find_if(firstWords.begin(), firstWords.end(),
                                           [](const Word& word) { return word.mText == "Line"; });
        ASSERT_NE(lineWord, firstWords.end());
        const int firstInk = BaselineRow(firstImage, *lineWord);

        int broken = 0;
        for (int page = 0; page + 1 < pages; ++page) {
            const std::int32_t next = pageStart(page + 1);
            if (!text.SpeechRunsOver(next))
                continue;
            ++broken;
            SCOPED_TRACE("page " + std::to_string(page + 1));
            // The drawing: MORE one line under the page's last line, inside
            // the body; the cue on the body's first line overleaf, where
            // every other page's first line stands, and the speech a line
            // under it.
            const auto [last, lastBaseline] = LineOnPage(text, next - 1, page);
            EXPECT_LE(last.mY + last.mHeight + kLine, bodyBottom);
            const std::vector<DrawnText> under = Draw(text, page);
            ASSERT_EQ(under.size(), 1u);
            EXPECT_EQ(under[0].mText, "(MORE)");
            EXPECT_EQ(under[0].mRect.mY + under[0].mAscent, lastBaseline + kLine);
            EXPECT_GE(under[0].mRect.mY + under[0].mRect.mHeight, last.mY + last.mHeight);

            const auto [opening, openingBaseline] = LineOnPage(text, next, page + 1);
            EXPECT_EQ(opening.mY, bodyTop + kLine);
            const std::vector<DrawnText> over = Draw(text, page + 1);
            ASSERT_FALSE(over.empty());
            EXPECT_EQ(over[0].mText, "JOHN (CONT'D)");
            EXPECT_EQ(over[0].mRect.mY + over[0].mAscent, firstBaseline);
            EXPECT_EQ(openingBaseline, firstBaseline + kLine);

            // The PDF, on the rendered ink.
            const std::vector<Word> before = WordsOfPage(pdf, page + 1);
            const QImage beforeImage =
                RenderPage(pdf, page + 1, mFolder / ("p" + std::to_string(page)));
            const auto more = std::find_if(before.begin(), before.end(),
                                           [](const Word& word) { return word.mText == "(MORE)"; });
            ASSERT_NE(more, before.end());
            const Word* above = nullptr;
            for (const Word& word : before)
                if (word.mY0 < more->mY0 - 1 && (!above || word.mY0 > above->mY0) &&
                    word.mText.size() >= 2 && word.mText != "(beat)")
                    above = &word;
            ASSERT_NE(above, nullptr);
            const int moreInk = BaselineRow(beforeImage, *more);
            const int aboveInk = BaselineRow(beforeImage, *above);
            EXPECT_NEAR(moreInk - aboveInk, kLine * kScale, 2) << above->mText;
            EXPECT_TRUE(BlankRowBetween(beforeImage, *more, aboveInk, moreInk));
            EXPECT_LE(moreInk, bodyBottom * kScale);

            const std::vector<Word> after = WordsOfPage(pdf, page + 2);
            const QImage afterImage =
                RenderPage(pdf, page + 2, mFolder / ("q" + std::to_string(page)));
            const auto cue = std::find_if(after.begin(), after.end(),
                                          [](const Word& word) { return word.mText == "JOHN"; });
            ASSERT_NE(cue, after.end());
            const Word* below = nullptr;
            for (const Word& word : after)
                if (word.mY0 > cue->mY0 + 1 && (!below || word.mY0 < below->mY0) &&
                    word.mText.size() >= 2)
                    below = &word;
            ASSERT_NE(below, nullptr);
            const int cueInk = BaselineRow(afterImage, *cue);
            EXPECT_NEAR(cueInk, firstInk, 2);
            const int belowInk = BaselineRow(afterImage, *below);
            EXPECT_NEAR(belowInk - cueInk, kLine * kScale, 2) << below->mText;
            EXPECT_TRUE(BlankRowBetween(afterImage, *cue, cueInk, belowInk));
        }
        EXPECT_GE(broken, 1) << pages << " pages";
        ++index;
    }
}

TEST_F(MoreAndContinuedLinesTest, MoreAndTheContinuedCueTakeWholeLinesInsideTheBody)
{
    if (!HasTool("pdftotext") || !HasTool("pdftoppm"))
        GTEST_SKIP() << "poppler's tools are not installed";
    CheckSpeeches({
        {"a speech that starts high on the page", 14, false, "Courier Prime"},
        {"a speech that starts a line lower", 15, false, "Courier Prime"},
        {"a speech that starts lower still", 19, false, "Courier Prime"},
        {"a speech with a parenthetical inside it", 16, true, "Courier Prime"},
    });
}

// The screenplay font's line is lower than the room a rect lower than a
// line of text is given above it: MORE and the cue still stand on their
// lines.
TEST_F(MoreAndContinuedLinesTest, InTheScreenplayFontMoreAndTheCueStandOnTheirLines)
{
    if (!HasTool("pdftotext") || !HasTool("pdftoppm"))
        GTEST_SKIP() << "poppler's tools are not installed";
    CheckSpeeches({
        {"a speech that starts high on the page", 14, false, kScreenplayFont},
        {"a speech that starts lower still", 19, false, kScreenplayFont},
        {"a speech with a parenthetical inside it", 16, true, kScreenplayFont},
    });
}

} // namespace
