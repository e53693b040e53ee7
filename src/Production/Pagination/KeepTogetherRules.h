#pragma once

#include <cstdint>

class PageBreakWindow;

// Where a keep-together rule moves a page break: to the start of the
// paragraph that holds a window line, or to the window line itself, which a
// sentence split may then try first. Line -1: the rule does not apply.
struct KeepTogetherAnswer
{
    int mLine = -1;
    bool mSplit = false;

    bool Applies() const { return mLine >= 0; }
    friend bool operator==(const KeepTogetherAnswer&, const KeepTogetherAnswer&) = default;
};

// The five rules, on the element types and paragraph starts of the window's
// lines only.
KeepTogetherAnswer KeepSceneHeadingRule(PageBreakWindow& window);
KeepTogetherAnswer KeepActionRule(PageBreakWindow& window);
KeepTogetherAnswer KeepCharacterRule(PageBreakWindow& window);
KeepTogetherAnswer KeepDialogueRule(PageBreakWindow& window);
KeepTogetherAnswer KeepTransitionRule(PageBreakWindow& window);
// The first rule that applies, in the order above.
KeepTogetherAnswer FindKeepTogetherAnswer(PageBreakWindow& window);
