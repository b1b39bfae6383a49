#include "CommandLine.h"

#include "AppPlatform.h"

#include <cstring>

#include "AppTexts.h"
#include "common/Platform.h"

namespace CommandLine {

std::string TextAnswer(int count, const char* const* arguments) {
    if (count != 1) {
        return std::string();
    }
    const char* first = arguments[0];
    if (std::strcmp(first, "-h") == 0 || std::strcmp(first, "--help") == 0) {
        return AppText::CommandLineHelp();
    }
    if (std::strcmp(first, "--version") == 0) {
        return AppText::CommandLineVersion();
    }
    return std::string();
}

void Print(std::FILE* stream, const std::string& text) {
    // A window program on Windows has no console of its own: attach the one
    // it was started from first, or the text is lost in cmd.exe.
    app_platform::AttachParentConsole();
    // The same bytes as on Linux, line feeds and UTF-8, as tilora-cli prints.
    tilora::PrepareStandardStreams();
    std::fputs(text.c_str(), stream);
    std::fflush(stream);
}

}  // namespace CommandLine
