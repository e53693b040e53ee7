// The program started as a writer starts it, to its first document window
// drawn: offscreen (or on the X display ORVANE_BENCH_START_DISPLAY names),
// in a new home of its own each time, with nothing (an untitled script) and
// with a 200-page script's XML file to open. The program measures from its
// process's start to the end of that window's first paint and reports its
// peak resident memory at that moment, then quits; the benchmark also
// reports the whole process's peak (to its exit).
#include "BenchApplication.h"
#include "BenchScriptElements.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVSPDocument.h"

#include <QSettings>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct ProgramRun
{
    bool reported = false;
    double firstPaintMilliseconds = 0;
    double mainThreadMilliseconds = 0;
    double peakAtFirstPaintKiB = 0;
    double peakToExitKiB = 0;
};

// The 200-page script's XML file, written once.
const std::string& LongScriptFile()
{
    static const std::string path = [] {
        const fs::path file = fs::temp_directory_path() / "orvane-bench-start-200.ovx";
        OVSPDocument document(nullptr);
        FillScript(*document.GetScript(), 200);
        // The file streams open only files that exist.
        std::ofstream(file, std::ios::binary | std::ios::trunc);
        document.SaveToFile(OVFile(OVFileSpec(file.string())), OVQuireDocument::SaveTarget::kCopy);
        return file.string();
    }();
    return path;
}

// One start of the program in a new home, with the files given.
ProgramRun RunProgram(const std::vector<std::string>& files)
{
    ProgramRun run;
    std::string pattern = (fs::temp_directory_path() / "orvane-bench-start-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return run;
    const fs::path home = pattern;
    std::error_code ignored;
    fs::create_directories(home / "run", ignored);
    fs::permissions(home / "run", fs::perms::owner_all, ignored);
    const fs::path report = home / "first-paint";

    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        const std::string name = variable.substr(0, variable.find('='));
        if (name != "HOME" && name.rfind("XDG_", 0) != 0 && name != "QT_QPA_PLATFORM" &&
            name != "DISPLAY" && name != "ORVANE_QUIT_AFTER_START" &&
            name != "ORVANE_REPORT_FIRST_PAINT" && name != "ORVANE_FONTS_DIR" &&
            name != "ORVANE_RESOURCES_DIR")
            environment.push_back(variable);
    }
    const char* fonts = std::getenv("ORVANE_FONTS_DIR");
    environment.push_back("HOME=" + home.string());
    environment.push_back("XDG_CONFIG_HOME=" + (home / ".config").string());
    environment.push_back("XDG_DATA_HOME=" + (home / ".local/share").string());
    environment.push_back("XDG_RUNTIME_DIR=" + (home / "run").string());
    // A real display adds the window system's connection and the windows'
    // shared buffers to the memory.
    const char* display = std::getenv("ORVANE_BENCH_START_DISPLAY");
    if (display && *display) {
        environment.push_back("QT_QPA_PLATFORM=xcb");
        environment.push_back(std::string("DISPLAY=") + display);
    } else {
        environment.push_back("QT_QPA_PLATFORM=offscreen");
    }
    environment.push_back(std::string("ORVANE_FONTS_DIR=") +
                          (fonts ? fonts : ORVANE_BUILT_FONTS_DIR));
    environment.push_back("ORVANE_RESOURCES_DIR=" ORVANE_SHIPPED_RESOURCES_DIR);
    environment.push_back("ORVANE_REPORT_FIRST_PAINT=" + report.string());

    // The update check asks nobody outside: the home's settings switch the
    // automatic check off, as a writer can.
    {
        QSettings settings(
            QString::fromStdString((home / ".config/org.orvane.orvane.conf").string()),
            QSettings::IniFormat);
        settings.setValue(QStringLiteral("Automatically check for updates"), false);
    }
    std::vector<std::string> arguments{ORVANE_PROGRAM};
    arguments.insert(arguments.end(), files.begin(), files.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    pid_t child = 0;
    if (::posix_spawn(&child, ORVANE_PROGRAM, nullptr, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        rusage usage{};
        if (::wait4(child, &status, 0, &usage) == child)
            run.peakToExitKiB = static_cast<double>(usage.ru_maxrss);
        std::ifstream figures(report);
        std::string name;
        double value = 0;
        while (figures >> name >> value) {
            if (name == "first_paint_ms") {
                run.firstPaintMilliseconds = value;
                run.reported = true;
            } else if (name == "main_thread_cpu_ms") {
                run.mainThreadMilliseconds = value;
            } else if (name == "peak_rss_kib") {
                run.peakAtFirstPaintKiB = value;
            }
        }
    }
    fs::remove_all(home, ignored);
    return run;
}

void Measure(benchmark::State& state, const std::vector<std::string>& files)
{
    ProgramRun last;
    double mainThread = 0;
    for (auto _ : state) {
        last = RunProgram(files);
        mainThread += last.mainThreadMilliseconds;
        if (!last.reported) {
            state.SkipWithError("the program reported no first paint");
            return;
        }
        state.SetIterationTime(last.firstPaintMilliseconds / 1000);
    }
    state.counters["main_thread_cpu_ms"] =
        benchmark::Counter(mainThread, benchmark::Counter::kAvgIterations);
    state.counters["peak_at_paint_MiB"] = last.peakAtFirstPaintKiB / 1024;
    state.counters["peak_to_exit_MiB"] = last.peakToExitKiB / 1024;
}

// No file named: the untitled script a writer starts with.
void StartToTheFirstWindow(benchmark::State& state)
{
    Measure(state, {});
}
BENCHMARK(StartToTheFirstWindow)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void StartWithA200PageScript(benchmark::State& state)
{
    const std::string& file = LongScriptFile();
    Measure(state, {file});
}
BENCHMARK(StartWithA200PageScript)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const int status = RunApplicationBenchmarks(argc, argv);
    std::error_code ignored;
    fs::remove(fs::temp_directory_path() / "orvane-bench-start-200.ovx", ignored);
    return status;
}
