/*
 * Holds back actions until a document window has painted, then runs them from the event loop. Then
 * creates one watcher on first use and queues each action with it. The watcher filters the
 * application's events, stops filtering at the first matching paint, and stays on to run later
 * actions.
 */
#include "OMFirstDocumentPaint.h"

#include "OMDocumentController.h"
#include "OMNSDocument.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <utility>
#include <vector>

namespace {

bool IsDocumentWindow(const QWidget* window)
{
    const OMDocumentController* controller = OMDocumentController::Instance();
    if (!controller)
        return false;
    for (const OMNSDocument* document : controller->GetDocuments())
        if (document && document->GetWindowWidget() == window)
            return true;
    return false;
}

// Watches the application's paints until a document window's; goes with
// the application.
class FirstDocumentPaintWatcher : public QObject
{
public:
    explicit FirstDocumentPaintWatcher(QCoreApplication& application) : QObject(&application)
    {
        application.installEventFilter(this);
    }

    void Add(std::function<void()> action)
    {
        mActions.push_back(std::move(action));
        if (mSeen)
            RunSoon();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returns false on every path, so the paint still reaches its widget; the widget check is
        // what makes the cast below valid.
        if (mSeen || event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        const auto* widget = static_cast<QWidget*>(watched);
        if (!widget->isWindow() || !IsDocumentWindow(widget))
            return false;
        mSeen = true;
        QCoreApplication::instance()->removeEventFilter(this);
        // The window's whole paint is over by then.
        RunSoon();
        return false;
    }

private:
    void RunSoon()
    {
        // Two actions added after the paint start two timers: the first runs both, the second
        // finds the list empty.
        QTimer::singleShot(0, this, [this] {
            // The list is taken out before the loop, so an action that calls Then adds to a fresh
            // list and not to the one being walked.
            const std::vector<std::function<void()>> actions = std::exchange(mActions, {});
            for (const std::function<void()>& action : actions)
                action();
        });
    }

    std::vector<std::function<void()>> mActions;
    bool mSeen = false;
};

QPointer<FirstDocumentPaintWatcher>& Watcher()
{
    // Turns null when the application deletes the watcher, its child, so a later application gets
    // a new one.
    static QPointer<FirstDocumentPaintWatcher> sWatcher;
    return sWatcher;
}

} // namespace

void OMFirstDocumentPaint::Then(std::function<void()> action)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || !action)
        return;
    if (!Watcher())
        Watcher() = new FirstDocumentPaintWatcher(*application);
    Watcher()->Add(std::move(action));
}
