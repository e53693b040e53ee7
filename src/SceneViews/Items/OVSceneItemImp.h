#pragma once

#include "OVGenericRect.h"
#include "OVGraphics.h"
#include "OVScenePaneFont.h"

#include <string>

class OVColor;
class OVScene;
class OVScript;

// The drawable, measurable picture of one scene in a scene pane: a heading
// line (number, heading, page label) in a frame of the scene's colour.
// Every text is read from the script when it is drawn or measured.
class OVSceneItemImp
{
public:
    static constexpr const char* kHeadingPlaceholder = "Add Scene Heading";
    static constexpr const char* kTitlePlaceholder = "Add Scene Title";
    static constexpr const char* kSummaryPlaceholder = "Add Scene Summary";

    OVSceneItemImp(int sceneIndex, OVScript* script, const OVGraphics& graphics,
                   const OVScenePaneFont& font, bool hasFocus, bool selected, bool showPlaceholders,
                   bool highlighted);
    virtual ~OVSceneItemImp();

    OVSceneItemImp(const OVSceneItemImp&) = delete;
    OVSceneItemImp& operator=(const OVSceneItemImp&) = delete;

    virtual OVGenericRect<int> GetBounds() const = 0;
    virtual OVGenericRect<int> GetTitleRect() = 0;
    virtual OVGenericRect<int> GetSummaryTextRect() = 0;
    virtual int GetTopMargin() const = 0;
    virtual int GetBottomMargin() const = 0;
    virtual std::string GetSummaryPlaceholder() const = 0;

    // ---- the scene's texts ----
    // "p." and the page of the heading.
    std::string GetPageLabel() const;
    // The number and two blanks; "" without a number.
    std::string GetSceneNumberText() const;
    std::string GetTitle() const;
    std::string GetSummary() const;

    // ---- geometry ----
    // Ascent, descent and leading of the font, plus 2.
    int GetLineHeight(const OVFontSpec& font);
    int GetHeadingLineHeight();
    OVGenericRect<int> GetHeadingRect();
    OVGenericRect<int> GetPageLabelRect();
    OVGenericRect<int> GetSceneNumberRect();
    // Between the number and the page label.
    OVGenericRect<int> GetHeadingTextRect();
    // The heading cut to its rectangle with an ellipsis.
    std::string GetFittedHeading();
    // The pale card colour of the scene's colour.
    OVColor GetCardColor() const;
    // 4 selected, 2 not.
    int GetRingWidth() const { return mSelected ? 4 : 2; }

    void Draw();

protected:
    OVScene GetScene() const;
    void DrawFrame();
    virtual void DrawFields() = 0;
    virtual void DrawDecoration();

    bool mShowPlaceholders;
    OVScenePaneFont mFont;
    bool mHasFocus;
    bool mSelected;
    OVGraphics mGraphics;
    OVScript* mScript;
    int mSceneIndex;
    bool mHighlighted;
};
