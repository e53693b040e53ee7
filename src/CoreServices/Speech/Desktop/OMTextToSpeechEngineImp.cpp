#include "OMTextToSpeechEngineImp.h"

#include "OMStringConversion.h"
#include "OVSpeechCallbackObject.h"
#include "OVVoiceSpec.h"

#include <QMetaObject>
#include <QObject>
#include <QTextToSpeech>

#include <algorithm>
#include <cstdint>

namespace {

// FNV-1a: small, stable across runs and platforms.
std::uint32_t HashOf(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::uint32_t hash = 2166136261u;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

void AppendBigEndian(std::string& key, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        key += static_cast<char>((value >> shift) & 0xFF);
}

std::string VoiceKeyOf(const QString& engine, const QLocale& locale, const QString& voice)
{
    std::string key;
    AppendBigEndian(key, HashOf(engine));
    AppendBigEndian(key, HashOf(locale.name() + QLatin1Char('/') + voice));
    return key;
}

std::vector<QString> AvailableEngines()
{
    const QStringList engines = QTextToSpeech::availableEngines();
    return std::vector<QString>(engines.begin(), engines.end());
}

std::vector<QString> ToQStrings(const std::vector<std::string>& texts)
{
    std::vector<QString> strings;
    for (const std::string& text : texts)
        strings.push_back(QString::fromStdString(text));
    return strings;
}

} // namespace

OMTextToSpeechEngineImp::OMTextToSpeechEngineImp()
    : mEngines(AvailableEngines()), mMainThread(std::make_unique<QObject>())
{}

OMTextToSpeechEngineImp::OMTextToSpeechEngineImp(const std::vector<std::string>& engines)
    : mEngines(ToQStrings(engines)), mMainThread(std::make_unique<QObject>())
{}

OMTextToSpeechEngineImp::~OMTextToSpeechEngineImp()
{
    // Reports still queued for the main thread go with their receiver.
    mMainThread.reset();
    if (mChannel) {
        DisconnectDoneReport();
        mChannel->stop();
    }
}

// Listing the voices loads every engine with its voices (a third of a
// second and several MiB for flite): done when a voice is first asked for,
// not at start-up.
void OMTextToSpeechEngineImp::ListVoices() const
{
    if (mVoicesListed)
        return;
    mVoicesListed = true;
    for (const QString& engine : mEngines) {
        QTextToSpeech probe(engine);
        if (probe.state() == QTextToSpeech::Error)
            continue;
        const QList<QLocale> locales = probe.availableLocales();
        for (const QLocale& locale : locales) {
            probe.setLocale(locale);
            const QList<QVoice> voices = probe.availableVoices();
            for (const QVoice& voice : voices) {
                Voice entry{VoiceKeyOf(engine, locale, voice.name()),
                            QStringToStdString(voice.name()), engine, locale, voice};
                if (!FindVoice(entry.key))
                    mVoices.push_back(std::move(entry));
            }
        }
    }
    // Byte-wise by name; voices of one name keep the engines' order.
    std::stable_sort(mVoices.begin(), mVoices.end(),
                     [](const Voice& a, const Voice& b) { return a.name < b.name; });
}

std::vector<std::string> OMTextToSpeechEngineImp::GetVoices(int, int) const
{
    ListVoices();
    std::vector<std::string> keys;
    for (const Voice& voice : mVoices)
        keys.push_back(voice.key);
    return keys;
}

std::string OMTextToSpeechEngineImp::GetVoiceName(const std::string& voice) const
{
    const Voice* found = FindVoice(voice);
    return found ? found->name : std::string();
}

std::string OMTextToSpeechEngineImp::FindVoiceByName(const std::string& name) const
{
    ListVoices();
    for (const Voice& voice : mVoices) {
        if (voice.name == name)
            return voice.key;
    }
    return std::string();
}

void OMTextToSpeechEngineImp::Speak(const std::string& text, const OVVoiceSpec& voice,
                                    const std::shared_ptr<OVSpeechCallbackObject>& callback)
{
    if (mChannel) {
        // The interrupted text is not reported.
        DisconnectDoneReport();
        mChannel->stop();
    }
    // Nor is a text that ended just before this one came, whose report may
    // still be queued for the main thread.
    mDone = 0;
    mTextStarted = false;
    mCallback = callback;
    SetVoice(voice);
    if (!mChannel)
        return;
    mChannel->setRate(ToEngineRate(voice.GetRate()));
    mChannel->setPitch(ToEnginePitch(voice.GetPitch()));
    mChannel->say(StdStringToQString(text.substr(0, text.find('\0'))));
}

// Only a channel that is speaking is paused, and only a paused one resumed:
// Qt 6.4's flite engine aborts the process when a channel whose output failed
// is paused.
int OMTextToSpeechEngineImp::Pause()
{
    if (mChannel && mChannel->state() == QTextToSpeech::Speaking)
        mChannel->pause(QTextToSpeech::BoundaryHint::Immediate);
    return 0;
}

int OMTextToSpeechEngineImp::Continue()
{
    if (mChannel && mChannel->state() == QTextToSpeech::Paused)
        mChannel->resume();
    return 0;
}

void OMTextToSpeechEngineImp::Stop()
{
    if (!mChannel)
        return;
    DisconnectDoneReport();
    mChannel->stop();
    mDone = 0;
}

bool OMTextToSpeechEngineImp::IsPaused() const
{
    return mChannel && mChannel->state() == QTextToSpeech::Paused;
}

bool OMTextToSpeechEngineImp::IsSpeaking() const
{
    return mChannel && (mChannel->state() == QTextToSpeech::Speaking ||
                        mChannel->state() == QTextToSpeech::Paused);
}

void OMTextToSpeechEngineImp::NoteSpeechDone()
{
    mDone = 1;
    // Queued even on the main thread, so the callback never runs inside the
    // engine's own signal; an idle program has no timer to wake it.
    QMetaObject::invokeMethod(
        mMainThread.get(), [this] { Poll(); }, Qt::QueuedConnection);
}

double OMTextToSpeechEngineImp::ToEngineRate(int rate)
{
    const double wordsPerMinute = 50.0 + 70.0 * rate;
    return std::clamp((wordsPerMinute - 190.0) / 140.0, -1.0, 1.0);
}

double OMTextToSpeechEngineImp::ToEnginePitch(int pitch)
{
    static const int kShifts[] = {-10, -5, 0, 5, 10};
    const int shift = pitch >= 0 && pitch <= 4 ? kShifts[pitch] : 0;
    return std::clamp(shift / 20.0, -1.0, 1.0);
}

const OMTextToSpeechEngineImp::Voice*
OMTextToSpeechEngineImp::FindVoice(const std::string& key) const
{
    if (key.empty())
        return nullptr;
    ListVoices();
    for (const Voice& voice : mVoices) {
        if (voice.key == key)
            return &voice;
    }
    return nullptr;
}

void OMTextToSpeechEngineImp::SetVoice(const OVVoiceSpec& spec)
{
    const Voice* voice = FindVoice(spec.GetMacVoice());
    if (mChannel && voice) {
        if (mChannel->engine() == voice->engine) {
            mChannel->setLocale(voice->locale);
            mChannel->setVoice(voice->voice);
        } else {
            DisconnectDoneReport();
            mChannel.reset();
        }
    }
    // Without a voice of its own, a text takes whatever voice the channel has.
    if (!mChannel) {
        const bool made = (voice && MakeChannel(voice->engine, voice)) ||
                          (!mEngines.empty() && MakeChannel(mEngines.front(), nullptr));
        if (!made)
            return;
    }
    if (mCallback)
        ConnectDoneReport();
}

bool OMTextToSpeechEngineImp::MakeChannel(const QString& engine, const Voice* voice)
{
    auto channel = std::make_unique<QTextToSpeech>(engine);
    if (channel->state() == QTextToSpeech::Error || channel->engine() != engine)
        return false;
    if (voice) {
        channel->setLocale(voice->locale);
        channel->setVoice(voice->voice);
    }
    mChannel = std::move(channel);
    return true;
}

void OMTextToSpeechEngineImp::ConnectDoneReport()
{
    DisconnectDoneReport();
    mDoneReport = QObject::connect(mChannel.get(), &QTextToSpeech::stateChanged,
                                   [this](QTextToSpeech::State state) {
                                       if (state == QTextToSpeech::Speaking) {
                                           mTextStarted = true;
                                       } else if (state == QTextToSpeech::Ready && mTextStarted) {
                                           mTextStarted = false;
                                           NoteSpeechDone();
                                       }
                                   });
}

void OMTextToSpeechEngineImp::DisconnectDoneReport()
{
    if (mDoneReport)
        QObject::disconnect(mDoneReport);
    mDoneReport = {};
}

void OMTextToSpeechEngineImp::Poll()
{
    if (!mCallback || !mDone)
        return;
    mDone = 0;
    // The callback may speak the next text and so replace itself.
    const std::shared_ptr<OVSpeechCallbackObject> callback = mCallback;
    callback->SpeechDone();
}
