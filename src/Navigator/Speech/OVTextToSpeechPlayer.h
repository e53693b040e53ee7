#pragma once

#include "OVObserver.h"
#include "OVSpeechCallbackObject.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

class OVActor;
class OVCharacter;
class OVRangeSpec;
class OVSPText;
class OVTextDisplay;
class OVTextToSpeechEngine;

// Told what the player reads; the speech panel passes none.
class OVTextToSpeechListener
{
public:
    virtual ~OVTextToSpeechListener() = default;

    // The paragraph handed to the engine: its element type, the speaking
    // character (no name outside Dialogue), the actor and the text spoken.
    virtual void ParagraphStarted(int typeCode, const OVCharacter& character, const OVActor& actor,
                                  const std::string& text) = 0;
    virtual void SpeechEvent(int value) = 0;
    // A pass reached the end of the text without speaking.
    virtual void NothingLeftToRead() = 0;
};

// Reads the script of the front document window aloud, one paragraph at a
// time: Dialogue in the voice of its character's actor, everything else in
// the narrator's, leaving out the elements the script's voice settings
// list. Only ever one paragraph is with the engine; its completion brings
// the next. Always owned by a shared pointer, which the engine holds while a
// paragraph is spoken.
class OVTextToSpeechPlayer : public OVSpeechCallbackObject,
                             public OVObserver,
                             public std::enable_shared_from_this<OVTextToSpeechPlayer>
{
public:
    static constexpr int kStopped = 0;
    static constexpr int kPlaying = 1;
    static constexpr int kPaused = 2;

    // Asked when the reading reaches the end of the text.
    static constexpr int kReadFromTopText = 182;

    // Needs the speech engine (an internal check fails without one); takes
    // the front display pane and follows "Editing Voices" and "Text Pane
    // Destroyed".
    OVTextToSpeechPlayer();
    ~OVTextToSpeechPlayer() override;

    OVTextToSpeechPlayer(const OVTextToSpeechPlayer&) = delete;
    OVTextToSpeechPlayer& operator=(const OVTextToSpeechPlayer&) = delete;

    void SpeechDone() override;
    virtual void SpeechEvent(int value);

    // Reads the front script from the range on: a non-empty range to its
    // end, paragraphs whole; an empty one to the end of the text. Answers
    // whether a paragraph is being spoken. Without a script display in
    // front nothing is read and the state is stopped.
    virtual bool Start(const OVRangeSpec& range, OVTextToSpeechListener* listener = nullptr);
    virtual void Stop();
    virtual int GetState() const { return mState; }
    virtual int GetParagraphStart() const { return mParagraphStart; }
    virtual void Pause();
    virtual void Resume();
    virtual bool IsPaused() const;
    // The next paragraph, and the reading goes on from there.
    virtual void SkipParagraph();
    // The readable paragraph before the one being read.
    virtual void PreviousParagraph();
    virtual void ReadWholeText();
    virtual void MoveToTextEnd();
    void Notify(const OVNotification& notification) override;

    bool GetReadAlong() const { return mReadAlong; }
    void SetReadAlong(bool readAlong) { mReadAlong = readAlong; }
    // The pane being read; null once it is gone or when none was in front.
    OVTextDisplay* GetDisplayPane() const { return mDisplayPane; }

    // Replaces "EXT."/"INT." at the start of a heading, spaces out "..."
    // and straightens quotes: the paragraph as the synthesizer gets it.
    static std::string SpokenText(const std::string& text, bool sceneHeading);

private:
    // Answers true when a paragraph has been handed to the engine.
    bool ReadNextParagraph();
    bool ShouldReadElement(const std::string& name) const;
    // The script text of the pane being read, or null.
    OVSPText* GetText() const;
    // The start of the paragraph after the one holding the offset.
    std::int32_t NextParagraphStart(std::int32_t offset) const;
    void ShowSelection(std::int32_t start, std::int32_t end);

    OVTextDisplay* mDisplayPane = nullptr;
    OVTextToSpeechEngine* mEngine;
    std::int32_t mPosition = 0;
    std::int32_t mSelectionEnd = 0;
    std::int32_t mParagraphStart = 0;
    std::int32_t mParagraphSelectionEnd = 0;
    OVTextToSpeechListener* mListener = nullptr;
    int mState = kStopped;
    bool mReadAlong = true;
    bool mSelectionOnly = false;
    std::set<std::string> mSkippedElements;
};
