// tilora_shots SCENE WORKFOLDER OUTPUT.png
// Shows one scene of the program under the display and saves a picture of
// it: "main" (the dialog after a run on a folder of generated icons),
// "about" (the About box), "help" (the help viewer) or "preview" (the sheet
// preview after that run). Under a window manager, the whole screen after
// that run: "front-preview" (as the preview opened), "front-dialog" (after a
// click on the dialog) and "front-again" (after a click on the preview then).
// One picture per process: wxGTK's screen reads go stale after the first.
// OUTPUT "-" takes no picture: the scene stays on the screen for 20 seconds,
// for a tool outside to take it (under Wine, wx's screen reads see little).
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filefn.h>
#include <wx/html/helpfrm.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "AboutDlg.h"
#include "FramedLabel.h"
#include "PreviewCanvas.h"
#include "SheetPreview.h"
#include "TiloraDlg.h"
#include "ToolkitEntry.h"
#include "ValueCheckBox.h"
#include "ControlIds.h"
#include "support/IcoBuilder.h"

using namespace tilora;

namespace {

class ShotsApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

void Pump(int milliseconds) {
    wxStopWatch watch;
    do {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    } while (watch.Time() < milliseconds);
}

// A shape of one colour with a darker rim on a transparent ground.
IcoImage Shape(int size, uint16_t bits, Rgb fill, const char* kind) {
    IcoImage image;
    image.width = size;
    image.bitCount = bits;
    const Rgb rim {static_cast<uint8_t>(fill[0] / 2), static_cast<uint8_t>(fill[1] / 2), static_cast<uint8_t>(fill[2] / 2)};
    image.palette = {{0, 0, 0}, fill, rim};
    const std::string k = kind;
    const double c = (size - 1) / 2.0, r = size * 0.42;
    auto inside = [&](double x, double y, double grow) {
        const double dx = x - c, dy = y - c, rr = r + grow;
        if (k == "circle") return dx * dx + dy * dy <= rr * rr;
        if (k == "diamond") return std::fabs(dx) + std::fabs(dy) <= rr;
        if (k == "square") return std::fabs(dx) <= rr * 0.85 && std::fabs(dy) <= rr * 0.85;
        if (k == "ring") return dx * dx + dy * dy <= rr * rr && dx * dx + dy * dy >= (rr * 0.5) * (rr * 0.5);
        if (k == "cross") return std::fabs(dx) <= rr * 0.3 || std::fabs(dy) <= rr * 0.3 ? std::fabs(dx) <= rr && std::fabs(dy) <= rr : false;
        return std::fabs(dx) <= (y / size) * rr && y >= c - rr && y <= c + rr;  // triangle, point down the stored rows
    };
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool in = inside(x, y, 0), core = inside(x, y, -1.5);
            image.pixels.push_back(core ? 1 : in ? 2 : 0);
            image.mask.push_back(in ? 0 : 1);
        }
    }
    return image;
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

void MakeIcons(const std::string& folder) {
    struct Sample {
        const char* name;
        const char* kind;
        Rgb colour;
    };
    const Sample samples[] = {
        {"Apple.ico", "circle", {220, 30, 30}},   {"bell.ico", "triangle", {230, 190, 20}},
        {"cloud.ico", "ring", {40, 110, 220}},    {"Diamond.ico", "diamond", {30, 170, 60}},
        {"exit.ico", "cross", {200, 40, 160}},    {"folder.ico", "square", {230, 150, 40}},
        {"gear.ico", "ring", {100, 100, 100}},    {"home.ico", "triangle", {40, 160, 170}},
        {"info.ico", "circle", {30, 80, 200}},    {"key.ico", "diamond", {190, 160, 30}},
        {"lock.ico", "square", {120, 60, 160}},   {"mail.ico", "cross", {60, 140, 60}},
    };
    int n = 0;
    for (const Sample& s : samples) {
        IcoFile ico;
        ico.images.push_back(Shape(16, 4, s.colour, s.kind));
        ico.images.push_back(Shape(32, n % 2 ? 4 : 8, s.colour, s.kind));
        ico.images.push_back(Shape(48, 8, s.colour, s.kind));
        WriteFile(folder + "/" + s.name, BuildIco(ico));
        ++n;
    }
    IcoFile small;
    small.images.push_back(Shape(16, 4, {200, 0, 0}, "circle"));
    WriteFile(folder + "/notes-16.ico", BuildIco(small));
    IcoFile big;
    big.images.push_back(Shape(48, 8, {0, 0, 200}, "square"));
    WriteFile(folder + "/photo-48.ico", BuildIco(big));
}

bool Grab(const wxRect& area, const wxString& output) {
    if (output == "-") {
        // The application's own loop, so every window paints as in the program.
        wxTimer end;
        end.Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxTheApp->ExitMainLoop(); });
        end.StartOnce(20000);
        wxTheApp->MainLoop();
        return true;
    }
    wxScreenDC screen;
    wxBitmap picture(area.GetSize());
    {
        wxMemoryDC dc(picture);
        dc.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
    }
    return picture.SaveFile(output, wxBITMAP_TYPE_PNG);
}

void Click(const wxPoint& at) {
    wxUIActionSimulator input;
    input.MouseMove(at);
    Pump(200);
    input.MouseClick();
    Pump(800);
}

// A point in the lower half of one window that the other does not cover.
wxPoint Uncovered(const wxWindow& window, const wxWindow& other) {
    const wxRect rect = window.GetScreenRect(), cover = other.GetScreenRect();
    for (int y = rect.GetBottom() - 8; y > rect.y; y -= 8) {
        for (int x = rect.x + 8; x < rect.GetRight(); x += 8) {
            if (!cover.Contains(x, y)) {
                return {x, y};
            }
        }
    }
    return rect.GetPosition();
}

int Shoot(const std::string& scene, const std::string& work, const wxString& output) {
    if (!wxDirExists(work)) {
        wxMkdir(work);
    }
    CTiloraDlg dlg(work);
    dlg.Show();
    Pump(300);
    if (scene == "main" || scene == "preview" || scene.rfind("front-", 0) == 0) {
        const std::string icons = work + "/icons";
        if (!wxDirExists(icons)) {
            wxMkdir(icons);
        }
        MakeIcons(icons);
        static_cast<CFramedLabel*>(dlg.FindWindow(ControlId::Folder))->SetLabel(icons);
        static_cast<wxTextCtrl*>(dlg.FindWindow(ControlId::BitmapFile))->ChangeValue(work + "/toolbar.bmp");
        static_cast<CValueCheckBox*>(dlg.FindWindow(ControlId::ReportAdded))->SetCheck(1);
        static_cast<wxTextCtrl*>(dlg.FindWindow(ControlId::IconsPerRow))->ChangeValue("5");
        // Focused first: focusing a control presents its window, which
        // would bring the dialog back over the preview the run opens.
        dlg.FindWindow(ControlId::CreateBitmap)->SetFocus();
        wxCommandEvent press(wxEVT_BUTTON, ControlId::CreateBitmap);
        dlg.GetEventHandler()->ProcessEvent(press);
        Pump(500);
        CSheetPreview* preview = dlg.Preview();
        if (preview == nullptr) {
            return 1;
        }
        if (scene == "main") {
            preview->Destroy();  // it would stand over the dialog's right side
            Pump(300);
            return Grab(dlg.GetScreenRect(), output) ? 0 : 1;
        }
        if (scene.rfind("front-", 0) == 0) {
            Pump(500);  // the window manager places and stacks the preview
            if (scene != "front-preview") {
                Click(Uncovered(dlg, *preview));
            }
            if (scene == "front-again") {
                Click(Uncovered(*preview, dlg));
            }
            return Grab(wxRect(wxGetDisplaySize()), output) ? 0 : 1;
        }
        // The pointer over the second icon of the second row.
        CPreviewCanvas* canvas = preview->Canvas();
        const int cell = canvas->CellSize() * canvas->Zoom();
        wxMouseEvent move(wxEVT_MOTION);
        move.SetPosition(wxPoint(cell + cell / 2, cell + cell / 2));
        move.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(move);
        preview->Raise();
        Pump(500);
        return Grab(preview->GetScreenRect(), output) ? 0 : 1;
    }
    if (scene == "about") {
        CAboutDlg about(&dlg);
        about.Show();
        Pump(500);
        return Grab(about.GetScreenRect(), output) ? 0 : 1;
    }
    if (scene == "help") {
        if (!wxCopyFile(TILORA_HELP_BOOK, work + "/tilora.htb")) {
            return 1;
        }
        wxCommandEvent press(wxEVT_BUTTON, ControlId::Help);
        dlg.GetEventHandler()->ProcessEvent(press);
        Pump(800);
        for (wxWindow* window : wxTopLevelWindows) {
            if (auto* frame = dynamic_cast<wxHtmlHelpFrame*>(window)) {
                frame->Raise();
                Pump(300);
                return Grab(frame->GetScreenRect(), output) ? 0 : 1;
            }
        }
        return 1;
    }
    std::fprintf(stderr, "unknown scene %s\n", scene.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: tilora_shots main|about|help|preview WORKFOLDER OUTPUT.png\n");
        return 2;
    }
    const std::string scene = argv[1], work = argv[2];
    const wxString output = argv[3];
    int wxArgc = 1;
    wxApp::SetInstance(new ShotsApp);
    if (!app_platform::StartToolkit(wxArgc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "no display: run under xvfb-run\n");
        return 2;
    }
    wxInitAllImageHandlers();
    delete wxLog::SetActiveTarget(new wxLogStderr);
    const int result = Shoot(scene, work, output);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
