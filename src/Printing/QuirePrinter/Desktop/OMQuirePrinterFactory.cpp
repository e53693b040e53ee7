/*
 * Hands the caller a new OMQuirePrinter, which keeps gPrinting set until it is destroyed.
 */
#include "OMQuirePrinterFactory.h"

#include "OMQuirePrinter.h"

std::unique_ptr<OVQuirePrinterImp> OMQuirePrinterFactory::CreatePrinter()
{
    return std::make_unique<OMQuirePrinter>();
}
