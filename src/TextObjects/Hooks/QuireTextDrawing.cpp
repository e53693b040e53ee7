#include "QuireTextDrawing.h"

#include "OVGraphics.h"
#include "OVQuireGraphicsImp.h"
#include "OVQuireText.h"

void DrawQuireText(OVGraphics& graphics, OVQuireText& text, const OVGenericRect<int>& rect)
{
    // The implementation binds the text's document to its own context
    // before it draws.
    if (auto* imp = dynamic_cast<OVQuireGraphicsImp*>(graphics.GetImp()))
        imp->DrawQuire(text.GetQuireRef(), rect);
}
