// unbuilt: the contents of a new script land with the new-script work.
#include "OVSPDocument.h"

#include "OVScript.h"

void OVSPDocument::SetUpNewScript()
{
    mScript->SetDefaultElements();
}
