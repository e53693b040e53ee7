#pragma once

#include "OVWindow.h"

// The window of a document that has none on screen (built in memory for a
// report, an import or a comparison): it shows nothing and remembers nothing.
class OVNullWindow : public OVWindow
{
public:
    OVNullWindow();
    ~OVNullWindow() override;

    // The empty rectangle.
    OVGenericRect<int> GetFrame() const override;
    void SetFrame(const OVGenericRect<int>& frame) override;
    void Show() override;
    void Hide() override;
    bool IsVisible() const override;
    // Empty.
    std::string GetTitle() const override;
    // The default state.
    OVWindowState GetState() const override;
    // OVWindowState::kUnsetMode.
    std::int32_t GetMode() const override;
    void SetMode(std::int32_t mode) override;
};
