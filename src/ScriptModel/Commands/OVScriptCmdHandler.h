#pragma once

#include "OVQuireCmdHandler.h"
#include "OVScene.h"

#include <vector>

class OVQuireText;
class OVScript;

// Clipboard and delete operations on whole scenes, for the scene views:
// each change is one undo step on the script text. Made on the stack for
// one operation.
class OVScriptCmdHandler : public OVQuireCmdHandler
{
public:
    // The undo steps of the scene operations.
    static constexpr int kUndoClearScenes = 1000;
    static constexpr int kUndoCutScenes = 1004;
    static constexpr int kUndoPasteScenes = 1005;

    // The script is not owned and must have a text.
    explicit OVScriptCmdHandler(OVScript* script);
    ~OVScriptCmdHandler() override;

    // The clipboard's scenes after scene index; nothing, and no undo step,
    // when the clipboard holds none or they do not read.
    void PasteScenes(int index);
    // The scenes' text, in the order given, as styled and plain text, and
    // the scenes themselves under "SCNE". Changes nothing.
    void CopyScenes(const std::vector<OVScene>& scenes);
    void CutScenes(const std::vector<OVScene>& scenes);
    void ClearScenes(const std::vector<OVScene>& scenes);

    // The script's text; null without one.
    OVQuireText* GetText() const;

private:
    OVScript* mScript;
};
