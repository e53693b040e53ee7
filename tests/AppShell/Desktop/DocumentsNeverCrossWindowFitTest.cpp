#include "DocumentKinds.h"
#include "LaunchedProgramTestSupport.h"
#include "OVMultiPageText.h"
#include "OVQuireDocument.h"
#include "OVSPDocument.h"
#include "OVTextInterface.h"
#include "OVUnitConversions.h"

#include <QApplication>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

namespace {

// The width a view needs for the whole page and the gap the page view
// leaves round it, at the text's zoom.
int PageAndGapWidth(const OVMultiPageText& text)
{
    const int points =
        text.GetPageBounds().mWidth + InchesToPoints(OVQuireDocument::kPageGapInches);
    return static_cast<int>(std::ceil(static_cast<double>(points) * text.GetScale() /
                                      OVTextInterface::kActualSizeScale));
}

QScrollBar* HorizontalScrollerOf(QWidget* window)
{
    for (QScrollBar* bar : window->findChildren<QScrollBar*>())
        if (bar->orientation() == Qt::Horizontal && bar->isVisible())
            return bar;
    return nullptr;
}

} // namespace

// Script windows as the program opens them: a sample script with the frame
// it stores, and a new script the window manager places.
class DocumentsNeverCrossWindowFitTest : public LaunchedProgramTest
{
protected:
    OMNSDocument* OpenSample(const std::string& name)
    {
        const std::filesystem::path sample = std::filesystem::path(ORVANE_SHIPPED_RESOURCES_DIR) /
                                             "Data" / "Tutorial" / "Vizarara - Script.ovxt";
        const std::string bytes = ReadWholeFile(sample.string());
        EXPECT_FALSE(bytes.empty()) << sample;
        return bytes.empty() ? nullptr : OpenFile(name, bytes);
    }
    static OMNSDocument* NewScript() { return OMDocumentController::Instance()->NewDocument(); }
};

// Opened on a screen wide enough, the window shows the whole page and the
// gap round it at 100 %, with nothing to scroll sideways, and its frame
// stays inside the screen's free area. The sample stores a frame 634 wide:
// a view a few pixels wider than the page, the gap and the page's edge
// under the vertical scroll bar.
TEST_F(DocumentsNeverCrossWindowFitTest, AScriptOpensShowingItsWholePageAndTheGapRoundIt)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    struct Case
    {
        const char* mWhat;
        std::function<OMNSDocument*()> mOpen;
    };
    const Case cases[] = {
        {"a copy of the sample script, with its stored frame",
         [this] { return OpenSample("Vizarara.ovx"); }},
        {"the sample script as the tutorial opens it, placed as new",
         [this] { return OpenSample("Vizarara - Script.ovxt"); }},
        {"a new script", [] { return NewScript(); }},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.mWhat);
        OMNSDocument* document = one.mOpen();
        ASSERT_NE(document, nullptr);
        QWidget* window = document->GetWindowWidget();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        Settle();
        OVMultiPageText* text = GetOVSPDocument(*document)->GetMultiPageText();
        ASSERT_NE(text, nullptr);
        ASSERT_GT(area.width(), PageAndGapWidth(*text) + 100) << "a screen wide enough";

        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(area.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        EXPECT_EQ(text->GetScale(), OVTextInterface::kActualSizeScale);
        OMQuireTextView* view = TextViewOf(document);
        ASSERT_NE(view, nullptr);
        EXPECT_GE(view->width(), PageAndGapWidth(*text));
        QScrollBar* sideways = HorizontalScrollerOf(window);
        ASSERT_NE(sideways, nullptr);
        EXPECT_FALSE(sideways->isEnabled()) << "scrolls " << text->GetScrollMax().mX << " sideways";
        document->Close();
        Settle();
    }
}

// Narrowed below its page the window scrolls sideways; widened again, the
// bar has nothing to scroll and keeps no knob from before, which would
// read as a bar that scrolls.
TEST_F(DocumentsNeverCrossWindowFitTest, ABarWithNothingLeftToScrollShowsNoKnob)
{
    OMNSDocument* document = OpenSample("Vizarara.ovx");
    ASSERT_NE(document, nullptr);
    QWidget* window = document->GetWindowWidget();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    Settle();
    QScrollBar* sideways = HorizontalScrollerOf(window);
    ASSERT_NE(sideways, nullptr);
    const QSize wide = window->size();
    window->resize(wide.width() / 2, wide.height());
    Settle();
    ASSERT_TRUE(sideways->isEnabled()) << "half the page scrolls sideways";
    ASSERT_LT(sideways->minimum(), sideways->maximum());
    window->resize(wide);
    Settle();
    EXPECT_FALSE(sideways->isEnabled());
    EXPECT_EQ(sideways->maximum(), sideways->minimum()) << "a knob is left on the bar";
    document->Close();
    Settle();
}
