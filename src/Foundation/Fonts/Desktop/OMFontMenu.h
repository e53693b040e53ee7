#pragma once

class QMenu;

// The tag every item of the Font menu carries.
constexpr int kFontMenuItemTag = 50001;

// Replaces every item of the menu by one item per installed font family, in
// the order the font database gives, each titled with the family's name and
// tagged with the tag. Choices reach whoever listens to the menu's
// triggered signal.
void FillFontMenu(QMenu& menu, int tag);
