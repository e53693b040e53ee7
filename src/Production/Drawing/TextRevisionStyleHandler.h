#pragma once

#include "OVColor.h"
#include "QuireFontInfo.h"
#include "QuireStyleInfo.h"

#include <cstdint>
#include <optional>

class OVSPText;
struct quire_style_walker;

// What the drawing of one run of a script text decides before the engine
// draws it: the colour it takes, whether that colour is forced on, and the
// style and font records as they were before a revision's style bits
// changed them, so that they can be put back.
struct ScriptRunDrawInfo
{
    OVSPText* mText = nullptr;
    quire_document_ref mDocument = nullptr;
    quire_style_walker* mWalker = nullptr;
    OVColor mColor;
    bool mColorForced = false;
    std::optional<quire_style_info> mSavedStyle;
    std::optional<quire_font_info> mSavedFont;
};

// Shows a run's revision as the drawing wants it: the shown set of the
// page, the set's colour and style bits on the run, the set's mark on the
// line. Built on the stack for every run; it keeps nothing.
class TextRevisionStyleHandler
{
public:
    TextRevisionStyleHandler() = default;
    TextRevisionStyleHandler(const TextRevisionStyleHandler&) = delete;
    TextRevisionStyleHandler& operator=(const TextRevisionStyleHandler&) = delete;
    virtual ~TextRevisionStyleHandler();

    // The id of the set of the page holding the offset, or -1.
    virtual std::int32_t GetShownRevision(OVSPText& text, std::int32_t offset);
    // The set's colour (unless printing without coloured revisions) and
    // style bits on the run, and its mark on the line. A run id naming no
    // set changes nothing.
    virtual void ApplyRevisionStyle(ScriptRunDrawInfo& info, std::int32_t runID);
    // The line's mark is the set's; the run keeps its look.
    virtual void SetLineRevision(OVSPText& text, std::int32_t runID);

    // Puts back the style record ApplyRevisionStyle changed, and the font
    // installed for it.
    static void RestoreRevisionStyle(ScriptRunDrawInfo& info);
};
