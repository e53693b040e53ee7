// The entry of the probes program: `AppProbes <probe> [arguments]` runs the
// one probe named, with the arguments after its name, as its own program
// would have run it. The probes share one program so that the whole
// program's code is compiled and linked for them once.

#include <cstdio>
#include <cstring>

// Looks up the first argument in a fixed table of names and hands the process to the matching
// function, whose return value becomes the exit status. The declarations, the table and main work
// as one chain: a declaration lets the table hold a function's address, and main reads the table
// both to dispatch and to print its help. Because one call runs one probe and then ends, static
// state inside a probe starts fresh on each launch. A new probe needs a declaration here and a row
// in the table; with the declaration alone it links but cannot be reached by name.
int CharacterDialogsProbeMain(int argc, char** argv);
int CorlanSignInProbeMain(int argc, char** argv);
int CorlanProjectsProbeMain(int argc, char** argv);
int CorlanAddProbeMain(int argc, char** argv);
int CorlanVersionsProbeMain(int argc, char** argv);
int CollabTwoWritersProbeMain(int argc, char** argv);
int DisplayLossExitProbeMain(int argc, char** argv);
int DocumentsNeverCrossMessagesProbeMain(int argc, char** argv);
int ElementsDialogProbeMain(int argc, char** argv);
int ElementsReopenProbeMain(int argc, char** argv);
int FormatAssistantProbeMain(int argc, char** argv);
int IndexCardsProbeMain(int argc, char** argv);
int MenuWalkProbeMain(int argc, char** argv);
int NavigatorCharactersProbeMain(int argc, char** argv);
int NavigatorColumnsProbeMain(int argc, char** argv);
int NavigatorNotesProbeMain(int argc, char** argv);
int NavigatorPaletteProbeMain(int argc, char** argv);
int NotesUndoRedoProbeMain(int argc, char** argv);
int OmittedSceneWindowProbeMain(int argc, char** argv);
int PageSetupProbeMain(int argc, char** argv);
int PagesAsPrintedProbeMain(int argc, char** argv);
// Reads its mode from argv[1], which works because main drops the program's own name first.
// `AppProbes ProgramRunsProbe --writing` arrives with argc 2, argv[0] "ProgramRunsProbe" and
// argv[1] "--writing"; without a mode argc is 1 and the session of files runs.
int ProgramRunsProbeMain(int argc, char** argv);
int RTFImportScriptProbeMain(int argc, char** argv);
int Version4OpenProbeMain(int argc, char** argv);
int Version4WholeProbeMain(int argc, char** argv);
int ReplaceCharacterProbeMain(int argc, char** argv);
int RevisionsDialogProbeMain(int argc, char** argv);
int SaveAsPDFProbeMain(int argc, char** argv);
int ExportFormatsProbeMain(int argc, char** argv);
int ExportRTFTabProbeMain(int argc, char** argv);
int LegacyFormatsProbeMain(int argc, char** argv);
int SceneCardMenuProbeMain(int argc, char** argv);
int SceneDragProbeMain(int argc, char** argv);
int ScenePanesInWindowProbeMain(int argc, char** argv);
int ScenePrintProbeMain(int argc, char** argv);
int ScribefillTypingProbeMain(int argc, char** argv);
int ScriptCompareProbeMain(int argc, char** argv);
int ScriptSettingsDialogsProbeMain(int argc, char** argv);
int SceneReportProbeMain(int argc, char** argv);
int CastReportProbeMain(int argc, char** argv);
int StatisticsReportProbeMain(int argc, char** argv);
int LocationNotesReportProbeMain(int argc, char** argv);
int ScriptPaneEditingProbeMain(int argc, char** argv);
int ScriptUndoObjectsProbeMain(int argc, char** argv);
int SheetsOnQuitProbeMain(int argc, char** argv);
int ScriptUpkeepProbeMain(int argc, char** argv);
int SpeechControlProbeMain(int argc, char** argv);
int AssignVoicesProbeMain(int argc, char** argv);
int SpellingWindowProbeMain(int argc, char** argv);
int TextImportFeatureProbeMain(int argc, char** argv);
int ThesaurusWindowProbeMain(int argc, char** argv);
int TitlePagePreviewProbeMain(int argc, char** argv);
int UpdateCheckProbeMain(int argc, char** argv);
int WindowTellsTruthProbeMain(int argc, char** argv);
int UpdatePendingProbeMain(int argc, char** argv);
int UsageTrackingProbeMain(int argc, char** argv);
int TallywickProcessProbeMain(int argc, char** argv);

namespace {

// One row of the dispatch table. Both members are plain pointers, to a string literal and to a
// function, so a row owns nothing and needs no clean-up.
struct ProbeEntry
{
    // Compared whole and with case, so this is exactly what a caller must type; it carries no
    // "Main" suffix, unlike the function beside it.
    const char* name;
    // Has the shape of main itself, so a probe can parse its arguments as a standalone program
    // does and return its exit status.
    int (*run)(int argc, char** argv);
};

// Row order decides the order of the printed list and, were a name entered twice, which row runs:
// the search stops at the first match. The array's size comes from its rows, so adding one needs
// no count changed elsewhere.
const ProbeEntry kProbes[] = {
    {"CharacterDialogsProbe", CharacterDialogsProbeMain},
    {"DisplayLossExitProbe", DisplayLossExitProbeMain},
    {"DocumentsNeverCrossMessagesProbe", DocumentsNeverCrossMessagesProbeMain},
    {"FormatAssistantProbe", FormatAssistantProbeMain},
    {"IndexCardsProbe", IndexCardsProbeMain},
    {"MenuWalkProbe", MenuWalkProbeMain},
    {"NavigatorCharactersProbe", NavigatorCharactersProbeMain},
    {"NavigatorColumnsProbe", NavigatorColumnsProbeMain},
    {"NavigatorNotesProbe", NavigatorNotesProbeMain},
    {"NavigatorPaletteProbe", NavigatorPaletteProbeMain},
    {"NotesUndoRedoProbe", NotesUndoRedoProbeMain},
    {"OmittedSceneWindowProbe", OmittedSceneWindowProbeMain},
    {"PageSetupProbe", PageSetupProbeMain},
    {"PagesAsPrintedProbe", PagesAsPrintedProbeMain},
    {"ProgramRunsProbe", ProgramRunsProbeMain},
    {"RTFImportScriptProbe", RTFImportScriptProbeMain},
    {"Version4OpenProbe", Version4OpenProbeMain},
    {"Version4WholeProbe", Version4WholeProbeMain},
    {"ReplaceCharacterProbe", ReplaceCharacterProbeMain},
    {"RevisionsDialogProbe", RevisionsDialogProbeMain},
    {"ElementsDialogProbe", ElementsDialogProbeMain},
    {"ElementsReopenProbe", ElementsReopenProbeMain},
    {"SaveAsPDFProbe", SaveAsPDFProbeMain},
    {"CorlanSignInProbe", CorlanSignInProbeMain},
    {"CorlanProjectsProbe", CorlanProjectsProbeMain},
    {"CorlanAddProbe", CorlanAddProbeMain},
    {"CorlanVersionsProbe", CorlanVersionsProbeMain},
    {"CollabTwoWritersProbe", CollabTwoWritersProbeMain},
    {"ExportFormatsProbe", ExportFormatsProbeMain},
    {"ExportRTFTabProbe", ExportRTFTabProbeMain},
    {"LegacyFormatsProbe", LegacyFormatsProbeMain},
    {"SceneCardMenuProbe", SceneCardMenuProbeMain},
    {"SceneDragProbe", SceneDragProbeMain},
    {"ScenePanesInWindowProbe", ScenePanesInWindowProbeMain},
    {"ScenePrintProbe", ScenePrintProbeMain},
    {"ScribefillTypingProbe", ScribefillTypingProbeMain},
    {"ScriptCompareProbe", ScriptCompareProbeMain},
    {"ScriptSettingsDialogsProbe", ScriptSettingsDialogsProbeMain},
    {"SceneReportProbe", SceneReportProbeMain},
    {"CastReportProbe", CastReportProbeMain},
    {"StatisticsReportProbe", StatisticsReportProbeMain},
    {"LocationNotesReportProbe", LocationNotesReportProbeMain},
    {"ScriptPaneEditingProbe", ScriptPaneEditingProbeMain},
    {"ScriptUndoObjectsProbe", ScriptUndoObjectsProbeMain},
    {"SheetsOnQuitProbe", SheetsOnQuitProbeMain},
    {"ScriptUpkeepProbe", ScriptUpkeepProbeMain},
    {"SpeechControlProbe", SpeechControlProbeMain},
    {"AssignVoicesProbe", AssignVoicesProbeMain},
    {"SpellingWindowProbe", SpellingWindowProbeMain},
    {"TextImportFeatureProbe", TextImportFeatureProbeMain},
    {"ThesaurusWindowProbe", ThesaurusWindowProbeMain},
    {"TitlePagePreviewProbe", TitlePagePreviewProbeMain},
    {"UpdateCheckProbe", UpdateCheckProbeMain},
    {"WindowTellsTruthProbe", WindowTellsTruthProbeMain},
    {"UpdatePendingProbe", UpdatePendingProbeMain},
    {"UsageTrackingProbe", UsageTrackingProbeMain},
    {"TallywickProcessProbe", TallywickProcessProbeMain},
};

} // namespace

int main(int argc, char** argv)
{
    // With no name given, argv[1] is the null pointer that ends the arguments, and strcmp must not
    // be handed it.
    if (argc >= 2) {
        // A match returns at once, so the usage text below is reached only when no name was given
        // or none matched. Moving argv on by one and lowering argc by one keeps the two in step,
        // and the shifted array still ends in its null pointer.
        for (const ProbeEntry& probe : kProbes)
            if (std::strcmp(argv[1], probe.name) == 0)
                return probe.run(argc - 1, argv + 1);
    }
    // Goes to the error stream, apart from the "ok" lines that probes write to standard output.
    std::fprintf(stderr, "usage: %s probe [arguments]; the probes:\n", argv[0]);
    // Printed from the same table that is searched, so the list cannot differ from the names
    // accepted.
    for (const ProbeEntry& probe : kProbes)
        std::fprintf(stderr, "  %s\n", probe.name);
    // Differs from the 1 that a probe's Finish gives for failed checks, so a mistyped name does
    // not look like a failed check. ProgramRunsProbe also answers 2, when it cannot make its
    // temporary home; the usage text tells the two apart.
    return 2;
}
