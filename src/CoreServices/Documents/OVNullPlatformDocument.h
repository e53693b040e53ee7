#pragma once

#include "OVPlatformDocument.h"

#include <memory>

class OVNullWindow;

// The platform half of a headless document: one built and worked on in
// memory with no window and no file, such as a version loaded for a
// comparison. It answers every request with nothing, false or an empty
// value, so that the cross-platform code runs unchanged; only AutoSave
// still runs the document's save command.
class OVNullPlatformDocument : public OVPlatformDocument
{
public:
    // Starts without a document, with its own null window.
    OVNullPlatformDocument();
    ~OVNullPlatformDocument() override;

    void Invalidate() override;
    void SetDirty(bool dirty) override;
    // False.
    bool IsDirty() const override;
    // Empty.
    std::string GetTitle() const override;
    void SetTitle(const std::string& title) override;
    void Save() override;
    // The null window.
    OVWindow* GetWindow() const override;
    // The default, unset state.
    OVWindowState GetWindowState() const override;
    void SetWindowState(const OVWindowState& state) override;
    void SaveAs(const OVFile& file) override;
    void SaveToFile(const OVFile& file) override;
    // False.
    bool HasFile() const override;
    // A specification over the null print specification.
    OVPrintSpec GetPrintSpec() override;
    // Empty.
    OVFileSpec GetFileSpec() const override;
    void Close() override;
    void SaveAsWithPanel() override;

private:
    std::shared_ptr<OVNullWindow> mOwnedWindow;
    OVNullWindow* mWindow;
};
