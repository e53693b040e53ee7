#pragma once

#include <string>

class OVEdit;

// The fields of the scene properties pane, as the controller reads and
// fills them.
class OVScenePropertiesView
{
public:
    virtual ~OVScenePropertiesView() = default;
    virtual std::string GetTitle() const = 0;
    virtual std::string GetSummary() const = 0;
    virtual int GetColorIndex() const = 0;
    virtual void SetFields(const std::string& title, const std::string& summary, int colorIndex,
                           const std::string& heading) = 0;
    virtual void EnableTitle(bool enabled) = 0;
    virtual void EnableSummary(bool enabled) = 0;
    virtual void EnableColor(bool enabled) = 0;
    virtual void EnableHeading(bool enabled) = 0;
    // The summary field's edit, whose messages (Tab, Escape, focus lost)
    // reach the navigator; null when the field has none.
    virtual OVEdit* GetSummaryEdit() { return nullptr; }
};
