/*
 * Gives a print record a new shared printer session on construction; a null record gets none.
 */
#include "StPrintSession.h"

#include "LPrintSpec.h"
#include "OMPrinterSession.h"

StPrintSession::StPrintSession(LPrintSpec* printInfo) : mPrintInfo(printInfo)
{
    if (mPrintInfo)
        mPrintInfo->InitFromSession(std::make_shared<OMPrinterSession>());
}

StPrintSession::~StPrintSession() = default;
