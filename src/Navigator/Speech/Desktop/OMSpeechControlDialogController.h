#pragma once

#include <QDialog>

class OMSpeechControlDialog;
class QHideEvent;
class QLabel;
class QPushButton;

// The speech panel's window: play/pause, stop, back, skip and read-along
// over the panel's player, with a status line. A floating tool window, so
// that the document window being read stays the front one.
class OMSpeechControlDialogController : public QDialog
{
public:
    explicit OMSpeechControlDialogController(OMSpeechControlDialog& dialog);
    ~OMSpeechControlDialogController() override;

    // Play while playing pauses, while paused resumes, else reads from the
    // front text's selection.
    void DoPlaySpeech();
    void DoStopSpeech();
    void DoSkipParagraph();
    void DoPreviousParagraph();
    void DoToggleReadAlong();
    // The buttons and the status line follow the player and the front pane.
    void UpdateButtons();

    // The image the play button shows: "play" or "pause".
    QString GetPlayImageName() const;

protected:
    bool event(QEvent* event) override;
    // Hiding the window (closing it) stops the reading at once.
    void hideEvent(QHideEvent* event) override;

private:
    void SetPlayImage(const char* name);

    OMSpeechControlDialog& mDialog;
    QPushButton* mReadAlongButton;
    QPushButton* mRwButton;
    QPushButton* mPlayButton;
    QPushButton* mStopButton;
    QPushButton* mFfButton;
    QLabel* mStatusLabel;
};
