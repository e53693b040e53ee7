#pragma once

#include "OVCommand.h"

class OVScenePane;

// Turns a command id into a command of a scene pane: the script text's
// editing and formatting commands are refused (disabled), and in a secure
// script every command is. An empty command leaves the id to the pane's
// view controller.
class OVScenePaneCommandFactory
{
public:
    static constexpr int kCut = 12;
    static constexpr int kCopy = 13;
    static constexpr int kPaste = 14;
    static constexpr int kClear = 15;
    static constexpr int kSelectAll = 16;
    static constexpr int kFont = 50001;
    static constexpr int kInsertNewScene = 1701;
    static constexpr int kInsertNonSpeakingCharacter = 1211;
    static constexpr int kFirstSceneColor = 1424;
    static constexpr int kLastSceneColor = 1431;

    OVScenePaneCommandFactory() = default;
    virtual ~OVScenePaneCommandFactory();

    OVScenePaneCommandFactory(const OVScenePaneCommandFactory&) = delete;
    OVScenePaneCommandFactory& operator=(const OVScenePaneCommandFactory&) = delete;

    virtual OVCommand CreateCommand(int commandId, OVScenePane& pane);

    // The ids a scene pane refuses whatever the script.
    static bool IsRefused(int commandId);
};
