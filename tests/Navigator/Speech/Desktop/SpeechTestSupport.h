#pragma once

// A real script window on the real engine, the display manager following it,
// and the real speech engine over a synthesizer that records what it is
// given. The synthesizer is the desktop's own with no engine behind it, so
// the end of a paragraph reaches the player through the real 0.05-second
// poll: a test ends each paragraph by hand (EndParagraph).

#include "OMDisplayMgr.h"
#include "OMNSDocument.h"
#include "OMQuireTextPP.h"
#include "OMQuireTextView.h"
#include "OMQuireTextViewController.h"
#include "OMSPWindow.h"
#include "OMSpeechControlDialog.h"
#include "OMTextToSpeechEngineImp.h"
#include "OMTextView.h"
#include "OVActor.h"
#include "OVCharacter.h"
#include "OVDialogFactory.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVNotificationCenter.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVTextToSpeechEngine.h"
#include "OVTextToSpeechPlayer.h"
#include "OVVoiceSpec.h"
#include "PlatformDocumentTestSupport.h"
#include "StFakeDialogFactory.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// What the synthesizer was asked to speak: the text and the voice's key.
struct SpokenParagraph
{
    std::string mText;
    std::string mVoice;
    bool operator==(const SpokenParagraph& other) const
    {
        return mText == other.mText && mVoice == other.mVoice;
    }
};

inline std::ostream& operator<<(std::ostream& out, const SpokenParagraph& spoken)
{
    return out << "{\"" << spoken.mText << "\", " << spoken.mVoice << "}";
}

// The desktop synthesizer without any engine, with a fixed set of voices,
// recording each text; it takes the text as written.
class RecordingSpeechImp : public OMTextToSpeechEngineImp
{
public:
    using Voice = std::pair<std::string, std::string>;

    explicit RecordingSpeechImp(std::vector<Voice> voices)
        : OMTextToSpeechEngineImp(std::vector<std::string>{}), mVoices(std::move(voices))
    {}

    std::vector<std::string> GetVoices(int, int) const override
    {
        std::vector<std::string> keys;
        for (const Voice& voice : mVoices)
            keys.push_back(voice.first);
        return keys;
    }
    std::string GetVoiceName(const std::string& voice) const override
    {
        for (const auto& [key, name] : mVoices)
            if (key == voice)
                return name;
        return std::string();
    }
    std::string FindVoiceByName(const std::string& name) const override
    {
        for (const auto& [key, voiceName] : mVoices)
            if (voiceName == name)
                return key;
        return std::string();
    }
    std::string PrepareText(const std::string& text) const override { return text; }
    void Speak(const std::string& text, const OVVoiceSpec& voice,
               const std::shared_ptr<OVSpeechCallbackObject>& callback) override
    {
        mSpoken.push_back({text, voice.GetMacVoice()});
        mPaused = false;
        mSpeaking = true;
        OMTextToSpeechEngineImp::Speak(text, voice, callback);
    }
    int Pause() override
    {
        mPaused = mSpeaking;
        return 0;
    }
    int Continue() override
    {
        mPaused = false;
        return 0;
    }
    void Stop() override
    {
        ++mStops;
        mPaused = false;
        mSpeaking = false;
        OMTextToSpeechEngineImp::Stop();
    }
    bool IsPaused() const override { return mPaused; }
    bool IsSpeaking() const override { return mSpeaking; }

    std::vector<SpokenParagraph> mSpoken;
    int mStops = 0;

private:
    std::vector<Voice> mVoices;
    bool mPaused = false;
    bool mSpeaking = false;
};

// One paragraph of a test script: its element and text.
struct SpeechScriptParagraph
{
    int mType;
    std::string mText;
};

// The installed voices: the engine's first choice, and two more.
inline const char* const kFirstVoice = "VOICE-A0";
inline const char* const kNarratorVoice = "VOICE-N1";
inline const char* const kJohnVoice = "VOICE-J1";

class SpeechScriptWindowTest : public DocumentWindowTest
{
protected:
    void SetUp() override
    {
        OMDisplayMgr::Install();
        OVDisplayMgr::Instance()->StartObserving(*OVNotificationCenter::Instance());
        InstallEngine({{kFirstVoice, "Alex"}, {kNarratorVoice, "Nora"}, {kJohnVoice, "Jack"}});
    }
    void TearDown() override
    {
        OMSpeechControlDialog::DeleteInstance();
        mEngine.reset();
        OVTextToSpeechEngine::SetImpSource({});
        QApplication::processEvents();
        OMDisplayMgr::Remove();
    }

    void InstallEngine(std::vector<RecordingSpeechImp::Voice> voices)
    {
        mEngine.reset();
        OVTextToSpeechEngine::SetImpSource([this, voices] {
            auto imp = std::make_unique<RecordingSpeechImp>(voices);
            mImp = imp.get();
            return imp;
        });
        mEngine = std::make_unique<OVTextToSpeechEngine>();
    }

    // A new script in front, holding the paragraphs; the caret at its start.
    // Its cast: JOHN read by the actor "John's Actor", the narrator by
    // "Narrator Actor".
    void OpenScript(const std::vector<SpeechScriptParagraph>& paragraphs)
    {
        OMNSDocument& host = NewScript(true);
        mHost = &host;
        OVSPDocument& document = *Script(host).GetQuireDocument();
        mText = document.GetSPText();
        mWindow = &Window(host);
        std::string all;
        for (const SpeechScriptParagraph& paragraph : paragraphs)
            all += (&paragraph == &paragraphs.front() ? "" : "\r") + paragraph.mText;
        mText->ReplaceText(all, OVDocumentRangeSpec(), false, false);
        std::int32_t offset = 0;
        for (const SpeechScriptParagraph& paragraph : paragraphs) {
            document.GetScript()->SetElementType(paragraph.mType, OVRangeSpec(offset, offset),
                                                 true);
            offset += static_cast<std::int32_t>(paragraph.mText.size()) + 1;
        }
        OVSPTextData& data = mText->GetTextData();
        data.mActors = {OVActor("Narrator Actor", OVVoiceSpec(kNarratorVoice, 2, 2, 0, 2)),
                        OVActor("John's Actor", OVVoiceSpec(kJohnVoice, 2, 2, 0, 2))};
        OVCharacter john("JOHN");
        john.SetActor("John's Actor");
        data.mCharacters = {john};
        OVCharacter narrator;
        narrator.SetActor("Narrator Actor");
        data.mVoicePrefs.SetNarrator(narrator);
        data.mVoicePrefs.SetNarratorElements({});
        ASSERT_TRUE(ShowActive(*mWindow->GetNSWindow()));
        Select(0, 0);
        ASSERT_EQ(OVDisplayMgr::Instance()->GetFrontDisplayPane(),
                  static_cast<OVDisplayPane*>(&Pane()));
    }

    OMQuireTextPP& Pane() const
    {
        return dynamic_cast<OMTextView&>(*mWindow->GetPane(1))
            .GetTextController()
            ->GetQuireTextView()
            ->GetDisplayPane();
    }
    void Select(std::int32_t start, std::int32_t end)
    {
        mText->SetSelection(OVRangeSpec(start, end), false);
        Pane().SyncSelection();
    }
    std::pair<int, int> Selection() const
    {
        const OVGenericRange<int> range = Pane().GetSelection();
        return {range.mStart, range.mEnd};
    }
    // The offset at which the paragraph with that index starts.
    std::int32_t ParagraphStart(int index) const
    {
        return mText->GetParagraphRangeByIndex(index).mStart;
    }

    // Reports the paragraph being spoken as finished and waits for the poll
    // to hand the player its completion.
    bool EndParagraph()
    {
        int finished = 0;
        FinishedSpeakingCounter counter(finished);
        mImp->NoteSpeechDone();
        return QTest::qWaitFor([&] { return finished > 0; }, 2000);
    }

    std::shared_ptr<OVTextToSpeechPlayer> MakePlayer()
    {
        return std::make_shared<OVTextToSpeechPlayer>();
    }

    // Counts "Finished Speaking" for its lifetime, checking that it comes
    // without a sender.
    class FinishedSpeakingCounter : public OVObserver
    {
    public:
        explicit FinishedSpeakingCounter(int& count) : mCount(count)
        {
            OVNotificationCenter::Instance()->AddObserver(this, "Finished Speaking");
        }
        ~FinishedSpeakingCounter() override
        {
            OVNotificationCenter::Instance()->RemoveObserver(this, std::string());
        }
        void Notify(const OVNotification& notification) override
        {
            EXPECT_EQ(notification.mSender, nullptr);
            ++mCount;
        }

    private:
        int& mCount;
    };

    StFakeDialogFactory mDialogs;
    std::unique_ptr<OVTextToSpeechEngine> mEngine;
    RecordingSpeechImp* mImp = nullptr;
    OMNSDocument* mHost = nullptr;
    OVSPText* mText = nullptr;
    OMSPWindow* mWindow = nullptr;
};
