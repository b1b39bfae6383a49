// tilora-cli: the conversion run of the dialog, for scripts and terminals.
#include <clocale>
#include <cstdio>
#include <memory>
#include <new>

#include "catalogue/IconFileList.h"
#include "CliDefaults.h"
#include "CliOptions.h"
#include "CliTexts.h"
#include "CliView.h"
#include "common/Platform.h"
#include "run/ConversionRun.h"
#include "run/RunTexts.h"
#include "settings/SettingsRunStore.h"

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

// Runs the conversion as the dialog's button does and prints its report.
int Convert(const CliOptions& options) {
    CliDefaults defaults;
    const std::string base = ExecutableFolder();
    if (options.useSettings && !LoadStoredDefaults(base, defaults)) {
        std::fputs(CliText::SettingsUnavailable(base).c_str(), stderr);
    }
    CCliView view;
    SetUpView(options, defaults, view);
    CIconFileList catalogue;
    std::unique_ptr<CSettingsRunStore> store;
    if (options.useSettings) {
        store = std::make_unique<CSettingsRunStore>(base);
    }
    const RunOutcome outcome = RunConversion(view, catalogue, store.get());
    store.reset();  // closes the settings file before we report
    int code = ExitCodeFor(outcome);
    if (code == kRefused) {
        return code;  // the message is on stderr; there is nothing to list
    }
    const std::string report = view.Report();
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
    try {
        CliOptions options;
        const std::string error = ParseCliOptions(argc, argv, options);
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
