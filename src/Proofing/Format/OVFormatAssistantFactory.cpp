/*
 * Passes the check before printing on to RunFormatAssistantPreScan unless a platform factory
 * overrides it.
 */
#include "OVFormatAssistantFactory.h"

#include "OVProofreaderIncrementalActionTaker.h"

OVFormatAssistantFactory::~OVFormatAssistantFactory() = default;

bool OVFormatAssistantFactory::RunPrePrintCheck(OVTextInterface* text)
{
    return RunFormatAssistantPreScan(text);
}
