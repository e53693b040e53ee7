#pragma once

#include "OVTextToSpeechEngineImp.h"

#include <QLocale>
#include <QMetaObject>
#include <QString>
#include <QVoice>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class QTextToSpeech;
class QObject;

// The desktop's synthesizer, over Qt's text-to-speech engines. A voice key is
// 8 bytes: a 32-bit code of the engine, then a 32-bit code of the voice
// (hashes of their names, big-endian), so a key stays the same from one run
// to the next. One QTextToSpeech object is the speech channel; it is kept
// while voices of its engine are chosen and made anew for another engine.
//
// The end of a text only sets a flag and queues a call on the main thread,
// which tells the callback there; nothing runs while nothing is spoken.
class OMTextToSpeechEngineImp : public OVTextToSpeechEngineImp
{
public:
    // The longest a report may wait before it reaches the callback.
    static constexpr int kPollMilliseconds = 50;

    // Over every engine that Qt offers.
    OMTextToSpeechEngineImp();
    // Over the named engines only; the first one gives the default voice.
    explicit OMTextToSpeechEngineImp(const std::vector<std::string>& engines);
    ~OMTextToSpeechEngineImp() override;

    // Qt's voices carry no usable gender or age, so every voice is answered.
    std::vector<std::string> GetVoices(int gender, int age) const override;
    std::string GetVoiceName(const std::string& voice) const override;
    std::string FindVoiceByName(const std::string& name) const override;

    void Speak(const std::string& text, const OVVoiceSpec& voice,
               const std::shared_ptr<OVSpeechCallbackObject>& callback) override;
    int Pause() override;
    int Continue() override;
    void Stop() override;
    bool IsPaused() const override;
    bool IsSpeaking() const override;

    // The report that the text has been spoken. Safe on any thread: it only
    // sets the flag and queues its reading on the main thread.
    void NoteSpeechDone();

    // Qt's rate runs from -1 to 1 with 0 as the engine's normal speed. The
    // rate levels 0 to 4 stand for 50 + 70 x level words per minute (50 to
    // 330); that span is laid onto -1 to 1, so "Medium" (190) is the normal
    // speed. Values beyond the span are held at its ends.
    static double ToEngineRate(int rate);
    // Qt's pitch runs from -1 to 1 around the voice's own pitch (0). The
    // pitch levels 0 to 4 shift it by -10, -5, 0, +5 and +10 steps (any
    // other level by none); 10 steps are half the engine's range either way
    // (about 40 Hz on the flite engine), which keeps the extremes natural.
    static double ToEnginePitch(int pitch);

private:
    struct Voice
    {
        std::string key;
        std::string name;
        QString engine;
        QLocale locale;
        QVoice voice;
    };

    // Lists the voices of every engine, once.
    void ListVoices() const;
    const Voice* FindVoice(const std::string& key) const;
    // Gives the channel the voice, making the channel when needed; no
    // channel afterwards when none could be made.
    void SetVoice(const OVVoiceSpec& spec);
    bool MakeChannel(const QString& engine, const Voice* voice);
    void ConnectDoneReport();
    void DisconnectDoneReport();
    void Poll();

    std::vector<QString> mEngines;
    // Sorted by name; listed on first need.
    mutable std::vector<Voice> mVoices;
    mutable bool mVoicesListed = false;
    std::unique_ptr<QTextToSpeech> mChannel;
    std::shared_ptr<OVSpeechCallbackObject> mCallback;
    std::atomic<int> mDone{0};
    // The channel has begun the current text, so its return to rest ends it.
    bool mTextStarted = false;
    QMetaObject::Connection mDoneReport;
    // Lives on the main thread and receives the queued reports.
    std::unique_ptr<QObject> mMainThread;
};
