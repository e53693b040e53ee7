#pragma once

#include <cstdint>

// The four-character codes and results of the script-integration events, as
// other programs send them: big-endian, first character in the high byte.
constexpr std::uint32_t ScriptEventCode(const char (&code)[5])
{
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[3]));
}

// The class of the get and put text events; "OVR2" is the program's own
// class, made from its text where it is used.
constexpr std::uint32_t kScriptEventClassText = ScriptEventCode("app1");
constexpr const char* kScriptEventClassProgram = "OVR2";
// The class that carries a menu command with a text (command 1002).
constexpr std::uint32_t kScriptEventClassCommand = ScriptEventCode("cmnd");

constexpr std::uint32_t kScriptEventGetText = ScriptEventCode("gtex");
constexpr std::uint32_t kScriptEventPutText = ScriptEventCode("ptex");
constexpr std::uint32_t kScriptEventAddParagraph = ScriptEventCode("ADDP");
constexpr std::uint32_t kScriptEventAnswerCheck = ScriptEventCode("CNTP");
constexpr std::uint32_t kScriptEventGoToStart = ScriptEventCode("GOTO");
constexpr std::uint32_t kScriptEventNextSceneHeading = ScriptEventCode("NEXT");

// Parameter keywords and types.
constexpr std::uint32_t kScriptEventDirectKeyword = ScriptEventCode("----");
constexpr std::uint32_t kScriptEventSearchTextKeyword = ScriptEventCode("stxt");
constexpr std::uint32_t kScriptEventTypeText = ScriptEventCode("TEXT");
constexpr std::uint32_t kScriptEventTypeUtf8 = ScriptEventCode("utf8");
constexpr std::uint32_t kScriptEventTypeShort = ScriptEventCode("shor");
constexpr std::uint32_t kScriptEventTypeLong = ScriptEventCode("long");
constexpr std::uint32_t kScriptEventTypeNull = ScriptEventCode("null");

// Results: a parameter or attribute that is not there, and the answer every
// event gets once its class and id were read.
constexpr std::int32_t kScriptEventNoError = 0;
constexpr std::int32_t kScriptEventDescNotFound = -1701;
constexpr std::int32_t kScriptEventNotHandled = -1708;
