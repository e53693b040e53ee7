#pragma once

#include "OVGenericRect.h"
#include "OVMouseEvent.h"

#include <QWidget>

#include <memory>

class OMRuler;
class OVRulerClient;
class QMouseEvent;

// The strip above a text view that shows the text's ruler. It owns its
// ruler, made when the view is first set up with a client; until then it
// draws nothing and ignores the mouse.
class OMRulerView : public QWidget
{
public:
    // The height of the strip, in pixels.
    static constexpr int kRulerHeight = 26;

    // How a mouse event reached the view.
    enum class MouseKind
    {
        kDown,
        kDragged,
        kUp,
        kExited
    };

    // Shows itself inside the parent.
    explicit OMRulerView(QWidget* parent);
    ~OMRulerView() override;
    OMRulerView(const OMRulerView&) = delete;
    OMRulerView& operator=(const OMRulerView&) = delete;

    // Null until set up.
    OMRuler* GetRuler() const { return mRuler.get(); }
    // Makes the ruler on first use and binds it to the client.
    void SetupWithClient(OVRulerClient* client, bool tabsEnabled = true);
    // The view's bounds.
    OVGenericRect<int> RulerRect() const;

    // The program's mouse event for a Qt one: an exit at or beyond the top
    // or the bottom lands just outside the ruler; a right button or Meta
    // makes a context click; clicks count only for presses and releases.
    OVMouseEvent CreateOVMouseEvent(MouseKind kind, const QPoint& position, Qt::MouseButton button,
                                    Qt::KeyboardModifiers modifiers, int clickCount) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::unique_ptr<OMRuler> mRuler;
};
