#include "HelpBook.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/log.h>

namespace {
// The book is a zip; wx reads into it only through an archive handler.
wxArchiveFSHandler* archiveHandler = nullptr;

void RegisterArchiveHandler() {
    if (archiveHandler == nullptr) {
        archiveHandler = new wxArchiveFSHandler;
        wxFileSystem::AddHandler(archiveHandler);
    }
}
}  // namespace

CHelpBook::CHelpBook(wxWindow* owner) : m_owner(owner) {}

CHelpBook::~CHelpBook() {
    if (!m_controller) {
        return;
    }
    // The viewer's windows are destroyed later than the controller, and
    // would call back into it from their destructors: cut them loose first.
    if (wxHtmlHelpFrame* frame = m_controller->GetFrame()) {
        frame->SetController(nullptr);
    } else if (wxHtmlHelpWindow* window = m_controller->GetHelpWindow()) {
        window->SetController(nullptr);
    }
    m_controller->Quit();
    // The handler keeps the last zip it read open; on Windows an open file
    // cannot be replaced or deleted, so the book is let go with its viewer.
    if (archiveHandler != nullptr) {
        archiveHandler->Cleanup();
    }
}

bool CHelpBook::ShowDefaultTopic(const wxString& bookPath) {
    RegisterArchiveHandler();
    // Showing the viewer the first time prints two "Gtk-CRITICAL ...
    // gtk_box_gadget_distribute ... GtkScrollbar" lines: wx lays out the
    // scrolled panes of its help frame while they are still smaller than a
    // scroll bar. Nothing of ours is involved and nothing goes wrong.
    // A damaged book makes wx log errors; they would pop up as boxes later,
    // and a help file that cannot be read is to show nothing.
    wxLogNull quiet;
    if (!m_controller) {
        m_controller = std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE, m_owner);
    }
    if (m_loadedBook != bookPath) {
        if (!m_controller->AddBook(wxFileName(bookPath), false)) {
            return false;
        }
        m_loadedBook = bookPath;
    }
    if (!m_controller->DisplayContents()) {
        return false;
    }
    CloseOnEscape(m_controller->GetFrame());
    return true;
}

void CHelpBook::CloseOnEscape(wxFrame* frame) {
    // The viewer is a frame, which wx does not close on Escape; without this
    // the key would travel on to the dialog that owns it.
    if (frame == nullptr || frame == m_escapeBound.get()) {
        return;
    }
    frame->Bind(wxEVT_CHAR_HOOK, [frame](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers()) {
            frame->Close();
        } else {
            event.Skip();
        }
    });
    m_escapeBound = frame;
}
