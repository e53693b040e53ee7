#include "OMSpeechControlDialogController.h"
#include "OVStringResource.h"
#include "SpeechTestSupport.h"

#include <QLabel>
#include <QPushButton>

class ReadAloudProbe : public SpeechScriptWindowTest
{
};

// A scene read from the top through the panel's Play: the heading and the
// action in the narrator's voice, the cue left out, the dialogue in JOHN's
// actor's voice, each paragraph selected as it is read; after the last, the
// question to read from the top answered No leaves the panel stopped.
TEST_F(ReadAloudProbe, PanelReadsTheSceneInEachActorsVoice)
{
    OpenScript({{OVElement::kSceneHeadingType, "INT. HOUSE - NIGHT"},
                {OVElement::kActionType, "John opens the door."},
                {OVElement::kCharacterType, "JOHN"},
                {OVElement::kDialogueType, "Hello there."}});
    mText->GetTextData().mVoicePrefs.SetNarratorElements({"CHARACTER"});
    OMSpeechControlDialog::Show();
    OMSpeechControlDialogController& window =
        *OMSpeechControlDialog::GetInstance()->GetController();
    auto* play = window.findChild<QPushButton*>(QStringLiteral("playButton"));
    auto* status = window.findChild<QLabel*>(QStringLiteral("statusLabel"));
    ASSERT_TRUE(play && status);
    ASSERT_TRUE(play->isEnabled());

    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_EQ(status->text(), QStringLiteral("Status: Playing"));
    EXPECT_EQ(window.GetPlayImageName(), QStringLiteral("pause"));
    EXPECT_EQ(Selection(), std::make_pair(0, ParagraphStart(1) - 1));
    ASSERT_TRUE(EndParagraph());
    EXPECT_EQ(Selection(), std::make_pair(ParagraphStart(1), ParagraphStart(2) - 1));
    ASSERT_TRUE(EndParagraph());
    EXPECT_EQ(Selection(), std::make_pair(ParagraphStart(3), mText->GetTextLength()));
    EXPECT_EQ(mImp->mSpoken, (std::vector<SpokenParagraph>{
                                 {"Interior HOUSE - NIGHT", kNarratorVoice},
                                 {"John opens the door.", kNarratorVoice},
                                 {"Hello there.", kJohnVoice},
                             }));

    mDialogs.Factory().mNextAnswer = OVDialogFactory::kNoAnswer;
    ASSERT_TRUE(EndParagraph());
    ASSERT_EQ(mDialogs.Factory().mMessages.size(), 1u);
    EXPECT_EQ(mDialogs.Factory().mMessages[0], OVStringResource(182).GetString());
    EXPECT_EQ(mImp->mSpoken.size(), 3u);
    EXPECT_EQ(status->text(), QStringLiteral("Status: Stopped"));
    EXPECT_EQ(window.GetPlayImageName(), QStringLiteral("play"));
}
