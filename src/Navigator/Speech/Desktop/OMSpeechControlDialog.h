#pragma once

#include "OVObserver.h"

#include <memory>

class OMSpeechControlDialogController;
class OVTextToSpeechPlayer;

// The application's one speech panel: owns the player that reads the front
// script aloud and its window, whose buttons follow each finished
// paragraph. Made on the first Speech Control, kept until shut-down.
class OMSpeechControlDialog : public OVObserver
{
public:
    // Without a speech engine there is no player: the window's buttons stay
    // disabled.
    OMSpeechControlDialog();
    ~OMSpeechControlDialog() override;

    OMSpeechControlDialog(const OMSpeechControlDialog&) = delete;
    OMSpeechControlDialog& operator=(const OMSpeechControlDialog&) = delete;

    // "Finished Speaking" updates the buttons; "Text Pane Destroyed" too,
    // once the pane is gone.
    void Notify(const OVNotification& notification) override;

    // Makes the panel on first use, then brings its window to the front as
    // the key window.
    static void Show();
    // Deletes the panel when there is one.
    static void DeleteInstance();
    // The panel, or null.
    static OMSpeechControlDialog* GetInstance();

    // Null without a speech engine.
    OVTextToSpeechPlayer* GetPlayer() const { return mPlayer.get(); }
    OMSpeechControlDialogController* GetController() const { return mController.get(); }
    void SetPausedParagraphStart(int start) { mPausedParagraphStart = start; }

private:
    std::shared_ptr<OVTextToSpeechPlayer> mPlayer;
    int mPausedParagraphStart = 0;
    std::unique_ptr<OMSpeechControlDialogController> mController;
};
