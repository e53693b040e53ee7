#include "LaunchedProgramTestSupport.h"
#include "OMPeriodicActionFactory.h"
#include "OMScriptToolbar.h"
#include "OMTextToSpeechEngineImp.h"
#include "OVPeriodicActionFactory.h"
#include "OVTextPane.h"

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer) {
            ++mCount;
            const auto* timer = qobject_cast<QTimer*>(watched);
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
class IdleProgramProbe : public LaunchedProgramTest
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
