#pragma once

#include <cstdint>

class OMDocumentWindow;
class QWidget;

// What the toolbar's items read of the document window they stand in.

// The document window whose top-level widget holds the widget; null when
// the widget is in none, or its window is hidden.
OMDocumentWindow* VisibleDocumentWindowOf(const QWidget* widget);
// The panel type of the window's active pane (1 script text, 3 index
// cards, 5 outline); 0 for a window without panes, and for none.
std::int16_t ActivePanelTypeOf(const OMDocumentWindow* window);
