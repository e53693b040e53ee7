/*
 * Adds up the work counts of the takers, opens one progress window over the sum, then steps the
 * takers one after another. Run never touches the window itself: it posts the gain of each step to
 * the notification center. Without a dialog factory the takers still run, only with no window.
 */
#include "OVIncrementalActionRunner.h"

#include "OVDialogFactory.h"
#include "OVIncrementProgressMessage.h"
#include "OVIncrementalActionTaker.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVProgressDialog.h"

OVIncrementalActionRunner::OVIncrementalActionRunner(const std::string& title,
                                                     const std::string& message,
                                                     OVIncrementalActionTaker* taker)
    : mTakers{taker}, mTotalWork(taker->GetWorkCount())
{
    OpenDialog(title, message);
}

OVIncrementalActionRunner::OVIncrementalActionRunner(
    const std::string& title, const std::string& message,
    const std::vector<OVIncrementalActionTaker*>& takers)
    : mTakers(takers)
{
    // The sum starts from the 0 of the member's own initialiser.
    for (OVIncrementalActionTaker* taker : mTakers)
        mTotalWork += taker->GetWorkCount();
    OpenDialog(title, message);
}

OVIncrementalActionRunner::~OVIncrementalActionRunner() = default;

void OVIncrementalActionRunner::OpenDialog(const std::string& title, const std::string& message)
{
    OVDialogFactory* factory = OVDialogFactory::Instance();
    if (!factory)
        return;
    mDialog = factory->CreateProgressDialog(title, true, true);
    if (!mDialog)
        return;
    const OVProgressRange range{0, mTotalWork};
    mDialog->SetMessage(message);
    mDialog->SetRange(range);
    mDialog->Start(message, range);
}

int OVIncrementalActionRunner::Run()
{
    OVNotificationCenter* center = OVNotificationCenter::Instance();
    for (OVIncrementalActionTaker* taker : mTakers) {
        int done = 0;
        int lastPosted = 0;
        bool more = true;
        while (more) {
            more = taker->Step(&done);
            // Step's count is read as this taker's running total, so totals of 3 and then 7 post 3
            // and 4. The last step, which answers false, is posted too.
            const OVProgressMessages::OVIncrementProgressMessage increment(done - lastPosted, "");
            center->Post(OVNotification(&increment, nullptr));
            lastPosted = done;
        }
    }
    return 0;
}
