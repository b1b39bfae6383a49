// tilora-cli: the conversion run of the dialog, for scripts and terminals.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "catalogue/IconFileList.h"
#include "CliDefaults.h"
#include "CliOptions.h"
#include "CliTexts.h"
#include "CliView.h"
#include "common/Platform.h"
#include "common/FileReplace.h"
#include "common/ShownName.h"
#include "Diagnostics.h"
#include "JsonReport.h"
#include "SheetKindCheck.h"
#include "RunMaps.h"
#include "run/ConversionRun.h"
#include "run/MapWriters.h"
#include "run/RunTexts.h"
#include "run/SheetNames.h"
#include "settings/SettingsChoice.h"
#include "settings/SettingsRunStore.h"
#include "settings/SettingsTexts.h"

using namespace tilora;

namespace {

constexpr int kWritten = 0;
constexpr int kRunError = 1;
constexpr int kRefused = 2;

int ExitCodeFor(RunOutcome outcome) {
    switch (outcome) {
    case RunOutcome::Written:
        return kWritten;
    case RunOutcome::Refused:
    case RunOutcome::OutputClash:
    case RunOutcome::NoIconFile:
        return kRefused;
    case RunOutcome::NoUsableFile:
    case RunOutcome::Failed:
    case RunOutcome::OutOfMemory:
        break;
    }
    return kRunError;
}

// Chooses the settings file for --settings and --where and reads what it
// holds into stored. Says on stderr when none can be used, or when the file
// beside the program is there but another one stands in for it. False when a
// file the user named cannot be used, which refuses the run. It only looks:
// the file may be another output of the run or one of its icons, which the
// run finds out before its store makes or writes it (MakeSettingsFile).
bool ChooseSettings(const CliOptions& options, CSettingsFile& settings, SettingsChoice& choice,
                    CSettingTexts& stored) {
    SettingsEnvironment environment = SettingsEnvironment::OfProcess();
    if (options.settingsFile) {
        environment.givenFile = options.settingsFile;
    }
    choice = FindSettingsAtStart(environment, settings);
    if (!choice.place) {
        if (environment.givenFile) {
            std::fputs(CliText::GivenSettingsUnavailable(choice.failed.front().file, options.settingsFile.has_value(),
                                                         SettingsText::Cause(choice.faults.front()))
                           .c_str(),
                       stderr);
            return false;
        }
        if (choice.failed.empty()) {
            std::fputs(CliText::kNoSettingsPlace, stderr);
            return true;
        }
        std::vector<std::string> tried;
        std::vector<std::string> causes;
        for (size_t i = 0; i < choice.failed.size(); ++i) {
            tried.push_back(choice.failed[i].file);
            causes.push_back(SettingsText::Cause(choice.faults[i]));
        }
        std::fputs(CliText::SettingsUnavailable(tried, causes).c_str(), stderr);
        return true;
    }
    if (choice.besideNotWritable) {
        std::fputs(CliText::SettingsStandIn(choice.failed.front().file, choice.place->file,
                                            SettingsText::Cause(choice.faults.front()))
                       .c_str(),
                   stderr);
    }
    stored = settings.Read();
    return true;
}

// Makes the settings file chosen at start, with its section, as a start with
// --settings always has, after a run refused for a value (one that got past
// its checks made it as it kept its values; one that found its outputs
// clashing leaves it as it was).
void MakeSettingsFile(const SettingsPlace& place) {
    CSettingsFile settings(place);
    if (!settings.CreateOrOpen() && settings.Fault().error != 0) {
        std::fputs(CliText::CannotWrite(place.file, settings.Fault().error).c_str(), stderr);
    }
}

// Progress waits this long, so quick runs never flicker; tests set the
// variable to see it at once.
std::chrono::milliseconds ProgressDelay() {
    const char* text = std::getenv("TILORA_PROGRESS_DELAY_MS");
    return std::chrono::milliseconds(text != nullptr ? std::strtol(text, nullptr, 10) : 500);
}

// Writes the JSON report to the file --json=FILE named; false when it could not.
bool WriteJsonFile(const std::string& path, const std::string& json) {
    const int error = ReplaceFileWith(path, json.data(), json.size());
    if (error != 0) {
        std::fputs(CliText::CannotWrite(path, error).c_str(), stderr);
        return false;
    }
    return true;
}

// What goes to stdout: the lists and summary, the summary alone, the JSON
// report, or nothing.
std::string StdoutText(const CliOptions& options, const CCliView& view, const std::string& json) {
    if (options.jsonToStdout) {
        return json;
    }
    if (options.quiet) {
        return options.jsonFile ? std::string() : view.SummaryBlock();
    }
    return view.Report();
}

// The causes behind a run's texts, which the dialog's words leave out.
void Diagnose(RunOutcome outcome, const CCliView& view) {
    const CRunLog& log = view.Log();
    if (outcome == RunOutcome::NoIconFile && log.Values()) {
        const int error = FolderError(log.Values()->folder);
        if (error != 0) {
            std::fputs(CliText::CannotReadFolder(log.Values()->folder, error).c_str(), stderr);
        }
    }
    if (log.SeveralSizes()) {
        for (const SheetResult& sheet : log.Sheets()) {
            if (sheet.writeError != 0) {
                std::fputs(CliText::CannotWrite(sheet.file, sheet.writeError, sheet.writeCause).c_str(), stderr);
            }
        }
    } else if (log.Sheet() && log.Sheet()->writeError != 0 && log.Values()) {
        std::fputs(CliText::CannotWrite(log.Sheet()->file, log.Sheet()->writeError, log.Sheet()->writeCause).c_str(),
                   stderr);
    }
}

// Says on stderr when a sheet written holds another kind of image than its
// name says (--format png into x.bmp); the exit status stands.
void WarnOfMisnamedSheets(const CRunLog& log) {
    std::vector<SheetResult> sheets = log.SeveralSizes() ? log.Sheets() : std::vector<SheetResult> {};
    if (!log.SeveralSizes() && log.Sheet()) {
        sheets.push_back(*log.Sheet());
    }
    for (const SheetResult& sheet : sheets) {
        if (sheet.written) {
            std::fputs(MisnamedSheetWarning(sheet.file).c_str(), stderr);
        }
    }
}

// Says on stderr, before the run, when a new sheet could not be made for
// its folder (missing, or taking no new file): otherwise that is only found
// once the whole run is done. The run goes on all the same, with its usual report.
void CheckSheetFolder(const std::string& bitmapFile) {
    // An empty path the run refuses in its own words; a file that is there
    // may be written in place even where the folder takes no new file.
    // A name that holds the size is each size's own; the sheets say for themselves.
    if (bitmapFile.empty() || PathExists(bitmapFile) || bitmapFile.find(kSizePlaceholder) != std::string::npos) {
        return;
    }
    std::string folder = FolderOfPath(bitmapFile);
    if (folder.empty()) {
        folder = IsPathSeparator(bitmapFile[0]) ? bitmapFile.substr(0, 1) : std::string(".");
    }
    if (const int error = FolderWriteError(folder); error != 0) {
        std::fputs(CliText::SheetFolderUnusable(folder, error).c_str(), stderr);
    }
}

// Says on stderr when --background is given for a format that has no
// background: the run goes on (a script may give one colour for every
// format, and --settings keeps it for a later bmp24 run), but the colour is
// not on this sheet.
void CheckBackground(const CliOptions& options, SheetFormat format) {
    if (!options.Given(Setting::Background) || format.Row().UsesBackground()) {
        return;
    }
    std::vector<std::string> users;
    for (size_t i = 0; i < SheetFormat::Count(); ++i) {
        if (SheetFormat::At(i).Row().UsesBackground()) {
            users.push_back(SheetFormat::At(i).Name());
        }
    }
    std::fputs(CliText::BackgroundUnused(format.Name(), users).c_str(), stderr);
}

// The settings file a run starts from (--settings, --where): where it is and
// what it held.
struct StartSettings {
    bool used = false;
    SettingsChoice choice;
    CSettingTexts stored;
};

// Prints the settings file in use (--where).
int PrintWhere(const SettingsChoice& choice) {
    if (!choice.place) {
        return kRefused;  // the places tried are on stderr
    }
    const std::string line = ShownName(choice.place->file) + "\n";
    return std::fputs(line.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? kWritten : kRunError;
}

// What the view shows and keeps: explained lines, the files' log when an
// output names them, progress on a terminal.
void SetUpView(const CliOptions& options, const RunValues& values, CCliView& view) {
    view.SetExplain(options.explain);
    view.KeepFileLog(options.explain || options.jsonToStdout || options.jsonFile || !MapOutputs(values).empty());
    if (!options.quiet && StreamIsTerminal(stderr)) {
        view.SetProgress(std::make_unique<CProgressLine>(stderr, ProgressDelay()));
    }
}

// Runs the conversion with the values the command line settled on, after the
// warnings that need no run; the progress line is gone when it returns.
RunOutcome RunWith(const CliOptions& options, const RunValues& values, CSettingsRunStore* store, CCliView& view) {
    CIconFileList catalogue;
    // What is written after the run, in that order: the run refuses each
    // beforehand when it would overwrite an icon file or another output.
    std::vector<OtherOutput> others;
    if (options.jsonFile) {
        others.push_back({*options.jsonFile, CliText::kTheJsonReport});
    }
    CheckSheetFolder(values.bitmapFile);
    CheckBackground(options, values.format);
    const RunOutcome outcome = RunConversion(view, catalogue, store, values, RunSeams(), others);
    view.ClearProgress();
    return outcome;
}

// What stderr says once the run ended, before anything is printed or
// written after it; the store is done with then.
void AfterRun(RunOutcome outcome, const StartSettings& start, std::unique_ptr<CSettingsRunStore>& store,
              const CCliView& view) {
    if (outcome == RunOutcome::Refused && store && start.choice.place) {
        MakeSettingsFile(*start.choice.place);
    }
    Diagnose(outcome, view);
    WarnOfMisnamedSheets(view.Log());
    // The file kept what it had; the run's outcome and exit status stand.
    if (store && store->WriteError() != 0) {
        std::fputs(CliText::CannotWrite(store->Path(), store->WriteError()).c_str(), stderr);
    }
    store.reset();
}

// Writes what follows a run that was not refused: the maps, the JSON report,
// the lists and summary on stdout. Gives the exit status.
int WriteAfterRun(const CliOptions& options, RunOutcome outcome, const RunValues& values, const CCliView& view) {
    int code = ExitCodeFor(outcome);
    if (outcome == RunOutcome::Written && !WriteRunMaps(view.Log(), values.maps)) {
        code = kRunError;
    }
    const bool wantJson = options.jsonToStdout || options.jsonFile;
    const std::string json = wantJson ? JsonReport(view.Log()) : std::string();
    if (options.jsonFile && !WriteJsonFile(*options.jsonFile, json)) {
        code = kRunError;
    }
    const std::string report = StdoutText(options, view, json);
    if (std::fwrite(report.data(), 1, report.size(), stdout) != report.size() || std::fflush(stdout) != 0) {
        std::fputs(CliText::kCannotWriteReport, stderr);
        code = kRunError;
    }
    return code;
}

// Runs the conversion as the dialog's button does and prints its report.
int Convert(const CliOptions& options) {
    StartSettings start;
    start.used = options.useSettings || options.where;
    if (start.used) {
        CSettingsFile settings;
        if (!ChooseSettings(options, settings, start.choice, start.stored)) {
            return kRefused;
        }
    }
    if (options.where) {
        return PrintWhere(start.choice);
    }
    const RunValues values = ValuesFor(options, start.stored);
    CCliView view;
    SetUpView(options, values, view);
    std::unique_ptr<CSettingsRunStore> store;
    if (start.used && start.choice.StorePlace()) {
        // The file chosen is made when the run keeps its values, as a start makes it.
        store = std::make_unique<CSettingsRunStore>(*start.choice.StorePlace(), start.choice.place.has_value());
    }
    const RunOutcome outcome = RunWith(options, values, store.get(), view);
    AfterRun(outcome, start, store, view);
    if (ExitCodeFor(outcome) == kRefused) {
        return kRefused;  // the message is on stderr; there is nothing to list
    }
    return WriteAfterRun(options, outcome, values, view);
}

}  // namespace

int main(int argc, char** argv) {
    // File names are lower-cased, and shown, by the user's locale, and the
    // system's error texts are in its language.
    SetUpLocale();
    PrepareStandardStreams();
    // At the file size limit a write fails and is reported like any other.
    KeepRunningAtFileSizeLimit();
    try {
        // Arguments as UTF-8 on every platform, like every other text inside.
        std::vector<std::string> arguments = ProgramArguments(argc, argv);
        std::vector<char*> argumentPointers;
        for (std::string& argument : arguments) {
            argumentPointers.push_back(argument.data());
        }
        argumentPointers.push_back(nullptr);
        CliOptions options;
        const std::string error =
            ParseCliOptions(static_cast<int>(arguments.size()), argumentPointers.data(), options);
        if (!error.empty()) {
            std::fputs(CliText::CommandLineError(error).c_str(), stderr);
            return kRefused;
        }
        if (options.help) {
            std::fputs(CliText::Usage().c_str(), stdout);
            return 0;
        }
        if (options.version) {
            std::fputs(CliText::VersionLine().c_str(), stdout);
            return 0;
        }
        return Convert(options);
    } catch (const std::bad_alloc&) {
        std::fputs(RunText::kOutOfMemory, stderr);
        std::fputc('\n', stderr);
        return kRunError;
    }
}
