#pragma once

#include "OVPaintSurface.h"

// What a text asks of the display or editor that shows it before and after
// an engine call that may draw: make the view ready for drawing, release it,
// and mark the outermost drawing pass.
class OVDrawPrepMgr
{
public:
    OVDrawPrepMgr();
    virtual ~OVDrawPrepMgr();

    // The surface of the view that shows the text.
    virtual OVPaintSurface GetPaintSurface() = 0;
    virtual void PrepareToDraw() = 0;
    // Undoes PrepareToDraw.
    virtual void FinishDrawing() = 0;
    // Called at the start and at the end of the outermost pass.
    virtual void BeginDrawPass();
    virtual void EndDrawPass();

    // Nested passes of one manager count as one: only the first enter begins
    // a pass and only the matching last leave ends it. Each manager counts on
    // its own; a null manager is ignored.
    static void EnterDraw(OVDrawPrepMgr* manager);
    // A leave without a pass open is ignored, so the count never goes below
    // zero and the next enter still begins a pass.
    static void LeaveDraw(OVDrawPrepMgr* manager);
};
