#include "OMQuireTextView.h"
#include "OMQuireTextViewController.h"
#include "OMScribefillWindow.h"
#include "OMTextView.h"
#include "OVCharacter.h"
#include "OVElement.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVScribefillMgr.h"
#include "OVScriptPaneKeyHandlerFactoryMaker.h"
#include "OVTextPosition.h"
#include "PlatformDocumentTestSupport.h"
#include "TextViewTestSupport.h"
#include "WindowPictureSupport.h"

#include <QImage>
#include <QPaintEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// The pixels the paints of the widget it filters cover.
class PaintedPixels : public QObject
{
public:
    explicit PaintedPixels(QWidget& widget) : mWidget(widget) { mWidget.installEventFilter(this); }
    ~PaintedPixels() override { mWidget.removeEventFilter(this); }
    PaintedPixels(const PaintedPixels&) = delete;
    PaintedPixels& operator=(const PaintedPixels&) = delete;

    std::int64_t mPixels = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            for (const QRect& rect : static_cast<QPaintEvent*>(event)->region())
                mPixels += std::int64_t{rect.width()} * rect.height();
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& mWidget;
};

} // namespace

// Keys typed in the real script window with Scribefill installed as the
// program installs it: a key draws again the lines it changed and where the
// offered completion showed and shows, not the whole view, and the view
// then shows what a whole paint of it shows.
class ScribefillKeyRepaint : public DocumentWindowTest
{
protected:
    ScribefillKeyRepaint()
    {
        OVScriptPaneKeyHandlerFactoryMaker::Install();
        OMScribefillWindow::Install();
        OVScribefillMgr::Install();
        OVScribefillMgr::GetInstalledMgr()->Startup();
    }
    ~ScribefillKeyRepaint() override
    {
        OVScribefillMgr::Remove();
        OVScribefillWindow::SetMaker(nullptr);
        OVScriptPaneKeyHandlerFactoryMaker::Remove();
    }

    void OpenNewScript()
    {
        OMNSDocument& host = NewScript(true);
        mText = Script(host).GetQuireDocument()->GetSPText();
        ASSERT_TRUE(ShowActive(*Window(host).GetNSWindow()));
        mView = dynamic_cast<OMTextView&>(*Window(host).GetPane(1))
                    .GetTextController()
                    ->GetQuireTextView();
        mView->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([this] { return mView->hasFocus(); }));
    }

    void Type(const char* text) { TypeKeys(mView, QString::fromUtf8(text)); }

    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    // The pixels of the text view one key's paints cover.
    std::int64_t Repainted(const std::function<void()>& key)
    {
        Settle();
        const PaintedPixels painted(*mView);
        key();
        Settle();
        return painted.mPixels;
    }

    void ExpectTheViewShowsWhatAWholePaintShows(const char* step)
    {
        const QImage shown = ShownInWindow(*mView);
        mView->repaint();
        Settle();
        EXPECT_TRUE(shown == ShownInWindow(*mView)) << step;
    }

    OVSPText* mText = nullptr;
    OMQuireTextView* mView = nullptr;
};

// A scene with a speech; then, in the speech and in a new cue, letters that
// offer no completion, offer one, change it and take it away, and a
// Backspace that brings it back. Each key repaints at most a few lines'
// width of the view (the whole view is many times that).
TEST_F(ScribefillKeyRepaint, AKeyRepaintsItsLinesAndTheCompletionOnly)
{
    OpenNewScript();
    mText->GetTextData().mCharacters.clear();
    Type("INT. HOUSE - DAY");
    QTest::keyClick(mView, Qt::Key_Return);
    Type("Rain on the window.");
    QTest::keyClick(mView, Qt::Key_Return);
    QTest::keyClick(mView, Qt::Key_Tab);
    ASSERT_EQ(mText->GetElementTypeAt(mText->GetSelection().mStart), OVElement::kCharacterType);
    Type("BOB");
    QTest::keyClick(mView, Qt::Key_Return);
    Type("Hello there");
    Settle();
    std::vector<OVCharacter>& characters = mText->GetTextData().mCharacters;
    characters.clear();
    characters.emplace_back("BOBBY");
    characters.emplace_back("BOB");

    const int lineHeight =
        mText->GetCaretRectInView(OVTextPosition(mText->GetSelection().mStart)).mHeight;
    ASSERT_GT(lineHeight, 0);
    const std::int64_t fewLines = std::int64_t{4} * lineHeight * mView->width();
    const std::int64_t wholeView = std::int64_t{mView->width()} * mView->height();
    ASSERT_GT(wholeView, 4 * fewLines);

    const std::int64_t inSpeech = Repainted([this] { Type("."); });
    EXPECT_LE(inSpeech, fewLines) << "a letter in a speech";
    ExpectTheViewShowsWhatAWholePaintShows("a letter in a speech");

    QTest::keyClick(mView, Qt::Key_Return);
    QTest::keyClick(mView, Qt::Key_Tab);
    ASSERT_EQ(mText->GetElementTypeAt(mText->GetSelection().mStart), OVElement::kCharacterType);
    OVScribefillMgr& scribefill = *OVScribefillMgr::GetInstalledMgr();
    const struct
    {
        const char* mStep;
        Qt::Key mKey;
        const char* mTyped;
        const char* mSuffix; // null: not asked
    } steps[] = {
        {"the first letter offers a completion", Qt::Key_unknown, "B", "OBBY"},
        {"a letter changes it", Qt::Key_unknown, "O", "BBY"},
        {"a letter no name starts with takes it away", Qt::Key_unknown, "X", ""},
        {"Backspace", Qt::Key_Backspace, "", nullptr},
        {"a letter after it", Qt::Key_unknown, "B", nullptr},
    };
    for (const auto& step : steps) {
        const std::int64_t painted = Repainted([&] {
            if (step.mKey == Qt::Key_unknown)
                Type(step.mTyped);
            else
                QTest::keyClick(mView, step.mKey);
        });
        if (step.mSuffix != nullptr) {
            EXPECT_EQ(scribefill.GetCompletionSuffix(), step.mSuffix) << step.mStep;
        }
        EXPECT_LE(painted, fewLines) << step.mStep;
        ExpectTheViewShowsWhatAWholePaintShows(step.mStep);
    }
}
