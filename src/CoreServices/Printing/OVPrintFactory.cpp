/*
 * Provides the base factory's destructor and its default answer of no print session.
 */
#include "OVPrintFactory.h"

#include "OVPrintSessionImp.h"

OVPrintFactory::~OVPrintFactory() = default;

std::unique_ptr<OVPrintSessionImp> OVPrintFactory::CreatePrintSession(const OVPrintSpec&)
{
    return nullptr;
}
