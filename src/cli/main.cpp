// tilora-cli: the conversion run of the dialog, for scripts and terminals.
#include <clocale>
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
#include "RunMaps.h"
#include "run/ConversionRun.h"
#include "run/RunTexts.h"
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
    case RunOutcome::NoIconFile:
        return kRefused;
    case RunOutcome::NoUsableFile:
    case RunOutcome::Failed:
    case RunOutcome::OutOfMemory:
        break;
    }
    return kRunError;
}

// Opens the settings for --settings and --where and loads them into
// defaults. Says on stderr when none can be used, or when the file beside
// the program is there but another one stands in for it. False when a file
// the user named cannot be used, which refuses the run.
bool OpenSettings(const CliOptions& options, CSettingsFile& settings, SettingsChoice& choice, CliDefaults& defaults) {
    SettingsEnvironment environment = SettingsEnvironment::OfProcess();
    if (options.settingsFile) {
        environment.givenFile = options.settingsFile;
    }
    // --where only looks: it makes no folder and no file.
    choice = options.where ? FindSettingsAtStart(environment, settings) : OpenSettingsAtStart(environment, settings);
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
    LoadStoredDefaults(settings, defaults);
    return true;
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

// Says on stderr, before the run, when a new sheet could not be made for
// its folder (missing, or taking no new file): otherwise that is only found
// once the whole run is done. The run goes on all the same and reports as it always does.
void CheckSheetFolder(const std::string& bitmapFile) {
    // An empty path the run refuses in its own words; a file that is there
    // may be written in place even where the folder takes no new file.
    // A name that holds the size is each size's own; the sheets say for themselves.
    if (bitmapFile.empty() || PathExists(bitmapFile) || bitmapFile.find("{size}") != std::string::npos) {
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

// Runs the conversion as the dialog's button does and prints its report.
int Convert(const CliOptions& options) {
    CliDefaults defaults;
    SettingsChoice settingsChoice;
    const bool useSettings = options.useSettings || options.where;
    if (useSettings) {
        CSettingsFile settings;
        if (!OpenSettings(options, settings, settingsChoice, defaults)) {
            return kRefused;
        }
    }
    if (options.where) {
        if (!settingsChoice.place) {
            return kRefused;  // the places tried are on stderr
        }
        const std::string line = ShownName(settingsChoice.place->file) + "\n";
        return std::fputs(line.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? kWritten : kRunError;
    }
    CCliView view;
    SetUpView(options, defaults, view);
    const RunExtras extras = ExtrasFor(options, defaults);
    if (extras.sizes) {
        // The list's first size stands in the size field, so it is read and checked first.
        view.SetText(RunField::IconSize, extras.sizes->substr(0, extras.sizes->find(',')));
    }
    view.SetExplain(options.explain);
    view.KeepFileLog(options.explain || options.jsonToStdout || options.jsonFile || !extras.headerFile.empty() ||
                     !extras.rcFile.empty() || !extras.cssFile.empty() || !extras.atlasFile.empty());
    if (!options.quiet && StreamIsTerminal(stderr)) {
        view.SetProgress(std::make_unique<CProgressLine>(stderr, ProgressDelay()));
    }
    CIconFileList catalogue;
    std::unique_ptr<CSettingsRunStore> store;
    if (useSettings && settingsChoice.StorePlace()) {
        store = std::make_unique<CSettingsRunStore>(*settingsChoice.StorePlace());
    }
    // The report is written after the run: the run refuses it beforehand too.
    std::vector<OtherOutput> others;
    if (options.jsonFile) {
        others.push_back({*options.jsonFile, CliText::kTheJsonReport});
    }
    CheckSheetFolder(view.GetText(RunField::BitmapFile));
    const RunOutcome outcome = RunConversion(view, catalogue, store.get(), RunSeams(), others, extras);
    view.ClearProgress();
    Diagnose(outcome, view);
    // The file kept what it had; the run's outcome and exit status stand.
    if (store && store->WriteError() != 0) {
        std::fputs(CliText::CannotWrite(store->Path(), store->WriteError()).c_str(), stderr);
    }
    store.reset();
    int code = ExitCodeFor(outcome);
    if (code == kRefused) {
        return code;  // the message is on stderr; there is nothing to list
    }
    if (outcome == RunOutcome::Written && !WriteRunMaps(view.Log(), extras.maps)) {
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

}  // namespace

int main(int argc, char** argv) {
    // File names are lower-cased, and shown, by the user's locale.
    std::setlocale(LC_ALL, "");
    PrepareStandardStreams();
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
