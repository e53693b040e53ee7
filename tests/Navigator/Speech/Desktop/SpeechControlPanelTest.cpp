#include "OMSpeechControlDialogController.h"
#include "SpeechTestSupport.h"

#include <QLabel>
#include <QPushButton>

// The speech panel through its buttons, over a real script window.
class SpeechPanelTestBase : public SpeechScriptWindowTest
{
protected:
    OMSpeechControlDialogController& ShowPanel()
    {
        OMSpeechControlDialog::Show();
        OMSpeechControlDialog* panel = OMSpeechControlDialog::GetInstance();
        EXPECT_NE(panel, nullptr);
        return *panel->GetController();
    }
    OVTextToSpeechPlayer& Player() const
    {
        return *OMSpeechControlDialog::GetInstance()->GetPlayer();
    }
    static QPushButton& Button(OMSpeechControlDialogController& window, const char* name)
    {
        auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_NE(button, nullptr) << name;
        return *button;
    }
    static void Click(OMSpeechControlDialogController& window, const char* name)
    {
        QTest::mouseClick(&Button(window, name), Qt::LeftButton);
    }
    static QString Status(OMSpeechControlDialogController& window)
    {
        return window.findChild<QLabel*>(QStringLiteral("statusLabel"))->text();
    }
    // Which of the five buttons are enabled, in the order play, stop, back,
    // skip, read-along.
    static std::vector<bool> Enabled(OMSpeechControlDialogController& window)
    {
        std::vector<bool> enabled;
        for (const char* name :
             {"playButton", "stopButton", "rWButton", "ffButton", "readAlongButton"})
            enabled.push_back(Button(window, name).isEnabled());
        return enabled;
    }
};

class SpeechPanelTest : public SpeechPanelTestBase
{
};

// Speech Control makes one panel and makes it the key window; the second
// time the same window comes to the front again.
TEST_F(SpeechPanelTest, ShowMakesOnePanelAndBringsItToTheFront)
{
    OpenScript({{OVElement::kActionType, "Go."}});
    OMSpeechControlDialogController& window = ShowPanel();
    OMSpeechControlDialog* panel = OMSpeechControlDialog::GetInstance();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Speech Control"));
    // A floating panel: the script stays the front document.
    EXPECT_EQ(OVDisplayMgr::Instance()->GetFrontDisplayPane(),
              static_cast<OVDisplayPane*>(&Pane()));

    ASSERT_TRUE(ShowActive(*mWindow->GetNSWindow()));
    window.hide();
    OMSpeechControlDialog::Show();
    EXPECT_EQ(OMSpeechControlDialog::GetInstance(), panel);
    EXPECT_EQ(panel->GetController(), &window);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

// With a rich-text document in front only Stop is enabled.
TEST_F(SpeechPanelTest, RichTextDocumentInFrontLeavesOnlyStopEnabled)
{
    OMNSDocument* text = OMNSDocument::DocumentWithBlankTextDoc(true);
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(ShowActive(*text->GetWindowWidget()));
    OMSpeechControlDialogController& window = ShowPanel();
    EXPECT_EQ(Enabled(window), (std::vector<bool>{false, true, false, false, false}));
}

// Play while playing pauses, while paused resumes, while stopped reads from
// the selection (a caret: from its paragraph on); the image and the status
// follow.
TEST_F(SpeechPanelTest, PlayPausesResumesAndStartsFromTheSelection)
{
    OpenScript({{OVElement::kSceneHeadingType, "INT. HOUSE - NIGHT"},
                {OVElement::kActionType, "John opens the door."}});
    Select(ParagraphStart(1) + 5, ParagraphStart(1) + 5);
    OMSpeechControlDialogController& window = ShowPanel();
    EXPECT_EQ(window.GetPlayImageName(), QStringLiteral("play"));
    EXPECT_EQ(Status(window), QStringLiteral("Status: Stopped"));
    EXPECT_EQ(Enabled(window), (std::vector<bool>{true, true, false, false, true}));

    Click(window, "playButton");
    ASSERT_EQ(mImp->mSpoken.size(), 1u);
    EXPECT_EQ(mImp->mSpoken[0].mText, "John opens the door.");
    EXPECT_EQ(Player().GetState(), OVTextToSpeechPlayer::kPlaying);
    EXPECT_EQ(window.GetPlayImageName(), QStringLiteral("pause"));
    EXPECT_EQ(Status(window), QStringLiteral("Status: Playing"));
    EXPECT_EQ(Enabled(window), (std::vector<bool>{true, true, true, true, true}));

    Click(window, "playButton");
    EXPECT_EQ(Player().GetState(), OVTextToSpeechPlayer::kPaused);
    EXPECT_TRUE(mImp->IsPaused());
    EXPECT_EQ(window.GetPlayImageName(), QStringLiteral("play"));
    EXPECT_EQ(Status(window), QStringLiteral("Status: Paused"));

    Click(window, "playButton");
    EXPECT_EQ(Player().GetState(), OVTextToSpeechPlayer::kPlaying);
    EXPECT_FALSE(mImp->IsPaused());
    EXPECT_EQ(mImp->mSpoken.size(), 1u);

    Click(window, "stopButton");
    EXPECT_EQ(Player().GetState(), OVTextToSpeechPlayer::kStopped);
    EXPECT_EQ(Status(window), QStringLiteral("Status: Stopped"));

    // A selection reads its paragraphs; once it ends, the next "Finished
    // Speaking" shows the panel stopped.
    Select(0, 4);
    Click(window, "playButton");
    EXPECT_EQ(mImp->mSpoken.back().mText, "Interior HOUSE - NIGHT");
    ASSERT_TRUE(EndParagraph());
    EXPECT_EQ(Player().GetState(), OVTextToSpeechPlayer::kStopped);
    EXPECT_EQ(window.GetPlayImageName(), QStringLiteral("play"));
    EXPECT_EQ(Status(window), QStringLiteral("Status: Stopped"));
    EXPECT_EQ(Enabled(window), (std::vector<bool>{true, true, false, false, true}));
}

// The read-along button sets the player's flag; closing the panel stops the
// reading at once.
TEST_F(SpeechPanelTest, ReadAlongButtonAndClosingThePanel)
{
    OpenScript({{OVElement::kActionType, "Go."}, {OVElement::kActionType, "Stop."}});
    OMSpeechControlDialogController& window = ShowPanel();
    QPushButton& readAlong = Button(window, "readAlongButton");
    EXPECT_TRUE(readAlong.isChecked());
    Click(window, "readAlongButton");
    EXPECT_FALSE(Player().GetReadAlong());
    Click(window, "readAlongButton");
    EXPECT_TRUE(Player().GetReadAlong());

    Click(window, "playButton");
    ASSERT_EQ(Player().GetState(), OVTextToSpeechPlayer::kPlaying);
    const int stops = mImp->mStops;
    window.close();
    EXPECT_EQ(Player().GetState(), OVTextToSpeechPlayer::kStopped);
    EXPECT_GT(mImp->mStops, stops);
    // The panel stays, to be shown again.
    EXPECT_NE(OMSpeechControlDialog::GetInstance(), nullptr);
}

// Closing the window being read stops the reading; Skip and Back are
// disabled as soon as the pane has gone.
TEST_F(SpeechPanelTest, ClosingTheScriptWindowDisablesSkipAndBack)
{
    OpenScript({{OVElement::kActionType, "Go."}, {OVElement::kActionType, "Stop."}});
    OMSpeechControlDialogController& window = ShowPanel();
    Click(window, "playButton");
    ASSERT_TRUE(Button(window, "ffButton").isEnabled());
    mHost->Close();
    QApplication::processEvents();
    EXPECT_EQ(Player().GetState(), OVTextToSpeechPlayer::kStopped);
    EXPECT_EQ(Player().GetDisplayPane(), nullptr);
    EXPECT_FALSE(Button(window, "ffButton").isEnabled());
    EXPECT_FALSE(Button(window, "rWButton").isEnabled());
    EXPECT_FALSE(Button(window, "playButton").isEnabled());
}

// Without a speech engine the panel has no player and every button is
// disabled.
TEST_F(SpeechPanelTest, WithoutASpeechEngineEveryButtonIsDisabled)
{
    OpenScript({{OVElement::kActionType, "Go."}});
    mEngine.reset();
    mImp = nullptr;
    OMSpeechControlDialogController& window = ShowPanel();
    EXPECT_EQ(OMSpeechControlDialog::GetInstance()->GetPlayer(), nullptr);
    EXPECT_EQ(Enabled(window), (std::vector<bool>{false, false, false, false, false}));
    window.DoPlaySpeech();
    window.DoSkipParagraph();
    EXPECT_EQ(Enabled(window), (std::vector<bool>{false, false, false, false, false}));
}
