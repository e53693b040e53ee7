/*
 * Asks the factory singleton for a session and forwards the dialog to it; with no factory mImp
 * stays null.
 */
#include "OVPrintSession.h"

#include "OVPrintFactory.h"
#include "OVPrintSessionImp.h"

OVPrintSession::OVPrintSession(const OVPrintSpec& spec)
{
    if (OVPrintFactory* factory = OVPrintFactory::Instance())
        mImp = factory->CreatePrintSession(spec);
}

OVPrintSession::~OVPrintSession() = default;

bool OVPrintSession::RunPrintDialog()
{
    return mImp != nullptr && mImp->RunPrintDialog();
}
