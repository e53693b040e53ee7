#pragma once

#include "OVCommand.h"

#include <memory>

class OVCommandImp;
class OVTextPane;

// Turns the command ids of a text pane's menus into commands: the edit
// commands on the pane's text, the spelling and thesaurus items of its
// context menu, Find and Go To.
class OVTextPaneCommandFactory
{
public:
    // Ids it knows.
    static constexpr int kFirstSpellingSuggestion = 1250;
    static constexpr int kLastSpellingSuggestion = 1259;
    static constexpr int kFirstThesaurusSuggestion = 1260;
    static constexpr int kLastThesaurusSuggestion = 1269;
    static constexpr int kIgnoreWord = 10000;
    static constexpr int kLearn = 10001;
    static constexpr int kDeleteRepeatedWord = 10002;
    static constexpr int kIgnoreAll = 10003;
    static constexpr int kCapitalizeWord = 10004;
    static constexpr int kCut = 12;
    static constexpr int kCopy = 13;
    static constexpr int kPaste = 14;
    static constexpr int kClear = 15;
    static constexpr int kSelectAll = 16;
    static constexpr int kFind = 1400;
    static constexpr int kGoTo = 1406;

    OVTextPaneCommandFactory() = default;
    virtual ~OVTextPaneCommandFactory();

    OVTextPaneCommandFactory(const OVTextPaneCommandFactory&) = delete;
    OVTextPaneCommandFactory& operator=(const OVTextPaneCommandFactory&) = delete;

    // An empty command for an id that is not its own.
    virtual OVCommand CreateCommand(int commandId, OVTextPane* pane);

    // The command object behind CreateCommand; null for an id that is not
    // its own.
    static std::unique_ptr<OVCommandImp> MakeCommandImp(int commandId, OVTextPane* pane);
};
