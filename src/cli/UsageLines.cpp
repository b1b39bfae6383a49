/*
 * Lays out the option table as help text in two columns. For each row OptionLines pads the names
 * to the help column, then has WrappedText flow the help and its default beside them.
 */
#include "UsageLines.h"

#include <algorithm>
#include <sstream>

#include "CliOptionTable.h"

namespace {

// Where the help starts, after the names.
constexpr size_t kHelpColumn = 24;

// "  -s, --size N", "      --json=FILE".
std::string NamesOf(const CliOptionRow& row) {
    // Six blanks take the place of "  -s, ", so long names line up with or without a short one.
    std::string names = row.shortName != nullptr ? std::string("  ") + row.shortName + ", " : std::string(6, ' ');
    names += LongName(row);
    if (row.value != nullptr) {
        names += (row.form == OptionForm::Joined ? "=" : " ") + std::string(row.value);
    }
    return names;
}

}  // namespace

std::string WrappedText(const std::string& text, size_t indent, size_t firstTaken) {
    std::istringstream words(text);
    std::string out;
    size_t column = firstTaken;
    bool lineEmpty = true;
    for (std::string word; words >> word;) {
        // The 1 is the blank before the word: at column 73 a word of 5 just fits in 79, one of 6
        // moves down. A word too long for any line is not split and runs over.
        if (!lineEmpty && column + 1 + word.size() > kUsageWidth) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
            lineEmpty = true;
        }
        if (!lineEmpty) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        lineEmpty = false;
    }
    // Only after wrapping, since the stream would split words at real blanks.
    std::replace(out.begin(), out.end(), kGlue, ' ');
    return out + "\n";
}

std::string OptionLines() {
    std::string out;
    for (const CliOptionRow& row : CliOptionTable()) {
        std::string names = NamesOf(row);
        // Names too long for their column keep two blanks before the help.
        names += std::string(names.size() + 2 <= kHelpColumn ? kHelpColumn - names.size() : 2, ' ');
        std::string fallback = DefaultOf(row);
        std::replace(fallback.begin(), fallback.end(), ' ', kGlue);  // "(default 32)" stays on one line
        // The real width is passed because names of 23 characters start their help at column 25,
        // leaving that first line one less.
        out += names + WrappedText(fallback.empty() ? HelpOf(row) : HelpOf(row) + " " + fallback, kHelpColumn,
                                   names.size());
    }
    return out;
}
