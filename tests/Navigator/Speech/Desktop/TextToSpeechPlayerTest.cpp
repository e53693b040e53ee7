#include "SpeechTestSupport.h"

#include "OVStringResource.h"

#include <functional>

// The player over a real script window: what the synthesizer is given, in
// which voice, and where the reading goes from each command.
class TextToSpeechPlayerTest : public SpeechScriptWindowTest
{
protected:
    static std::vector<SpeechScriptParagraph> HouseScene()
    {
        return {{OVElement::kSceneHeadingType, "INT. HOUSE - NIGHT"},
                {OVElement::kActionType, "John opens the door."},
                {OVElement::kCharacterType, "JOHN"},
                {OVElement::kDialogueType, "Hello there."}};
    }

    // Ends paragraph after paragraph until the reading stops; the question
    // at the end of the text is answered No.
    void ReadToTheEnd(OVTextToSpeechPlayer& player)
    {
        mDialogs.Factory().mNextAnswer = OVDialogFactory::kNoAnswer;
        for (int guard = 0; guard < 20 && player.GetState() != OVTextToSpeechPlayer::kStopped;
             ++guard)
            ASSERT_TRUE(EndParagraph());
    }

    std::vector<OVFakeMessageBox>& Questions() { return mDialogs.Factory().mMessageBoxes; }
};

struct PlayerVoiceCase
{
    const char* mWhat;
    // Changes to the house scene's cast and settings.
    std::function<void(OVSPTextData&)> mSetUp;
    // The paragraph the caret starts in.
    int mStartParagraph;
    std::vector<SpokenParagraph> mSpoken;
};

// Dialogue in the voice of its character's actor (the character found
// ignoring case, the actor by exact name), everything else in the
// narrator's; what is not found keeps the voice of the pass.
TEST_F(TextToSpeechPlayerTest, EachParagraphIsSpokenInTheVoiceOfItsActor)
{
    const auto skipCues = [](OVSPTextData& data) {
        data.mVoicePrefs.SetNarratorElements({"CHARACTER"});
    };
    const std::vector<PlayerVoiceCase> cases = {
        {"dialogue in its actor's voice, the rest in the narrator's",
         skipCues,
         0,
         {{"Interior HOUSE - NIGHT", kNarratorVoice},
          {"John opens the door.", kNarratorVoice},
          {"Hello there.", kJohnVoice}}},
        {"cues read too when not left out",
         [](OVSPTextData&) {},
         2,
         {{"JOHN", kNarratorVoice}, {"Hello there.", kJohnVoice}}},
        {"the character found ignoring case",
         [&](OVSPTextData& data) {
             skipCues(data);
             OVCharacter john("John");
             john.SetActor("John's Actor");
             data.mCharacters = {john};
         },
         1,
         {{"John opens the door.", kNarratorVoice}, {"Hello there.", kJohnVoice}}},
        {"an actor named in another case is not found: the voice before stays",
         [&](OVSPTextData& data) {
             skipCues(data);
             OVCharacter john("JOHN");
             john.SetActor("JOHN'S ACTOR");
             data.mCharacters = {john};
         },
         1,
         {{"John opens the door.", kNarratorVoice}, {"Hello there.", kNarratorVoice}}},
        {"a speaker without an actor after a skipped cue takes the cue's narrator voice",
         [&](OVSPTextData& data) {
             skipCues(data);
             data.mCharacters.clear();
         },
         2,
         {{"Hello there.", kNarratorVoice}}},
        {"a speaker without an actor at the start of a pass has the default voice",
         [&](OVSPTextData& data) { data.mCharacters.clear(); },
         3,
         {{"Hello there.", kFirstVoice}}},
        {"left-out elements are skipped; Dialogue is read even when listed",
         [](OVSPTextData& data) {
             data.mVoicePrefs.SetNarratorElements(
                 {"SCENE HEADING", "ACTION", "CHARACTER", "DIALOGUE"});
         },
         0,
         {{"Hello there.", kJohnVoice}}},
        {"a voice that is not installed is replaced by the engine's choice",
         [&](OVSPTextData& data) {
             skipCues(data);
             data.mActors[1].SetVoiceSpec(OVVoiceSpec("NOT-HERE", 2, 2, 0, 2));
         },
         2,
         {{"Hello there.", kFirstVoice}}},
        {"a narrator whose actor does not exist reads in the default voice",
         [&](OVSPTextData& data) {
             skipCues(data);
             OVCharacter narrator;
             narrator.SetActor("Nobody");
             data.mVoicePrefs.SetNarrator(narrator);
         },
         0,
         {{"Interior HOUSE - NIGHT", kFirstVoice},
          {"John opens the door.", kFirstVoice},
          {"Hello there.", kJohnVoice}}},
    };
    for (const PlayerVoiceCase& each : cases) {
        SCOPED_TRACE(each.mWhat);
        OpenScript(HouseScene());
        each.mSetUp(mText->GetTextData());
        const std::int32_t start = ParagraphStart(each.mStartParagraph);
        Select(start, start);
        mImp->mSpoken.clear();
        auto player = MakePlayer();
        EXPECT_TRUE(player->Start(OVRangeSpec(start, start)));
        ReadToTheEnd(*player);
        EXPECT_EQ(mImp->mSpoken, each.mSpoken);
    }
}

struct SpokenTextCase
{
    const char* mText;
    bool mSceneHeading;
    const char* mSpoken;
};

// A heading's INT. and EXT. spelled out, points spaced, quotes straight.
TEST_F(TextToSpeechPlayerTest, TextIsPreparedForSpeaking)
{
    const SpokenTextCase cases[] = {
        {"EXT. BEACH - DAY", true, "Exterior BEACH - DAY"},
        {"ext. beach - day", true, "Exterior beach - day"},
        {"INT. HOUSE", true, "Interior HOUSE"},
        {"Int. House", true, "Interior House"},
        // Only the first four characters are looked at.
        {"INT./EXT. CAR", true, "Interior/EXT. CAR"},
        {"EXT", true, "EXT"},
        {"INT. HOUSE", false, "INT. HOUSE"},
        {"A...B", false, "A ... B"},
        {"A......B", false, "A ...  ... B"},
        {"Wait...", false, "Wait ... "},
        {"\xD2Hi,\xD3 he said. \xD4No.\xD5", false, "\"Hi,\" he said. 'No.'"},
    };
    for (const SpokenTextCase& each : cases)
        EXPECT_EQ(OVTextToSpeechPlayer::SpokenText(each.mText, each.mSceneHeading), each.mSpoken)
            << each.mText;

    // And so the synthesizer gets them from the script.
    OpenScript({{OVElement::kSceneHeadingType, "ext. beach - day"},
                {OVElement::kActionType, "INT. is what \xD2she\xD3 said..."}});
    auto player = MakePlayer();
    player->Start(OVRangeSpec(0, 0));
    ReadToTheEnd(*player);
    EXPECT_EQ(mImp->mSpoken,
              (std::vector<SpokenParagraph>{{"Exterior beach - day", kNarratorVoice},
                                            {"INT. is what \"she\" said ... ", kNarratorVoice}}));
}

// Read-along selects each paragraph as it is spoken and scrolls to it;
// without it the selection stays where it was.
TEST_F(TextToSpeechPlayerTest, ReadAlongSelectsTheParagraphBeingSpoken)
{
    OpenScript(HouseScene());
    auto player = MakePlayer();
    EXPECT_TRUE(player->GetReadAlong());
    player->Start(OVRangeSpec(0, 0));
    EXPECT_EQ(Selection(), std::make_pair(0, 18));
    ASSERT_TRUE(EndParagraph());
    EXPECT_EQ(Selection(), std::make_pair(ParagraphStart(1), ParagraphStart(2) - 1));

    player->SetReadAlong(false);
    Select(2, 5);
    ASSERT_TRUE(EndParagraph());
    EXPECT_EQ(mImp->mSpoken.back().mText, "JOHN");
    EXPECT_EQ(Selection(), std::make_pair(2, 5));
    player->Stop();

    // A paragraph far below the window's top is scrolled into view.
    std::vector<SpeechScriptParagraph> longScene;
    for (int line = 0; line < 120; ++line)
        longScene.push_back({OVElement::kActionType, "Line " + std::to_string(line) + "."});
    OpenScript(longScene);
    ASSERT_EQ(Pane().GetScrollPosition().mY, 0);
    auto reader = MakePlayer();
    const std::int32_t last = ParagraphStart(119);
    reader->Start(OVRangeSpec(last, last));
    EXPECT_EQ(Selection(), std::make_pair(last, mText->GetTextLength()));
    EXPECT_GT(Pane().GetScrollPosition().mY, 0);
    reader->Stop();
}

// A selection from the middle of one paragraph into the middle of the next
// reads both whole, then stops without asking anything.
TEST_F(TextToSpeechPlayerTest, SelectionIsReadInWholeParagraphsThenTheReadingStops)
{
    OpenScript(HouseScene());
    auto player = MakePlayer();
    EXPECT_TRUE(player->Start(OVRangeSpec(5, ParagraphStart(1) + 4)));
    ASSERT_TRUE(EndParagraph());
    EXPECT_EQ(player->GetState(), OVTextToSpeechPlayer::kPlaying);
    ASSERT_TRUE(EndParagraph());
    EXPECT_EQ(player->GetState(), OVTextToSpeechPlayer::kStopped);
    ASSERT_EQ(mImp->mSpoken.size(), 2u);
    EXPECT_EQ(mImp->mSpoken[0].mText, "Interior HOUSE - NIGHT");
    EXPECT_EQ(mImp->mSpoken[1].mText, "John opens the door.");
    EXPECT_TRUE(Questions().empty());
}

// At the end of the text the player asks whether to read from the top:
// string 182, Yes and No, no informative text, an ordinary box without a
// parent. Yes reads from the top, No leaves it stopped; the completion of
// the last paragraph asks the same.
TEST_F(TextToSpeechPlayerTest, AtTheEndOfTheTextThePlayerAsksToReadFromTheTop)
{
    OpenScript(HouseScene());
    const std::int32_t end = mText->GetTextLength();
    for (const int answer : {OVDialogFactory::kYesAnswer, OVDialogFactory::kNoAnswer}) {
        SCOPED_TRACE(answer);
        Questions().clear();
        mImp->mSpoken.clear();
        mDialogs.Factory().mNextAnswer = answer;
        auto player = MakePlayer();
        const bool speaking = player->Start(OVRangeSpec(end, end));
        ASSERT_EQ(Questions().size(), 1u);
        const OVFakeMessageBox& box = Questions().front();
        EXPECT_EQ(box.mMessage, OVStringResource(182).GetString());
        EXPECT_FALSE(box.mMessage.empty());
        EXPECT_EQ(box.mInformative, "");
        EXPECT_EQ(box.mButtonSet, OVDialogFactory::kYesNoButtons);
        EXPECT_EQ(box.mType.GetKind(), OVDialogType::kNoKind);
        EXPECT_EQ(box.mParent, nullptr);
        if (answer == OVDialogFactory::kYesAnswer) {
            EXPECT_TRUE(speaking);
            ASSERT_EQ(mImp->mSpoken.size(), 1u);
            EXPECT_EQ(mImp->mSpoken[0].mText, "Interior HOUSE - NIGHT");
            player->Stop();
        } else {
            EXPECT_FALSE(speaking);
            EXPECT_TRUE(mImp->mSpoken.empty());
            EXPECT_EQ(player->GetState(), OVTextToSpeechPlayer::kStopped);
        }
    }

    // After the last paragraph.
    Questions().clear();
    auto player = MakePlayer();
    const std::int32_t last = ParagraphStart(3);
    player->Start(OVRangeSpec(last, last));
    EXPECT_TRUE(Questions().empty());
    mDialogs.Factory().mNextAnswer = OVDialogFactory::kNoAnswer;
    ASSERT_TRUE(EndParagraph());
    EXPECT_EQ(Questions().size(), 1u);
    EXPECT_EQ(player->GetState(), OVTextToSpeechPlayer::kStopped);
}

// An empty script asks at once and, answered Yes, speaks nothing and stops.
TEST_F(TextToSpeechPlayerTest, EmptyScriptAsksAtOnceAndSpeaksNothing)
{
    OpenScript({{OVElement::kActionType, ""}});
    mDialogs.Factory().mNextAnswer = OVDialogFactory::kYesAnswer;
    auto player = MakePlayer();
    EXPECT_FALSE(player->Start(OVRangeSpec(0, 0)));
    EXPECT_EQ(Questions().size(), 1u);
    EXPECT_TRUE(mImp->mSpoken.empty());
    EXPECT_EQ(player->GetState(), OVTextToSpeechPlayer::kStopped);
}

// A pass that finds nothing readable before the end stops the reading,
// without asking.
TEST_F(TextToSpeechPlayerTest, PassWithNothingReadableLeavesTheStateStopped)
{
    OpenScript({{OVElement::kActionType, "Go."}, {OVElement::kCharacterType, "JOHN"}});
    mText->GetTextData().mVoicePrefs.SetNarratorElements({"CHARACTER"});
    auto player = MakePlayer();
    EXPECT_TRUE(player->Start(OVRangeSpec(0, 0)));
    ASSERT_TRUE(EndParagraph());
    EXPECT_EQ(player->GetState(), OVTextToSpeechPlayer::kStopped);
    EXPECT_EQ(mImp->mSpoken.size(), 1u);
    EXPECT_TRUE(Questions().empty());
}

// "Finished Speaking" follows every paragraph; "Editing Voices" stops the
// reading; closing the window being read stops it and forgets the pane, and
// Skip and Back then do nothing.
TEST_F(TextToSpeechPlayerTest, NotificationsStopTheReading)
{
    OpenScript(HouseScene());
    auto player = MakePlayer();
    int finished = 0;
    FinishedSpeakingCounter counter(finished);
    player->Start(OVRangeSpec(0, 0));
    ASSERT_TRUE(EndParagraph());
    ASSERT_TRUE(EndParagraph());
    EXPECT_EQ(finished, 2);

    const int stops = mImp->mStops;
    OVNotificationCenter::Instance()->Post("Editing Voices");
    EXPECT_EQ(player->GetState(), OVTextToSpeechPlayer::kStopped);
    EXPECT_EQ(mImp->mStops, stops + 1);
    EXPECT_EQ(player->GetDisplayPane(), &Pane());

    player->Start(OVRangeSpec(0, 0));
    ASSERT_EQ(player->GetState(), OVTextToSpeechPlayer::kPlaying);
    mHost->Close();
    QApplication::processEvents();
    EXPECT_EQ(player->GetState(), OVTextToSpeechPlayer::kStopped);
    EXPECT_EQ(player->GetDisplayPane(), nullptr);
    const std::size_t spoken = mImp->mSpoken.size();
    player->SkipParagraph();
    player->PreviousParagraph();
    EXPECT_FALSE(player->Start(OVRangeSpec(0, 0)));
    EXPECT_EQ(mImp->mSpoken.size(), spoken);
    EXPECT_EQ(player->GetState(), OVTextToSpeechPlayer::kStopped);
}

// Skip goes on with the next paragraph; Back steps to the readable
// paragraph before, passing over left-out ones.
TEST_F(TextToSpeechPlayerTest, SkipAndBackMoveByReadableParagraphs)
{
    OpenScript(HouseScene());
    mText->GetTextData().mVoicePrefs.SetNarratorElements({"CHARACTER"});
    auto player = MakePlayer();
    player->Start(OVRangeSpec(0, 0));
    player->SkipParagraph();
    EXPECT_EQ(mImp->mSpoken.back().mText, "John opens the door.");
    EXPECT_EQ(player->GetState(), OVTextToSpeechPlayer::kPlaying);
    // The cue is left out: skipping from the action reaches the dialogue.
    player->SkipParagraph();
    EXPECT_EQ(mImp->mSpoken.back().mText, "Hello there.");
    // Back from the dialogue passes over the cue to the action.
    player->PreviousParagraph();
    EXPECT_EQ(mImp->mSpoken.back().mText, "John opens the door.");
    EXPECT_EQ(player->GetParagraphStart(), ParagraphStart(1));
    player->PreviousParagraph();
    EXPECT_EQ(mImp->mSpoken.back().mText, "Interior HOUSE - NIGHT");
    // Back at the top stays at the top.
    player->PreviousParagraph();
    EXPECT_EQ(mImp->mSpoken.back().mText, "Interior HOUSE - NIGHT");
    EXPECT_EQ(player->GetParagraphStart(), 0);
    player->Stop();
}

// Without any installed voice the synthesizer cannot speak: the writer is
// told and the reading stops.
TEST_F(TextToSpeechPlayerTest, NoVoiceAtAllIsToldAndStopsTheReading)
{
    InstallEngine({});
    OpenScript(HouseScene());
    auto player = MakePlayer();
    EXPECT_FALSE(player->Start(OVRangeSpec(0, 0)));
    EXPECT_EQ(player->GetState(), OVTextToSpeechPlayer::kStopped);
    ASSERT_EQ(Questions().size(), 1u);
    EXPECT_EQ(Questions().front().mButtonSet, OVDialogFactory::kOKButtons);
    EXPECT_NE(Questions().front().mMessage.find("no voice"), std::string::npos);
}

// The engine keeps the player of the paragraph it speaks; when the engine
// goes first (at shut-down), that player goes with it without calling back
// into the engine being deleted.
TEST_F(TextToSpeechPlayerTest, EngineDeletedWhileAParagraphIsSpoken)
{
    OpenScript(HouseScene());
    std::weak_ptr<OVTextToSpeechPlayer> kept;
    {
        auto player = MakePlayer();
        ASSERT_TRUE(player->Start(OVRangeSpec(0, 0)));
        kept = player;
    }
    ASSERT_FALSE(kept.expired());
    mEngine.reset();
    EXPECT_TRUE(kept.expired());
    EXPECT_FALSE(OVTextToSpeechEngine::HasInstance());
}
