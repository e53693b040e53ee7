#pragma once

#include "OVGenericPoint.h"
#include "OVGenericRect.h"

#include <memory>
#include <string>

class OVGraphics;
class OVPrintContextImp;

// A print job in progress: a handle over a platform context that copies
// share; the context goes with the last handle. Every forwarder asserts that
// the handle holds a context.
class OVPrintContext
{
public:
    // An empty handle.
    OVPrintContext();
    // Takes ownership of the context.
    explicit OVPrintContext(OVPrintContextImp* imp);
    explicit OVPrintContext(std::unique_ptr<OVPrintContextImp> imp);

    OVPrintContextImp* GetImp() const { return mImp.get(); }

    bool BeginDocument(const std::string& jobName);
    bool EndDocument();
    void BeginPage();
    void EndPage();
    // The sheet at the origin: (0, 0, width, height) of the context's paper
    // rectangle.
    OVGenericRect<int> GetPaperSize();
    // The context's paper rectangle as it stands.
    OVGenericRect<int> GetPaperRectangle();
    OVGenericPoint<int> GetPageOrigin();
    bool IsPreviewOrFile();
    // The context's graphics with the drawing origin moved by the page
    // origin, so that coordinates start at the page's top-left corner.
    OVGraphics GetGraphics();

private:
    OVPrintContextImp& Imp() const;

    std::shared_ptr<OVPrintContextImp> mImp;
};
