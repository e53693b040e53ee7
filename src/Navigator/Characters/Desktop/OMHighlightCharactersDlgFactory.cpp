/*
 * Install registers this factory so that shared code can open the sheet; ShowDialog ignores the
 * sheet it gets back, as that deletes itself when closed.
 */
#include "OMHighlightCharactersDlgFactory.h"

#include "OMHighlightCharactersDlg.h"

void OMHighlightCharactersDlgFactory::ShowDialog(OVScript* script)
{
    OMHighlightCharactersDlg::Open(script);
}

void OMHighlightCharactersDlgFactory::Install()
{
    OVHighlightCharactersDlgFactory::SetInstance(new OMHighlightCharactersDlgFactory);
}

void OMHighlightCharactersDlgFactory::Remove()
{
    OVHighlightCharactersDlgFactory::DeleteInstance();
}
