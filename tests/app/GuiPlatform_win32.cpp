// The Windows build's half of what differs by toolkit in the GUI suite.
#include "GuiTestSupport.h"

#include <wx/dirdlg.h>
#include <wx/msw/wrapwin.h>  // windows.h as wx needs it

std::string ToolkitTitle(wxWindow* window) {
    const auto handle = static_cast<HWND>(window->GetHandle());
    if (handle == nullptr) {
        return "(no toolkit window)";
    }
    std::wstring title(static_cast<size_t>(GetWindowTextLengthW(handle)) + 1, L'\0');
    title.resize(static_cast<size_t>(GetWindowTextW(handle, title.data(), static_cast<int>(title.size()))));
    if (title.empty()) {
        return std::string();
    }
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, title.data(), static_cast<int>(title.size()), nullptr, 0,
                                          nullptr, nullptr);
    std::string text(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, title.data(), static_cast<int>(title.size()), text.data(), bytes, nullptr,
                        nullptr);
    return text;
}

std::string ChooserTitle(wxDialog* chooser) {
    // wx gives the chooser's message to the system's box as its title.
    if (auto* folders = dynamic_cast<wxDirDialog*>(chooser)) {
        return folders->GetMessage().utf8_str().data();
    }
    return chooser->GetTitle().utf8_str().data();
}

bool ChoosersAreToolkitWindows() {
    return false;
}

std::string RootFolder() {
    return "C:\\";
}
