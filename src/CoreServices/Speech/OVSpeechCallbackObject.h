#pragma once

// Told by the speech engine, on the main thread, that the text it was given
// has been spoken to its end. A text that was interrupted or stopped is not
// reported.
class OVSpeechCallbackObject
{
public:
    virtual ~OVSpeechCallbackObject() = default;

    virtual void SpeechDone() = 0;
};
