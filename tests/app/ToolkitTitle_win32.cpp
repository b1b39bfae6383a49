// The title as Windows shows it (the Windows build's half of ToolkitTitle).
#include "GuiTestSupport.h"

#include <wx/msw/wrapwin.h>  // windows.h as wx needs it

std::string ToolkitTitle(wxWindow* window) {
    const auto handle = static_cast<HWND>(window->GetHandle());
    if (handle == nullptr) {
        return "(no toolkit window)";
    }
    // The length excludes the terminating null, which GetWindowTextW also writes, hence one more:
    // "Tilora" needs 7.
    std::wstring title(static_cast<size_t>(GetWindowTextLengthW(handle)) + 1, L'\0');
    // The copied count, 6 for "Tilora", cuts the null off again.
    title.resize(static_cast<size_t>(GetWindowTextW(handle, title.data(), static_cast<int>(title.size()))));
    // WideCharToMultiByte fails on a zero length, so an empty title returns here.
    if (title.empty()) {
        return std::string();
    }
    // With no output buffer this only measures: "é" is one wide character but 2 bytes.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, title.data(), static_cast<int>(title.size()), nullptr, 0,
                                          nullptr, nullptr);
    std::string text(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, title.data(), static_cast<int>(title.size()), text.data(), bytes, nullptr,
                        nullptr);
    return text;
}
