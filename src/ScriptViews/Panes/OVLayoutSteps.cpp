#include "OVLayoutSteps.h"

#include "OVPeriodicActionFactory.h"
#include "OVPeriodicActionInvoker.h"
#include "OVQuireText.h"
#include "QuireLineBuilding.h"

#include <utility>

OVLayoutSteps::OVLayoutSteps(std::function<void()> done) : mDone(std::move(done)) {}

// The timer stops before the action it runs goes.
OVLayoutSteps::~OVLayoutSteps()
{
    Stop();
}

bool OVLayoutSteps::IsLaidOut(const OVQuireText& text)
{
    return quire_is_laid_out(text.GetQuireRef());
}

bool OVLayoutSteps::Start(const std::shared_ptr<OVQuireText>& text)
{
    if (IsPending() && mText.lock() == text)
        return true;
    OVPeriodicActionFactory* factory = OVPeriodicActionFactory::Instance();
    if (!factory || !text)
        return false;
    mText = text;
    mInvoker = factory->CreateWithRate(this, kStepRate);
    return true;
}

bool OVLayoutSteps::Step()
{
    if (!IsPending())
        return false;
    const std::shared_ptr<OVQuireText> text = mText.lock();
    if (!text) {
        Stop();
        return false;
    }
    // A locked text may be half changed (a display mode switching): the
    // next tick steps on.
    if (text->IsLocked() || !text->ContinueLayout(kLinesPerStep))
        return false;
    // The invoker lets go of its timer safely from inside its tick.
    Stop();
    if (mDone)
        mDone();
    return true;
}

void OVLayoutSteps::DoPeriodicAction()
{
    Step();
}

void OVLayoutSteps::Stop()
{
    mInvoker.reset();
    mText.reset();
}
