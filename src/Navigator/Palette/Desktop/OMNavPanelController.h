#pragma once

#include <string>

class OVDynamic;
class QWidget;

// The Qt side of a navigator list or pane: the widget that goes into the
// palette's splitter, and what the palette asks of it when tabs change.
class OMNavPanelController
{
public:
    virtual ~OMNavPanelController() = default;
    virtual QWidget* GetView() = 0;
    // The palette's filter text, for the lists.
    virtual void SetFilterText(const std::string& /*filter*/) {}
    // Makes the pane's main editor the focus of the palette window.
    virtual void TakeFocus(QWidget* /*window*/) {}
    virtual void UpdateButtons() {}
    // The list's driver, for a list; null for a pane.
    virtual OVDynamic* GetDynamic() const { return nullptr; }
    virtual void Refresh() {}
};
