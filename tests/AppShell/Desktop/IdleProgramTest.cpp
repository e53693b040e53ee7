#include "DocumentKinds.h"
#include "LaunchedProgramTestSupport.h"
#include "OMPeriodicActionFactory.h"
#include "OMSPDocument.h"
#include "OMScriptToolbar.h"
#include "OMTextToSpeechEngineImp.h"
#include "OMTitlePageWindow.h"
#include "OMTitlePageWindowController.h"
#include "OVPeriodicActionFactory.h"
#include "OVTextPane.h"
#include "ProgramPartsTestSupport.h"

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// Counts the timer events the main thread delivers, whoever they are for:
// each one is a wakeup of the program. Those of timers that repeat faster
// than twice a second are the polls an idle program must not make.
class TimerEventCounter : public QObject
{
public:
    static constexpr int kPollingBelowMs = 500;

    TimerEventCounter() { qApp->installEventFilter(this); }
    ~TimerEventCounter() override { qApp->removeEventFilter(this); }

    int mCount = 0;
    // The fast timers that fired: interval and the class of their owner.
    std::vector<std::string> mPolls;
    // Every timer that fired, by interval and what it runs (a periodic
    // action's class, or the class of the timer's owner), with its count.
    std::map<std::string, int> mFired;

    // The timers that fired, each with its count.
    std::string Describe() const
    {
        std::string text;
        for (const auto& [timer, count] : mFired)
            text += timer + ": " + std::to_string(count) + "; ";
        return text;
    }
    // Firings of the timers that run what (a periodic action's class, or
    // the class of the timer's owner).
    int CountOf(const std::string& what) const
    {
        int count = 0;
        for (const auto& [timer, fired] : mFired)
            if (timer.size() > what.size() &&
                timer.compare(timer.size() - what.size(), what.size(), what) == 0 &&
                timer.compare(timer.size() - what.size() - 2, 2, ", ") == 0)
                count += fired;
        return count;
    }
    // Firings of timers that repeat faster than once a second.
    int CountFasterThan(int milliseconds) const
    {
        int count = 0;
        for (const auto& [timer, fired] : mFired)
            if (std::stoi(timer) < milliseconds)
                count += fired;
        return count;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer) {
            ++mCount;
            const auto* timer = qobject_cast<QTimer*>(watched);
            if (timer) {
                const std::string what =
                    !timer->objectName().isEmpty() ? timer->objectName().toStdString()
                    : timer->parent()              ? timer->parent()->metaObject()->className()
                                                   : "no parent";
                ++mFired[std::to_string(timer->interval()) + " ms, " + what];
            } else {
                ++mFired[std::string("9999 ms, ") + watched->metaObject()->className()];
            }
            if (timer && timer->interval() < kPollingBelowMs)
                mPolls.push_back(
                    std::to_string(timer->interval()) + " ms, in " +
                    (timer->parent() ? timer->parent()->metaObject()->className() : "no parent"));
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// An idle program sleeps: a script window left alone, with its toolbar,
// status caption and a speech engine that speaks nothing, polls nothing
// faster than twice a second once its caret has stopped blinking. A timer
// that polls again fails here.
class IdleProgramProbe : private StProgramPartsInstalled, public LaunchedProgramTest
{
protected:
    OMNSDocument* OpenScript()
    {
        OMNSDocument* document = OMNSDocument::DocumentWithBlankScriptDoc(true);
        if (!document)
            return nullptr;
        QWidget* window = document->GetWindowWidget();
        window->show();
        QApplication::setActiveWindow(window);
        WindowOf(document)->PostActivated();
        Settle();
        if (OMQuireTextView* view = TextViewOf(document))
            view->setFocus();
        Settle();
        return document;
    }
};

TEST_F(IdleProgramProbe, AnIdleScriptWindowWakesOnlyForWorkThatIsDue)
{
    // The platform's timers for periodic actions, as the program has them.
    if (!OVPeriodicActionFactory::Instance())
        OVPeriodicActionFactory::SetInstance(new OMPeriodicActionFactory);
    OMTextToSpeechEngineImp speech{std::vector<std::string>{}};
    OMNSDocument* document = OpenScript();
    ASSERT_NE(document, nullptr);
    OMQuireTextView* view = TextViewOf(document);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(OMScriptToolbar::FindIn(document->GetWindowWidget()), nullptr);

    // A key, then the time after which the caret stops blinking and the
    // toolbar stops validating.
    QTest::keyClick(view, Qt::Key_A);
    Settle();
    QTest::qWait(OVTextPane::kCaretRestsAfterMs + 1000);

    TimerEventCounter counter;
    constexpr int kSeconds = 3;
    QTest::qWait(kSeconds * 1000);
    // Nothing polls: no speech poll every 50 ms, no status caption every
    // 125 ms, no toolbar validation every 250 ms, no caret tick ten times a
    // second.
    std::string polls;
    for (const std::string& poll : counter.mPolls)
        polls += poll + "; ";
    EXPECT_TRUE(counter.mPolls.empty()) << counter.mPolls.size() << " of " << counter.mCount
                                        << " timer events in " << kSeconds << " s: " << polls;
    std::printf("timer events in %d s of idle: %d\n", kSeconds, counter.mCount);
}

// A script with text opened from its file and typed into (spelling, CONT'D,
// cast lists, scene upkeep, the navigator and the notification centre all
// get work), then left alone: once the work is done and the caret rests,
// the program's timers are armed only for work that is due. Over five
// seconds nothing fires faster than once a second, and little fires at all.
TEST_F(IdleProgramProbe, AnIdleScriptWithTextArmsNoTimerFasterThanOnceASecond)
{
    if (!OVPeriodicActionFactory::Instance())
        OVPeriodicActionFactory::SetInstance(new OMPeriodicActionFactory);
    const std::filesystem::path sample = std::filesystem::path(ORVANE_SHIPPED_RESOURCES_DIR) /
                                         "Data" / "Tutorial" / "Vizarara - Script.ovxt";
    const std::string bytes = ReadWholeFile(sample.string());
    ASSERT_FALSE(bytes.empty());
    OMNSDocument* document = OpenFile("Vizarara.ovx", bytes);
    ASSERT_NE(document, nullptr);
    QWidget* window = document->GetWindowWidget();
    window->show();
    QApplication::setActiveWindow(window);
    WindowOf(document)->PostActivated();
    Settle();
    OMQuireTextView* view = TextViewOf(document);
    ASSERT_NE(view, nullptr);
    view->setFocus();
    Settle();

    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Return);
    for (const char* line : {"ODILE", "Whare to?", "TOMAS", "The iland."}) {
        QTest::keyClicks(view, QString::fromLatin1(line));
        QTest::keyClick(view, Qt::Key_Return);
        Settle();
    }
    // The work the typing left, then the caret's rest.
    QTest::qWait(OVTextPane::kCaretRestsAfterMs + 2000);

    TimerEventCounter counter;
    constexpr int kSeconds = 5;
    QTest::qWait(kSeconds * 1000);
    EXPECT_EQ(counter.CountFasterThan(1000), 0)
        << counter.mCount << " timer events in " << kSeconds << " s: " << counter.Describe();
    // At most the autosave's once-a-second count while the script has
    // unsaved changes; a timer that keeps polling shows up here.
    EXPECT_LE(counter.mCount, kSeconds + 2)
        << counter.mCount << " timer events in " << kSeconds << " s: " << counter.Describe();
    // The script is changed, but its autosave is due only minutes from now:
    // its timer sleeps until then instead of counting every second.
    ASSERT_TRUE(document->GetOMDocument()->IsDirty());
    EXPECT_EQ(counter.CountOf("OVAutoSaveMgr"), 0) << counter.Describe();
    std::printf("timer events in %d s of idle with text: %d (%s)\n", kSeconds, counter.mCount,
                counter.Describe().c_str());
}

// The title page's window open over a script, typed into and left alone:
// its ruler follows the text as the text changes, so nothing wakes the
// program to look at it again. Over five seconds nothing fires faster than
// once a second.
TEST_F(IdleProgramProbe, AnIdleTitlePageWindowArmsNoTimerFasterThanOnceASecond)
{
    if (!OVPeriodicActionFactory::Instance())
        OVPeriodicActionFactory::SetInstance(new OMPeriodicActionFactory);
    OMNSDocument* document = OpenScript();
    ASSERT_NE(document, nullptr);
    OMSPDocument* script = GetOMSPDocument(*document);
    ASSERT_NE(script, nullptr);
    script->OpenTitlePage();
    Settle();
    OMTitlePageWindow* titlePage = script->GetTitlePageWindow();
    ASSERT_NE(titlePage, nullptr);
    QWidget* window = titlePage->GetWindowController();
    ASSERT_TRUE(window->isVisible());
    QApplication::setActiveWindow(window);
    OMQuireTextView* view = nullptr;
    for (auto* child : window->findChildren<OMQuireTextView*>())
        if (child->isVisible())
            view = child;
    ASSERT_NE(view, nullptr);
    view->setFocus();
    Settle();
    QTest::keyClicks(view, QStringLiteral("A TALE"));
    QTest::keyClick(view, Qt::Key_Return);
    Settle();
    QTest::qWait(OVTextPane::kCaretRestsAfterMs + 1000);

    TimerEventCounter counter;
    constexpr int kSeconds = 5;
    QTest::qWait(kSeconds * 1000);
    EXPECT_EQ(counter.CountFasterThan(1000), 0)
        << counter.mCount << " timer events in " << kSeconds << " s: " << counter.Describe();
    std::printf("timer events in %d s with the title page idle: %d (%s)\n", kSeconds,
                counter.mCount, counter.Describe().c_str());
}
