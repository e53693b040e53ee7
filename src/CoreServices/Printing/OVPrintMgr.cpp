/*
 * Builds the session from the member copy of the record, which must stay declared before it, and
 * lets the dialog's answer decide whether printing starts.
 */
#include "OVPrintMgr.h"

OVPrintMgr::OVPrintMgr(const OVPrintSpec& spec, OVDocument* document)
    : mPrintSpec(spec), mPrintSession(mPrintSpec), mDocument(document)
{}

OVPrintMgr::~OVPrintMgr() = default;

bool OVPrintMgr::Print()
{
    if (!DoPrintDialog())
        return false;
    return DoPrint();
}
