#pragma once

#include <cstdio>
#include <string>

// What tilora answers on the command line without opening a window.
namespace CommandLine {

// The answer to the arguments (without the program's name), when they ask
// for text rather than a dialog: --help and -h, --version. Empty otherwise.
std::string TextAnswer(int count, const char* const* arguments);

// Writes text to a standard stream. Everything tilora says on a terminal
// goes through here, so that a platform whose window programs have no
// console of their own can attach one first.
void Print(std::FILE* stream, const std::string& text);

}  // namespace CommandLine
