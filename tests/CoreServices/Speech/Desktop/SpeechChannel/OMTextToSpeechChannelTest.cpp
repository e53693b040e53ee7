// The speech channel of OMTextToSpeechEngineImp over two stand-in engines
// that Qt loads as plugins built into this program: they make no sound and
// log what the channel tells them. A program of its own, so that no other
// test finds these engines among the installed ones.
#define QT_STATICPLUGIN

#include "OMTextToSpeechEngineImp.h"
#include "OVSpeechCallbackObject.h"
#include "OVVoiceSpec.h"

#include "EventLoopTestSupport.h"

#include <QObject>
#include <QTextToSpeechEngine>
#include <QTextToSpeechPlugin>
#include <QtPlugin>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// What a stand-in engine was asked to say, and how.
struct SaidText
{
    QString engine;
    QString text;
    QString voice;
    double rate;
    double pitch;
};

// One log shared by both engines, in the order of the say calls. It outlives each test, so SetUp
// empties it.
std::vector<SaidText>& Said()
{
    static std::vector<SaidText> said;
    return said;
}

// Engines made so far, by engine name.
std::map<QString, int>& EnginesMade()
{
    // These counts run on from test to test and are not reset, so a test has to compare them with
    // a copy taken earlier.
    static std::map<QString, int> made;
    return made;
}

} // namespace

// Speaks nothing: a text "plays" from say until Finish or stop.
class StandInSpeechEngine : public QTextToSpeechEngine
{
public:
    StandInSpeechEngine(const QString& name, QObject* parent)
        : QTextToSpeechEngine(parent), mName(name), mVoice(Voices(name).front())
    {
        ++EnginesMade()[name];
    }
    ~StandInSpeechEngine() override
    {
        // FinishSpeaking must not reach a destroyed engine. The check leaves the pointer alone
        // when another engine has begun to speak since.
        if (sSpeaking == this)
            sSpeaking = nullptr;
    }

    // The end of the text that is playing, as an engine reports it.
    static void FinishSpeaking()
    {
        if (sSpeaking)
            sSpeaking->SetState(QTextToSpeech::Ready);
    }

    QList<QLocale> availableLocales() const override { return {QLocale(QLocale::English)}; }
    QList<QVoice> availableVoices() const override { return Voices(mName); }

    void say(const QString& text) override
    {
        // The values are copied as they stand now, so voice, rate and pitch show up in the log
        // only if they were set before say.
        Said().push_back({mName, text, mVoice.name(), mRate, mPitch});
        sSpeaking = this;
        SetState(QTextToSpeech::Speaking);
    }
    // Stopping signals the same Ready state as a text that ends by itself. The state alone
    // therefore does not tell a listener whether the text was cut short.
    void stop(QTextToSpeech::BoundaryHint) override { SetState(QTextToSpeech::Ready); }
    void pause(QTextToSpeech::BoundaryHint) override
    {
        if (mState == QTextToSpeech::Speaking)
            SetState(QTextToSpeech::Paused);
    }
    void resume() override
    {
        if (mState == QTextToSpeech::Paused)
            SetState(QTextToSpeech::Speaking);
    }

    double rate() const override { return mRate; }
    bool setRate(double rate) override
    {
        // Stored without clamping, so the log shows the number exactly as it reached the engine.
        mRate = rate;
        return true;
    }
    double pitch() const override { return mPitch; }
    bool setPitch(double pitch) override
    {
        mPitch = pitch;
        return true;
    }
    QLocale locale() const override { return QLocale(QLocale::English); }
    bool setLocale(const QLocale&) override { return true; }
    double volume() const override { return 1.0; }
    bool setVolume(double) override { return true; }
    QVoice voice() const override { return mVoice; }
    bool setVoice(const QVoice& voice) override
    {
        mVoice = voice;
        return true;
    }
    QTextToSpeech::State state() const override { return mState; }
    QTextToSpeech::ErrorReason errorReason() const override
    {
        return QTextToSpeech::ErrorReason::NoError;
    }
    QString errorString() const override { return {}; }

private:
    // Engine a has Anna and Bert, engine b has Carl.
    static QList<QVoice> Voices(const QString& engine)
    {
        // The last letter of the engine name picks the list. The function is static because the
        // constructor calls it while the members are still being set up.
        const QLocale english(QLocale::English);
        if (engine.endsWith(QLatin1Char('a')))
            return {createVoice(QStringLiteral("Anna"), english, QVoice::Female, QVoice::Adult, 1),
                    createVoice(QStringLiteral("Bert"), english, QVoice::Male, QVoice::Adult, 2)};
        return {createVoice(QStringLiteral("Carl"), english, QVoice::Male, QVoice::Senior, 3)};
    }

    void SetState(QTextToSpeech::State state)
    {
        // Only a real change is signalled, so finishing a text that was already stopped emits
        // nothing. The new state is stored before the signal, so a slot that asks for state() sees
        // it.
        if (mState == state)
            return;
        mState = state;
        emit stateChanged(state);
    }

    // The engine that spoke last. It stays set after stop or the end of a text, until another
    // engine speaks or this one is destroyed.
    static inline StandInSpeechEngine* sSpeaking = nullptr;
    QString mName;
    QVoice mVoice;
    double mRate = 0.0;
    double mPitch = 0.0;
    QTextToSpeech::State mState = QTextToSpeech::Ready;
};

class StandInSpeechPluginA : public QObject, public QTextToSpeechPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.qt.speech.tts.plugin/6.0" FILE "StandInSpeechA.json")
    Q_INTERFACES(QTextToSpeechPlugin)

public:
    QTextToSpeechEngine* createTextToSpeechEngine(const QVariantMap&, QObject* parent,
                                                  QString*) const override
    {
        // The name must stay equal to kEngineA, since it keys the log and the counts and its last
        // letter chooses the voices. The parent owns the engine.
        return new StandInSpeechEngine(QStringLiteral("orvane-stand-in-a"), parent);
    }
};

class StandInSpeechPluginB : public QObject, public QTextToSpeechPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.qt.speech.tts.plugin/6.0" FILE "StandInSpeechB.json")
    Q_INTERFACES(QTextToSpeechPlugin)

public:
    QTextToSpeechEngine* createTextToSpeechEngine(const QVariantMap&, QObject* parent,
                                                  QString*) const override
    {
        return new StandInSpeechEngine(QStringLiteral("orvane-stand-in-b"), parent);
    }
};

// Registers the plugins that are linked into the program. The macro declares a function at global
// scope, so it has to stay outside the unnamed namespaces.
Q_IMPORT_PLUGIN(StandInSpeechPluginA)
Q_IMPORT_PLUGIN(StandInSpeechPluginB)

namespace {

const QString kEngineA = QStringLiteral("orvane-stand-in-a");
const QString kEngineB = QStringLiteral("orvane-stand-in-b");

class DoneCounter : public OVSpeechCallbackObject
{
public:
    void SpeechDone() override { ++mDone; }
    int mDone = 0;
};

class OMTextToSpeechChannelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mImp = std::make_unique<OMTextToSpeechEngineImp>(
            std::vector<std::string>{"orvane-stand-in-a", "orvane-stand-in-b"});
        Said().clear();
    }

    OVVoiceSpec Voice(const std::string& name, int rate = 2, int pitch = 2)
    {
        const std::string key = mImp->FindVoiceByName(name);
        // ASSERT_FALSE cannot be used in a function that returns a value, so a missing voice is
        // recorded as a failure and the test goes on with an empty key.
        EXPECT_FALSE(key.empty()) << name;
        return OVVoiceSpec(key, rate, pitch, 0, 2);
    }

    std::unique_ptr<OMTextToSpeechEngineImp> mImp;
};

TEST_F(OMTextToSpeechChannelTest, TheVoicesRateAndPitchReachTheChannel)
{
    // Rate r is 50 + 70r words per minute, laid onto the engine's -1..1 with
    // 190 as 0; pitch levels shift by -10, -5, 0, +5 and +10 twentieths.
    struct Case
    {
        int rate;
        int pitch;
        // Rate 1 is 120 words per minute, 70 below normal in a half range of 140, which gives
        // -0.5. Pitch 3 shifts by 5 twentieths, which gives 0.25.
        double engineRate;
        double enginePitch;
    } cases[] = {
        {0, 4, -1.0, 0.5},  {4, 0, 1.0, -0.5}, {1, 3, -0.5, 0.25},
        {3, 1, 0.5, -0.25}, {2, 2, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << ", pitch " << c.pitch);
        mImp->Speak("Hello there.", Voice("Bert", c.rate, c.pitch), nullptr);
        // Stops the test here, as back() on an empty log is undefined.
        ASSERT_FALSE(Said().empty());
        const SaidText& said = Said().back();
        EXPECT_EQ(said.text, QStringLiteral("Hello there."));
        EXPECT_EQ(said.voice, QStringLiteral("Bert"));
        EXPECT_DOUBLE_EQ(said.rate, c.engineRate);
        EXPECT_DOUBLE_EQ(said.pitch, c.enginePitch);
    }
}

TEST_F(OMTextToSpeechChannelTest, ASecondTextInterruptsTheFirstWithoutAReport)
{
    auto first = std::make_shared<DoneCounter>();
    auto second = std::make_shared<DoneCounter>();
    mImp->Speak("This sentence is not spoken to its end.", Voice("Anna"), first);
    EXPECT_TRUE(mImp->IsSpeaking());
    // Carl belongs to the other engine, so this interruption also changes engines.
    mImp->Speak("Hi.", Voice("Carl", 4, 4), second);
    EXPECT_TRUE(mImp->IsSpeaking());
    // Reports arrive through a timer, so the event loop has to run for a while before a count of
    // zero means anything.
    ProcessEventsFor(150);
    EXPECT_EQ(first->mDone, 0);
    EXPECT_EQ(second->mDone, 0) << "reported before its end";

    StandInSpeechEngine::FinishSpeaking();
    // The state changes at once, while the report still waits for the event loop.
    EXPECT_FALSE(mImp->IsSpeaking());
    ASSERT_TRUE(ProcessEventsUntil([&] { return second->mDone > 0; }));
    // Leaves time for a second report, which would be wrong, to show up.
    ProcessEventsFor(150);
    EXPECT_EQ(first->mDone, 0);
    EXPECT_EQ(second->mDone, 1);
}

TEST_F(OMTextToSpeechChannelTest, AVoiceOfTheSameEngineKeepsTheChannel)
{
    mImp->Speak("One.", Voice("Anna"), nullptr);
    // A copy, not a reference, taken once Anna's channel exists. Engines made earlier, in this
    // test or others, are thus already counted.
    const std::map<QString, int> made = EnginesMade();

    mImp->Speak("Two.", Voice("Bert"), nullptr);
    EXPECT_EQ(EnginesMade(), made) << "a new channel for a voice of the same engine";
    mImp->Speak("Three.", Voice("Carl"), nullptr);
    EXPECT_EQ(EnginesMade()[kEngineB], made.at(kEngineB) + 1);
    mImp->Speak("Four.", Voice("Anna"), nullptr);
    // Going back to the first engine makes it anew: its earlier channel was not kept when Carl
    // spoke.
    EXPECT_EQ(EnginesMade()[kEngineA], made.at(kEngineA) + 1);

    // Guards the indexing below, which reads four entries.
    ASSERT_EQ(Said().size(), 4u);
    const QString engines[] = {kEngineA, kEngineA, kEngineB, kEngineA};
    const QString voices[] = {"Anna", "Bert", "Carl", "Anna"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Said()[i].engine, engines[i]) << i;
        EXPECT_EQ(Said()[i].voice, voices[i]) << i;
    }
}

} // namespace

#include "OMTextToSpeechChannelTest.moc"

#undef QT_STATICPLUGIN
