#pragma once

#include <QFileDialog>

#include <functional>
#include <string>
#include <vector>

// The save panel: Qt's own file dialog (not the desktop's, so it looks and
// behaves the same everywhere) that offers a list of formats, each a
// description with its extension, and refuses a path with a colon in it: it
// says why and stays open. Choosing another format changes the extension of
// the name typed at once. It starts in the folder of OMFilePanelPlace.
class OMSavePanel : public QFileDialog
{
public:
    // Over the window as its sheet when there is one.
    explicit OMSavePanel(QWidget* window = nullptr);
    ~OMSavePanel() override;

    // The formats, in the order offered; the first is chosen. Lists of
    // different lengths offer no formats at all.
    void SetFormats(const std::vector<std::string>& descriptions,
                    const std::vector<std::string>& extensions);
    void SetTitle(const std::string& title);
    // The proposed name, in the given folder when there is one (else in the
    // folder the panel started in).
    void SetProposedName(const std::string& folder, const std::string& name);
    // Puts the view below the file-type row, spanning the name and type
    // fields; the panel takes it over.
    void SetAccessoryView(QWidget* view);

    // Runs the panel modally; answers whether the user confirmed. The
    // folder of a confirmed choice is where the next panel starts.
    bool Run();

    // The chosen path, as UTF-8 bytes, with the chosen format's extension
    // added when it does not end in it already. Empty before a confirmed run.
    std::string GetChosenPath() const;
    // The position of the chosen format in the list; -1 without formats.
    int GetChosenFormat() const;

    // Refuses a path that holds a colon, after telling the user so.
    void accept() override;
    // Whether the path may be saved to; shows the refusal when not.
    static bool ValidatePath(const std::string& path);

    // Runs a set-up panel in place of the modal run, answering whether the
    // user confirmed (tests pick the file and accept here). Empty restores
    // the real run.
    static void SetRunnerForTests(std::function<bool(QFileDialog&)> runner);

private:
    std::vector<std::string> mDescriptions;
    std::vector<std::string> mExtensions;
    std::vector<QString> mFilters;
};
