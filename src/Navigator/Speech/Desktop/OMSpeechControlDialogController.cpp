/*
 * Builds the speech panel's window and turns its buttons into calls on the panel's player. Play,
 * stop, skip and back change the player and then call UpdateButtons, which works out the enabled
 * states, play image and status text from the player and the front pane. The same refresh runs
 * when the window is activated. The window keeps no reading state of its own and copes with a null
 * player throughout.
 */
#include "OMSpeechControlDialogController.h"

#include "OMSpeechControlDialog.h"
#include "OMStringConversion.h"
#include "OVDisplayMgr.h"
#include "OVDisplayPane.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVScriptDisplay.h"
#include "OVString.h"
#include "OVTextToSpeechPlayer.h"
#include "OVXMLStringKey.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QString SpeechPanelText(const char* key)
{
    return StdStringToQString(OVString(OVXMLStringKey(key)).mString);
}

// The parent widget owns the button. Auto-default is switched off because a push button in a
// QDialog has it on, and Enter could then press a button.
QPushButton* MakeSpeechPanelButton(QWidget& parent, const char* name, const char* key,
                                   QStyle::StandardPixmap icon)
{
    auto* button = new QPushButton(&parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(SpeechPanelText(key));
    button->setAccessibleName(SpeechPanelText(key));
    button->setIcon(parent.style()->standardIcon(icon));
    button->setAutoDefault(false);
    return button;
}

// The front pane shows a script.
bool FrontPaneIsScript()
{
    OVDisplayMgr* manager = OVDisplayMgr::Instance();
    // dynamic_cast of null gives null, so having no front pane counts as no script.
    return manager && dynamic_cast<OVScriptDisplay*>(manager->GetFrontDisplayPane()) != nullptr;
}

} // namespace

OMSpeechControlDialogController::OMSpeechControlDialogController(OMSpeechControlDialog& dialog)
    : QDialog(nullptr, Qt::Tool), mDialog(dialog)
{
    setObjectName(QStringLiteral("SpeechControlDialog"));
    setWindowTitle(SpeechPanelText("kSpeechControlTitle"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    mRwButton =
        MakeSpeechPanelButton(*this, "rWButton", "kSpeechBackButton", QStyle::SP_MediaSeekBackward);
    mPlayButton =
        MakeSpeechPanelButton(*this, "playButton", "kSpeechPlayButton", QStyle::SP_MediaPlay);
    mStopButton =
        MakeSpeechPanelButton(*this, "stopButton", "kSpeechStopButton", QStyle::SP_MediaStop);
    mFfButton =
        MakeSpeechPanelButton(*this, "ffButton", "kSpeechSkipButton", QStyle::SP_MediaSeekForward);
    for (QPushButton* button : {mRwButton, mPlayButton, mStopButton, mFfButton})
        row->addWidget(button);
    layout->addLayout(row);
    mReadAlongButton = new QPushButton(SpeechPanelText("kSpeechReadAlongButton"), this);
    mReadAlongButton->setObjectName(QStringLiteral("readAlongButton"));
    mReadAlongButton->setCheckable(true);
    mReadAlongButton->setAutoDefault(false);
    layout->addWidget(mReadAlongButton);
    mStatusLabel = new QLabel(this);
    mStatusLabel->setObjectName(QStringLiteral("statusLabel"));
    layout->addWidget(mStatusLabel);
    // UpdateButtons returns early without a player or a script in front and then leaves the image
    // alone, so the play button needs its first one here.
    SetPlayImage("play");

    connect(mPlayButton, &QPushButton::clicked, this, [this] { DoPlaySpeech(); });
    connect(mStopButton, &QPushButton::clicked, this, [this] { DoStopSpeech(); });
    connect(mFfButton, &QPushButton::clicked, this, [this] { DoSkipParagraph(); });
    connect(mRwButton, &QPushButton::clicked, this, [this] { DoPreviousParagraph(); });
    // clicked, unlike toggled, is not emitted by setChecked, so UpdateButtons can set the check
    // mark without calling back into the player.
    connect(mReadAlongButton, &QPushButton::clicked, this, [this] { DoToggleReadAlong(); });
    UpdateButtons();
}

OMSpeechControlDialogController::~OMSpeechControlDialogController() = default;

// Keeps the name as a property beside the icon, where GetPlayImageName reads it back. Any name but
// "pause" gives the play icon.
void OMSpeechControlDialogController::SetPlayImage(const char* name)
{
    const QString image = QString::fromLatin1(name);
    mPlayButton->setProperty("imageName", image);
    mPlayButton->setIcon(style()->standardIcon(
        image == QLatin1String("pause") ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
}

QString OMSpeechControlDialogController::GetPlayImageName() const
{
    return mPlayButton->property("imageName").toString();
}

void OMSpeechControlDialogController::DoPlaySpeech()
{
    OVTextToSpeechPlayer* player = mDialog.GetPlayer();
    if (!player)
        return;
    if (player->GetState() == OVTextToSpeechPlayer::kPlaying) {
        player->Pause();
        mDialog.SetPausedParagraphStart(player->GetParagraphStart());
    } else if (player->IsPaused()) {
        player->Resume();
    } else {
        // Start takes up the front pane and its selection afresh, so a reading still marked as
        // playing or paused is ended first. The null listener means no paragraph callbacks.
        DoStopSpeech();
        player->Start(kSelectionRangeSpec, nullptr);
    }
    UpdateButtons();
}

void OMSpeechControlDialogController::DoStopSpeech()
{
    if (OVTextToSpeechPlayer* player = mDialog.GetPlayer())
        player->Stop();
    UpdateButtons();
}

void OMSpeechControlDialogController::DoSkipParagraph()
{
    if (OVTextToSpeechPlayer* player = mDialog.GetPlayer())
        player->SkipParagraph();
    UpdateButtons();
}

void OMSpeechControlDialogController::DoPreviousParagraph()
{
    if (OVTextToSpeechPlayer* player = mDialog.GetPlayer())
        player->PreviousParagraph();
    UpdateButtons();
}

void OMSpeechControlDialogController::DoToggleReadAlong()
{
    if (OVTextToSpeechPlayer* player = mDialog.GetPlayer())
        player->SetReadAlong(mReadAlongButton->isChecked());
}

void OMSpeechControlDialogController::UpdateButtons()
{
    // Without a speech engine nothing can be read, whatever is in front.
    OVTextToSpeechPlayer* player = mDialog.GetPlayer();
    if (!player) {
        for (QPushButton* button :
             {mFfButton, mRwButton, mPlayButton, mReadAlongButton, mStopButton})
            button->setEnabled(false);
        return;
    }
    if (!FrontPaneIsScript()) {
        // Stop is not in this list and keeps its last state, as does the status line: a reading
        // may go on while another pane is in front.
        for (QPushButton* button : {mPlayButton, mFfButton, mRwButton, mReadAlongButton})
            button->setEnabled(false);
        return;
    }
    const int state = player->GetState();
    // Skip and Back read the pane being read: not once it has gone.
    const bool reading =
        (state == OVTextToSpeechPlayer::kPlaying || state == OVTextToSpeechPlayer::kPaused) &&
        player->GetDisplayPane() != nullptr;
    mFfButton->setEnabled(reading);
    mRwButton->setEnabled(reading);
    // The image shows what a click will do, the status what is happening: while playing, "pause"
    // with kPlayingString; while paused, "play" with kPausedString.
    SetPlayImage(state == OVTextToSpeechPlayer::kPlaying ? "pause" : "play");
    mReadAlongButton->setChecked(player->GetReadAlong());
    mPlayButton->setEnabled(true);
    mReadAlongButton->setEnabled(true);
    mStopButton->setEnabled(true);
    const char* key = state == OVTextToSpeechPlayer::kPlaying  ? "kPlayingString"
                      : state == OVTextToSpeechPlayer::kPaused ? "kPausedString"
                                                               : "kStoppedString";
    const QString status = QStringLiteral("Status: ") + SpeechPanelText(key);
    if (mStatusLabel->text() != status)
        mStatusLabel->setText(status);
}

bool OMSpeechControlDialogController::event(QEvent* event)
{
    // Another pane may have come to the front while this window was inactive, and neither of the
    // panel's two notifications tells of that.
    if (event->type() == QEvent::WindowActivate)
        UpdateButtons();
    return QDialog::event(event);
}

void OMSpeechControlDialogController::hideEvent(QHideEvent* event)
{
    // A spontaneous hide comes from the window system, such as minimising, and lets the reading go
    // on; close() or hide() stops it.
    if (!event->spontaneous())
        DoStopSpeech();
    QDialog::hideEvent(event);
}
