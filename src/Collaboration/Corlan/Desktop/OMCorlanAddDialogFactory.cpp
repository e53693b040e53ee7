/*
 * Creates a sheet that its own window deletes; callers must not.
 */
#include "OMCorlanAddDialogFactory.h"

#include "OMCorlanAddDialog.h"

OVCorlanAddDialog* OMCorlanAddDialogFactory::CreateAddDialog(OVQuireDocument& document)
{
    return new OMCorlanAddDialog(document);
}
