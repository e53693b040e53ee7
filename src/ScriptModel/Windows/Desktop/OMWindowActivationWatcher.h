#pragma once

#include <QObject>

class OMDocumentWindow;
class QEvent;

// Tells the document window when its top-level widget becomes or stops
// being the active window, so that "document window activated" and
// "document window deactivated" follow the user: the display manager finds
// the front document by them.
class OMWindowActivationWatcher : public QObject
{
public:
    // Watches the window's widget; the watcher belongs to the widget.
    explicit OMWindowActivationWatcher(OMDocumentWindow& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OMDocumentWindow& mWindow;
};
