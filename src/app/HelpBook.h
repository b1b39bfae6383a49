#pragma once

#include <memory>

#include <wx/frame.h>
#include <wx/string.h>
#include <wx/weakref.h>

class wxHtmlHelpController;
class wxWindow;

// The help book tilora.htb (HTML Help project files in a zip) shown in wx's
// HTML help viewer. The viewer is a window of its own that stays open beside
// the dialog; it is made on first use and closed with its owner.
class CHelpBook {
public:
    static constexpr const char* kFileName = "tilora.htb";

    explicit CHelpBook(wxWindow* owner);
    ~CHelpBook();
    CHelpBook(const CHelpBook&) = delete;
    CHelpBook& operator=(const CHelpBook&) = delete;

    // Shows the book's default topic; false, silently, when the book cannot
    // be loaded or shown.
    bool ShowDefaultTopic(const wxString& bookPath);

    // The viewer, when it was made; for tests.
    wxHtmlHelpController* Controller() const { return m_controller.get(); }

private:
    void CloseOnEscape(wxFrame* frame);

    wxWindow* m_owner;
    wxWeakRef<wxFrame> m_escapeBound;  // a new viewer comes after a closed one
    std::unique_ptr<wxHtmlHelpController> m_controller;
    wxString m_loadedBook;
};
