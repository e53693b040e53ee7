#pragma once

#include <QWidget>

class QTimer;

// The drop caret: a solid black bar a text view shows at the drop offset
// while text is dragged over it, the engine's own caret hidden meanwhile.
// Entering a parent hides it; leaving one stops its blinking.
class OMQuireCaretView : public QWidget
{
public:
    // Display modes: blinking (shown at once, the first toggle after
    // 0.7 s, then every 0.5 s), shown, hidden.
    static constexpr int kBlinking = 0;
    static constexpr int kShown = 1;
    static constexpr int kHidden = 2;
    static constexpr int kFirstBlinkMs = 700;
    static constexpr int kBlinkMs = 500;

    explicit OMQuireCaretView(QWidget* parent = nullptr);
    ~OMQuireCaretView() override;

    OMQuireCaretView(const OMQuireCaretView&) = delete;
    OMQuireCaretView& operator=(const OMQuireCaretView&) = delete;

    // Any other mode changes nothing.
    void SetDisplayMode(int mode);
    // One repeating timer at most, however often started.
    void StartCaretTimer();
    void StopCaretTimer();
    // Flips between shown and hidden.
    void Blink();
    // Shows the caret and puts its next toggle 0.7 s from now.
    void DelayBlink();
    // Whether the caret is shown (in its parent; without one it only keeps
    // the state).
    bool IsShown() const { return mShown; }
    // The blink timer while the caret blinks, else null.
    const QTimer* GetCaretTimer() const { return mTimer; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // A widget without a parent would open as a window of its own.
    void SetShown(bool shown);

    QTimer* mTimer = nullptr;
    bool mShown = true;
};
