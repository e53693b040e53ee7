#include "OMTextToSpeechEngineImp.h"
#include "OVSpeechCallbackObject.h"
#include "OVTextToSpeechEngine.h"
#include "OVVoiceSpec.h"

#include "EventLoopTestSupport.h"

#include <QCoreApplication>
#include <QTextToSpeech>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Counts the reports and notes whether each came on the main thread.
class DoneRecorder : public OVSpeechCallbackObject
{
public:
    void SpeechDone() override
    {
        ++mDone;
        mOnMainThread = mOnMainThread && QThread::currentThread() == qApp->thread();
        mAfterThePoll = mPollPassed && *mPollPassed;
    }

    int mDone = 0;
    bool mOnMainThread = true;
    // Set by a timer due after the next poll; read at the report.
    const bool* mPollPassed = nullptr;
    bool mAfterThePoll = false;
};

} // namespace

TEST(OMTextToSpeechEngineImpTest, RateLevelsSpanTheEngineRange)
{
    // 50, 120, 190, 260 and 330 words per minute; 190 is the engine's normal
    // speed.
    const double expected[] = {-1.0, -0.5, 0.0, 0.5, 1.0};
    for (int rate = 0; rate < 5; ++rate)
        EXPECT_DOUBLE_EQ(OMTextToSpeechEngineImp::ToEngineRate(rate), expected[rate]) << rate;
    EXPECT_DOUBLE_EQ(OMTextToSpeechEngineImp::ToEngineRate(7), 1.0) << "held at the end";
    EXPECT_DOUBLE_EQ(OMTextToSpeechEngineImp::ToEngineRate(-3), -1.0) << "held at the end";
}

TEST(OMTextToSpeechEngineImpTest, PitchLevelsShiftTheVoicesOwnPitch)
{
    // Shifts of -10, -5, 0, +5 and +10 around the voice's pitch (0).
    const double expected[] = {-0.5, -0.25, 0.0, 0.25, 0.5};
    for (int pitch = 0; pitch < 5; ++pitch)
        EXPECT_DOUBLE_EQ(OMTextToSpeechEngineImp::ToEnginePitch(pitch), expected[pitch]) << pitch;
    EXPECT_DOUBLE_EQ(OMTextToSpeechEngineImp::ToEnginePitch(7), 0.0) << "no shift";
    EXPECT_DOUBLE_EQ(OMTextToSpeechEngineImp::ToEnginePitch(-1), 0.0) << "no shift";
}

TEST(OMTextToSpeechEngineImpTest, WithoutAChannelNothingIsSpokenOrReported)
{
    // No engine at all: no voice can be given a channel.
    OMTextToSpeechEngineImp imp(std::vector<std::string>{});
    EXPECT_TRUE(imp.GetVoices(0, 2).empty());
    EXPECT_EQ(imp.GetVoiceName("12345678"), "");
    EXPECT_EQ(imp.FindVoiceByName("kal"), "");

    auto recorder = std::make_shared<DoneRecorder>();
    imp.Speak("Hello.", OVVoiceSpec("12345678", 2, 2, 0, 2), recorder);
    EXPECT_FALSE(imp.IsSpeaking());
    EXPECT_FALSE(imp.IsPaused());
    EXPECT_EQ(imp.Pause(), 0);
    EXPECT_EQ(imp.Continue(), 0);
    imp.Stop();
    ProcessEventsFor(200);
    EXPECT_EQ(recorder->mDone, 0);
}

TEST(OMTextToSpeechEngineImpTest, ReportFromAnyThreadArrivesOnTheMainThreadWithinAPoll)
{
    OMTextToSpeechEngineImp imp(std::vector<std::string>{});
    auto recorder = std::make_shared<DoneRecorder>();
    imp.Speak("Hello.", OVVoiceSpec(), recorder);

    std::thread platform([&imp] { imp.NoteSpeechDone(); });
    platform.join();
    // Within a poll, however loaded the machine: timers that are both due
    // fire in the order they fall due, so the report must come before a
    // timer due one and a half poll periods from now (the next poll falls
    // due within one, the one after it not before two).
    bool pollPassed = false;
    QTimer afterThePoll;
    afterThePoll.setSingleShot(true);
    afterThePoll.setTimerType(Qt::PreciseTimer);
    QObject::connect(&afterThePoll, &QTimer::timeout, [&pollPassed] { pollPassed = true; });
    afterThePoll.start(3 * OMTextToSpeechEngineImp::kPollMilliseconds / 2);
    recorder->mPollPassed = &pollPassed;
    ASSERT_TRUE(ProcessEventsUntil([&] { return recorder->mDone > 0; }, 10000));
    EXPECT_TRUE(recorder->mOnMainThread);
    EXPECT_FALSE(recorder->mAfterThePoll);

    // Reported once only.
    ProcessEventsFor(150);
    EXPECT_EQ(recorder->mDone, 1);
}

TEST(OMTextToSpeechEngineImpTest, PendingReportOfAnEarlierTextIsDroppedByTheNextText)
{
    OMTextToSpeechEngineImp imp(std::vector<std::string>{});
    auto first = std::make_shared<DoneRecorder>();
    auto second = std::make_shared<DoneRecorder>();
    imp.Speak("One.", OVVoiceSpec(), first);
    imp.NoteSpeechDone();
    imp.Speak("Two.", OVVoiceSpec(), second);
    ProcessEventsFor(200);
    EXPECT_EQ(first->mDone, 0);
    EXPECT_EQ(second->mDone, 0);
}

// The engines that are really installed (the flite plugin). They need an
// audio output to speak; without one the speaking tests skip.
class OMTextToSpeechEngineImpInstalledTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QTextToSpeech::availableEngines().isEmpty())
            GTEST_SKIP() << "no text-to-speech engine is installed";
        mImp = std::make_unique<OMTextToSpeechEngineImp>();
        mVoices = mImp->GetVoices(0, 2);
        if (mVoices.empty())
            GTEST_SKIP() << "the text-to-speech engines offer no voice";
    }

    // Whether the engine can play here at all, tried once for the suite: an
    // engine without an audio output fails at once. Playing is opt-in
    // (ORVANE_SOUND_TESTS=1): Qt 6.4's flite engine can crash in its audio
    // thread when a sound server is really there.
    static bool CanPlay(OMTextToSpeechEngineImp& imp, const std::string& voice)
    {
        static const bool canPlay = [&] {
            if (qEnvironmentVariableIntValue("ORVANE_SOUND_TESTS") != 1)
                return false;
            imp.Speak("Hi.", OVVoiceSpec(voice, 2, 2, 0, 2), nullptr);
            const bool started = ProcessEventsUntil([&] { return imp.IsSpeaking(); }, 5000);
            imp.Stop();
            return started;
        }();
        return canPlay;
    }

    // Starts the text and waits until it is heard; false when the engine
    // cannot play (no audio output).
    bool SpeakAndWaitForSound(const std::string& text,
                              const std::shared_ptr<OVSpeechCallbackObject>& callback)
    {
        if (!CanPlay(*mImp, mVoices.front()))
            return false;
        mImp->Speak(text, OVVoiceSpec(mVoices.front(), 2, 2, 0, 2), callback);
        return ProcessEventsUntil([this] { return mImp->IsSpeaking(); }, 5000);
    }

    std::unique_ptr<OMTextToSpeechEngineImp> mImp;
    std::vector<std::string> mVoices;
};

#define SKIP_WITHOUT_SOUND(started)                                                                \
    if (!(started)) {                                                                              \
        GTEST_SKIP() << "not played: set ORVANE_SOUND_TESTS=1 with an audio output";               \
    }

TEST_F(OMTextToSpeechEngineImpInstalledTest, VoicesAreListedByName)
{
    std::vector<std::string> names;
    for (const std::string& key : mVoices) {
        EXPECT_EQ(key.size(), 8u);
        const std::string name = mImp->GetVoiceName(key);
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(mImp->FindVoiceByName(name), key) << name;
        names.push_back(name);
    }
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));

    // Every gender and age gets the whole list, and a new synthesizer makes the
    // same keys.
    OMTextToSpeechEngineImp again;
    EXPECT_EQ(again.GetVoices(3, 4), mVoices);
}

TEST_F(OMTextToSpeechEngineImpInstalledTest, SpokenTextIsReportedOnce)
{
    auto recorder = std::make_shared<DoneRecorder>();
    SKIP_WITHOUT_SOUND(SpeakAndWaitForSound("Hi.", recorder));
    ASSERT_TRUE(ProcessEventsUntil([&] { return recorder->mDone > 0; }, 15000));
    EXPECT_TRUE(recorder->mOnMainThread);
    EXPECT_FALSE(mImp->IsSpeaking());
    ProcessEventsFor(200);
    EXPECT_EQ(recorder->mDone, 1);
}

TEST_F(OMTextToSpeechEngineImpInstalledTest, SecondTextInterruptsTheFirstWithoutAReport)
{
    auto first = std::make_shared<DoneRecorder>();
    auto second = std::make_shared<DoneRecorder>();
    SKIP_WITHOUT_SOUND(SpeakAndWaitForSound(
        "This is a rather long sentence that will not be spoken to its end.", first));
    mImp->Speak("Hi.", OVVoiceSpec(mVoices.back(), 4, 4, 0, 2), second);
    ASSERT_TRUE(ProcessEventsUntil([&] { return second->mDone > 0; }, 15000));
    ProcessEventsFor(200);
    EXPECT_EQ(first->mDone, 0);
    EXPECT_EQ(second->mDone, 1);
}

TEST_F(OMTextToSpeechEngineImpInstalledTest, StopDropsAPendingReport)
{
    // The channel exists even where the engine cannot play, so this needs no
    // sound.
    auto recorder = std::make_shared<DoneRecorder>();
    mImp->Speak("This sentence is stopped before its end.",
                OVVoiceSpec(mVoices.front(), 2, 2, 0, 2), recorder);
    // A report that the platform has just made is still waiting for the
    // timer: Stop drops it too.
    mImp->NoteSpeechDone();
    mImp->Stop();
    ProcessEventsFor(500);
    EXPECT_EQ(recorder->mDone, 0);
    EXPECT_FALSE(mImp->IsSpeaking());
}

TEST_F(OMTextToSpeechEngineImpInstalledTest, PauseAndContinue)
{
    auto recorder = std::make_shared<DoneRecorder>();
    SKIP_WITHOUT_SOUND(SpeakAndWaitForSound(
        "This is a rather long sentence that is paused and then goes on.", recorder));
    EXPECT_EQ(mImp->Pause(), 0);
    ProcessEventsUntil([this] { return mImp->IsPaused() || !mImp->IsSpeaking(); }, 3000);
    if (!mImp->IsPaused())
        GTEST_SKIP() << "the output failed before it could be paused";
    EXPECT_TRUE(mImp->IsSpeaking()) << "paused output is still in progress";
    EXPECT_EQ(mImp->Continue(), 0);
    ASSERT_TRUE(ProcessEventsUntil([&] { return recorder->mDone > 0; }, 20000));
    EXPECT_EQ(recorder->mDone, 1);
}

TEST_F(OMTextToSpeechEngineImpInstalledTest, PauseAfterTheOutputEndedIsHarmless)
{
    // On some audio outputs this text fails part-way with a streaming error;
    // either way nothing is paused once the output has ended.
    auto recorder = std::make_shared<DoneRecorder>();
    SKIP_WITHOUT_SOUND(SpeakAndWaitForSound(
        "This sentence is paused in the middle and then goes on to its end.", recorder));
    ASSERT_TRUE(ProcessEventsUntil([this] { return !mImp->IsSpeaking(); }, 15000));
    EXPECT_EQ(mImp->Pause(), 0);
    EXPECT_EQ(mImp->Continue(), 0);
    ProcessEventsFor(200);
    EXPECT_FALSE(mImp->IsPaused());
}

TEST_F(OMTextToSpeechEngineImpInstalledTest, EngineSpeaksThroughTheInstalledSynthesizer)
{
    const bool canPlay = CanPlay(*mImp, mVoices.front());
    mImp.reset();
    OVTextToSpeechEngine::SetImpSource([] { return std::make_unique<OMTextToSpeechEngineImp>(); });
    {
        OVTextToSpeechEngine engine;
        const std::vector<std::string> voices = engine.GetVoices(0, 2);
        ASSERT_FALSE(voices.empty());
        const std::string name = engine.GetVoiceName(voices.front());
        EXPECT_EQ(engine.GetVoiceForName(name), voices.front());

        auto recorder = std::make_shared<DoneRecorder>();
        // A voice that is not installed here falls back to the first one.
        engine.Speak("HELLO.", OVVoiceSpec("notthere", 2, 2, 0, 2), recorder);
        const bool started =
            canPlay && ProcessEventsUntil([&] { return engine.IsSpeaking(); }, 5000);
        if (started) {
            EXPECT_TRUE(ProcessEventsUntil([&] { return recorder->mDone > 0; }, 15000));
        }
        engine.Stop();
    }
    OVTextToSpeechEngine::SetImpSource({});
}

#undef SKIP_WITHOUT_SOUND
