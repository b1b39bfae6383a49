#pragma once

// The dialog with a folder of icons and a sheet path filled in, as the
// preview's suites start from, and the preview's picture as it draws it.
#include <wx/dcmemory.h>

#include "ControlIds.h"
#include "GuiTestSupport.h"
#include "PreviewCanvas.h"
#include "SheetPreview.h"
#include "TextConv.h"
#include "TiloraDlg.h"
#include "support/IcoBuilder.h"

constexpr Rgb kRed {255, 0, 0}, kBlue {0, 0, 255}, kGreen {0, 255, 0}, kWhite {255, 255, 255};

class SheetPreviewTest : public MainDialogTest {
protected:
    void SetUp() override {
        icons = base.MakeDir("icons");
        OpenDialog();
        SetText(ControlId::Folder, ToWx(icons));
        SetText(ControlId::BitmapFile, ToWx(base / "sheet.bmp"));
        SetText(ControlId::IconSize, "32");
        SetText(ControlId::IconGap, "8");
        SetText(ControlId::IconsPerRow, "2");
    }

    void Run() {
        Press(dlg, ControlId::CreateBitmap);
        Pump(50);
    }

    // The preview's picture as it draws it now, at its zoom.
    wxImage Rendered() {
        CPreviewCanvas* canvas = dlg->Preview()->Canvas();
        const wxSize size = canvas->Picture().GetSize() * canvas->Zoom();
        wxBitmap bitmap(size);
        {
            wxMemoryDC dc(bitmap);
            canvas->Render(dc, wxRect(size));
        }
        return bitmap.ConvertToImage();
    }

    static Rgb At(const wxImage& image, int x, int y) {
        return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
    }

    void Key(wxWindow* window, int key, bool control = false) {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = key;
        event.SetControlDown(control);
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
    }

    std::string icons;
};
