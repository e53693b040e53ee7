/*
 * Installs the maker of the Qt Watermark sheet as the shared factory and takes it away again.
 */
#include "OMWatermarkDialogFactory.h"

#include "OMWatermarkDialog.h"

OVWatermarkDialog* OMWatermarkDialogFactory::CreateWatermarkDialog(OVQuireDocument* document)
{
    return new OMWatermarkDialog(document);
}

void OMWatermarkDialogFactory::Install()
{
    SetInstance(new OMWatermarkDialogFactory);
}

void OMWatermarkDialogFactory::Remove()
{
    // The cast fails for another factory or none, which then stays as it is.
    if (dynamic_cast<OMWatermarkDialogFactory*>(Instance()))
        DeleteInstance();
}
