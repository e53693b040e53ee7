#pragma once

#include "OVSceneItemImp.h"

// A scene as an index card: the heading line over a red rule and, below,
// the summary or (mode 4) the scene's own paragraphs.
class OVIndexCard : public OVSceneItemImp
{
public:
    OVIndexCard(int sceneIndex, const OVGenericRect<int>& bounds, OVScript* script,
                const OVGraphics& graphics, const OVScenePaneFont& font, bool hasFocus,
                bool selected, bool showPlaceholders, bool showsScriptText, bool highlighted);
    // For the card colour of a scene: the scene's own script and index, the
    // default font, no rectangle and every flag off.
    explicit OVIndexCard(const OVScene& scene);
    ~OVIndexCard() override;

    OVGenericRect<int> GetBounds() const override { return mBounds; }
    // Cards have no title.
    OVGenericRect<int> GetTitleRect() override { return OVGenericRect<int>(); }
    // The summary area inset by 3.
    OVGenericRect<int> GetSummaryTextRect() override;
    int GetTopMargin() const override { return 12; }
    int GetBottomMargin() const override { return 6; }
    std::string GetSummaryPlaceholder() const override { return kSummaryPlaceholder; }

    // From 6 below the heading to 12 above the card's bottom.
    OVGenericRect<int> GetSummaryArea();

protected:
    void DrawFields() override;
    // The red rule under the heading.
    void DrawDecoration() override;

private:
    void DrawScriptText(const OVGenericRect<int>& rect);

    OVGenericRect<int> mBounds;
    bool mShowsScriptText;
};
