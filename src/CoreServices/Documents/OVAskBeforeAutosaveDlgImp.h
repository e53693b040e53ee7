#pragma once

#include <string>

// Platform implementation of the question asked before an autosave. It keeps
// the texts it shows and the two answers its check boxes give.
class OVAskBeforeAutosaveDlgImp
{
public:
    // Button codes that DoModal answers.
    static constexpr int kSave = 2;
    static constexpr int kDontSave = 3;

    // An empty save-button title keeps the button's own title.
    OVAskBeforeAutosaveDlgImp(const std::string& windowTitle, const std::string& message,
                              const std::string& saveButtonTitle);
    virtual ~OVAskBeforeAutosaveDlgImp();

    OVAskBeforeAutosaveDlgImp(const OVAskBeforeAutosaveDlgImp&) = delete;
    OVAskBeforeAutosaveDlgImp& operator=(const OVAskBeforeAutosaveDlgImp&) = delete;

    // Shows the question modally; kSave or kDontSave.
    virtual int DoModal() = 0;

    // The user asked not to be asked again.
    bool GetDontAskAgain() const { return mDontAskAgain; }
    // The user asked for autosave to be turned off.
    bool GetTurnOffAutosave() const { return mTurnOffAutosave; }

protected:
    virtual void SetWindowTitle(const std::string& title) = 0;
    virtual void SetMessage(const std::string& message) = 0;
    virtual void SetSaveButtonTitle(const std::string& title) = 0;

    // Hands the kept texts to the window; the save button keeps its own
    // title when none was given.
    void Setup();

    bool mDontAskAgain = false;
    bool mTurnOffAutosave = false;

private:
    std::string mWindowTitle;
    std::string mMessage;
    std::string mSaveButtonTitle;
};
