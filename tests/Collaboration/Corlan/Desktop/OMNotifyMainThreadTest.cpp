/*
 * Checks that a Post, from a worker or from the main thread, calls the observer later on the main
 * thread and in the order of posting. NotedObserver writes each call into a log owned by the test.
 * Delivery needs a running Qt event loop, so the tests run one through qWaitFor, qWait or a
 * dialog's exec before they expect entries.
 */
#include "OMNotifyMainThread.h"
#include "OVNotification.h"
#include "OVObserver.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Notes each Notify: its name, whether it came on the main thread, and
// whether the notification was empty.
class NotedObserver : public OVObserver
{
public:
    explicit NotedObserver(std::string name, std::vector<std::string>& log)
        : mName(std::move(name)), mLog(log)
    {}
    void Notify(const OVNotification& notification) override
    {
        const bool main = QThread::currentThread() == qApp->thread();
        const bool empty = notification.mMessage == nullptr && notification.mSender == nullptr;
        // The bare name means main thread and empty notification; any deviation adds words and so
        // breaks the comparison with the expected log.
        mLog.push_back(mName + (main ? "" : " off the main thread") + (empty ? "" : " not empty"));
        if (mOnNotify)
            mOnNotify();
    }

    // Optional, and run after the entry is logged, so the log is already complete when the hook
    // closes a dialog.
    std::function<void()> mOnNotify;

private:
    std::string mName;
    std::vector<std::string>& mLog;
};

} // namespace

TEST(OMNotifyMainThreadTest, PostsFromAWorkerFireOnTheMainThreadInOrder)
{
    std::vector<std::string> log;
    NotedObserver first("first", log);
    NotedObserver second("second", log);
    OMNotifyMainThread a(&first);
    OMNotifyMainThread b(&second);
    std::thread worker([&] {
        a.Post();
        b.Post();
        a.Post();
    });
    // The worker is joined before the loop runs, so all three posts are waiting when the log is
    // checked for being empty.
    worker.join();
    EXPECT_TRUE(log.empty()) << "nothing runs before the main loop takes the posts";
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.size() >= 3; }, 2000));
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "first"}));
}

TEST(OMNotifyMainThreadTest, PostOnTheMainThreadReturnsFirst)
{
    std::vector<std::string> log;
    NotedObserver observer("fired", log);
    OMNotifyMainThread notifier(&observer);
    notifier.Post();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !log.empty(); }, 2000));
    EXPECT_EQ(log, std::vector<std::string>{"fired"});
}

TEST(OMNotifyMainThreadTest, PostsFireUnderAModalDialog)
{
    std::vector<std::string> log;
    NotedObserver observer("fired", log);
    OMNotifyMainThread notifier(&observer);
    QDialog dialog;
    observer.mOnNotify = [&] { dialog.done(7); };
    std::thread worker;
    // Started from a timer, so that the post is made while the dialog's own loop is running.
    QTimer::singleShot(0, &dialog, [&] { worker = std::thread([&] { notifier.Post(); }); });
    // Keeps a lost post from hanging the test: exec then returns 0 instead of 7.
    QTimer::singleShot(3000, &dialog, [&] { dialog.done(0); });
    EXPECT_EQ(dialog.exec(), 7);
    worker.join();
    EXPECT_EQ(log, std::vector<std::string>{"fired"});
}

TEST(OMNotifyMainThreadTest, CallsQueuedForANotifierGoWithIt)
{
    std::vector<std::string> log;
    NotedObserver observer("fired", log);
    {
        OMNotifyMainThread notifier(&observer);
        notifier.Post();
    }
    // The notifier is destroyed with its call still queued. The wait gives the loop time to
    // deliver it, so an empty log means the call was dropped.
    QTest::qWait(50);
    EXPECT_TRUE(log.empty());
}
