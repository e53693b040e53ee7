#pragma once

#include "OVGenericRange.h"
#include "OVGenericRect.h"

#include <string>

class OVElement;
class OVSPText;
class OVTextDisplay;

// Reformat: walks a script paragraph by paragraph, the current one selected,
// so that the writer gives each its element with one key, steps on or back,
// or deletes it. The platform half supplies the window and the script's
// display.
class OVReformatDialog
{
public:
    OVReformatDialog() = default;
    OVReformatDialog(const OVReformatDialog&) = delete;
    OVReformatDialog& operator=(const OVReformatDialog&) = delete;
    virtual ~OVReformatDialog();

    // The walk begins at the paragraph holding the offset.
    void Start(int offset);
    // Selects the current paragraph without its return (an empty one by its
    // return) and scrolls it into view.
    virtual void ShowCurrent();
    virtual OVGenericRect<int> GetFrame() = 0;
    virtual OVTextDisplay* GetTextDisplay() = 0;
    // The display's text when it is a script; null otherwise.
    OVSPText* GetScriptText();

    // The paragraph before; the first paragraph stays.
    void Previous();
    void GoPrevious();
    // The paragraph after; past the last one the writer is told and the walk
    // starts again at the first. afterDelete: the paragraph that took the
    // deleted one's place.
    void Next(bool afterDelete);
    void GoNext();
    // The element of the script's list at the index to the current
    // paragraph, as one undo step.
    void ApplyElement(int index);
    void ApplyElementAndAdvance(int index);
    // Deletes the current paragraph with its return as one undo step.
    void DeleteCurrent();

    // "[" shortcut "]" display name.
    static std::string GetButtonTitle(const OVElement& element);

    const OVGenericRange<int>& GetParagraph() const { return mParagraph; }

private:
    // The paragraph holding the offset, with its return.
    OVGenericRange<int> ParagraphAt(int offset);

    OVGenericRange<int> mParagraph{2147483647, 0};
};
