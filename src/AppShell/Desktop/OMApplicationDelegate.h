#pragma once

#include "OMCommandValidator.h"
#include "OMResponder.h"

// What the application asks of its delegate. The delegate is the last link
// of every window's chain; as a command validator it enables nothing of its
// own (its UpdateCommand disables the item and answers true).
class OMApplicationDelegate : public OMResponder, public OMCommandValidator
{
public:
    enum class TerminateReply
    {
        kCancel,
        kNow,
        kLater
    };

    // Asked by Quit once every changed document was reviewed: end now, keep
    // running, or later, when the delegate answers through the application's
    // ReplyToApplicationShouldTerminate.
    virtual TerminateReply ApplicationShouldTerminate() = 0;
    // The last step before the event loop ends.
    virtual void ApplicationWillTerminate() = 0;
};
