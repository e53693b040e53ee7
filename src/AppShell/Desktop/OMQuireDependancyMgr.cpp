/*
 * Brings the text engine up in two ordered steps and leaves the started flag to its callers.
 */
#include "OMQuireDependancyMgr.h"

#include "OMQuireEnginePlatform.h"
#include "QuireEngine.h"

OMQuireDependancyMgr::~OMQuireDependancyMgr() = default;

void OMQuireDependancyMgr::Start()
{
    OMQuireEnginePlatform::Register();
    StartQuireEngine();
}

void OMQuireDependancyMgr::Stop() {}
