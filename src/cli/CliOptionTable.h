#pragma once

#include <optional>
#include <span>
#include <string>

#include "CliOptions.h"
#include "settings/SettingsTable.h"

// How an option takes its value.
enum class OptionForm {
    Flag,    // alone: --explain
    Value,   // after it or after '=': --size 16, --size=16, and -s 16, -s16 for the short name
    Joined,  // after '=' only: --json=FILE (--json alone is another option)
};

// One option of tilora-cli under all its names. The parser, --help and the
// tests that hold the manuals to it go by these rows.
struct CliOptionRow {
    const char* shortName = nullptr;  // "-s", or none
    // The long name; none for a setting's option, whose name is the
    // setting's (SettingTable), or its "--no-" form for a switch set to 0.
    const char* longName = nullptr;
    std::optional<tilora::Setting> setting = std::nullopt;  // the setting it gives
    const char* setTo = nullptr;                            // what a flag gives its setting: "1" or "0"
    const char* value = nullptr;                            // the value's name in the usage: "N"
    OptionForm form = OptionForm::Flag;
    const char* help = "";  // its line in the usage, one sentence, wrapped where shown
    // What the usage adds to the help: the sheet formats, from their table.
    std::string (*moreHelp)() = nullptr;
    const char* fallback = nullptr;  // the default of an option that gives no setting
    // What an option that gives no setting does with its value.
    void (*take)(CliOptions& options, const std::string& value) = nullptr;
};

// Every option, in the order the usage lists them.
std::span<const CliOptionRow> CliOptionTable();

// The option's long name: "--size", "--no-subfolders".
std::string LongName(const CliOptionRow& row);
// Its help: the sentence and what is added to it.
std::string HelpOf(const CliOptionRow& row);
// What it gives when not used: "(default 32)", "(default)" for the form of a
// switch that is on by default; empty when it has none to name.
std::string DefaultOf(const CliOptionRow& row);
