#pragma once

#include <functional>
#include <string>

// The program's entry: the program's QApplication, the platform's services,
// the document factory and the application object with every argument; the
// launch step; the event loop, in which the files named as arguments open
// (else an untitled script); after Quit, the settings saved and everything
// taken down. Answers 0; 1 after a failure to start or run, which is written
// to standard error and shown in a message box.
//
// whenRunning, when given, runs in the loop once the first documents are
// open (the end-to-end probe drives the program from there). With the
// environment variable ORVANE_QUIT_AFTER_START set, the program runs Quit at
// that point: a run that only proves start-up and shut-down. With
// ORVANE_REPORT_FIRST_PAINT naming a file, the program writes its start-up
// figures there once the first document window has painted, and quits
// (OMFirstPaintReport).
int RunOrvaneProgram(int argc, char** argv, std::function<void()> whenRunning = {});

// The report of a failure to start or run: the text on standard error and in
// an OK-only message box of the default kind.
void ReportProgramFailure(const std::string& text);

inline constexpr const char* kProgramFailurePrefix =
    "A problem was encountered while starting Orvane: ";
inline constexpr const char* kUnknownProgramFailure =
    "An unknown problem was encountered while starting Orvane.";
