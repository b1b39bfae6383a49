// The main dialog's rows of choices beyond the lists: the image modes, the
// sheet format and its background, the sources and the SVG colour, each
// placed, filled from the settings and handed to the run.
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/listbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "ColourButton.h"
#include "GuiTestSupport.h"
#include "TextConv.h"
#include "TiloraDlg.h"
#include "ValueCheckBox.h"
#include "ControlIds.h"
#include "sheet/source/FileSource.h"

using namespace ControlId;

namespace {

// The boxes of the sources the tests click, by their names.
const int PngFiles = SourceBox(FileSource::Named("png")->Index());
const int SvgFiles = SourceBox(FileSource::Named("svg")->Index());

}  // namespace

TEST_F(MainDialogTest, ImageModeBoxesSitBelowTheListsAndFollowTheSettings) {
    base.Write("Setting/tilora.txt", SettingsWith("[KEY_ANYDEPTH]1\r\n"));
    OpenDialog();
    auto* anyDepth = Control<CValueCheckBox>(dlg, AnyDepth);
    auto* scaleDown = Control<CValueCheckBox>(dlg, ScaleDown);
    EXPECT_EQ(anyDepth->GetLabel(), "Any colour depth");
    EXPECT_EQ(scaleDown->GetLabel(), "Scale down larger images");
    EXPECT_TRUE(anyDepth->GetValue());
    EXPECT_FALSE(scaleDown->GetValue()) << "an absent key reads as off";
    EXPECT_EQ(dlg->GetCheck(RunField::AnyDepth), 1);
    EXPECT_EQ(dlg->GetCheck(RunField::ScaleDown), 0);
    // Below everything of the old layout, side by side, within the dialog.
    const wxRect failed = Control<wxListBox>(dlg, FailedList)->GetRect();
    const wxRect a = anyDepth->GetRect();
    const wxRect b = scaleDown->GetRect();
    EXPECT_GE(a.y, failed.GetBottom());
    EXPECT_FALSE(a.Intersects(b));
    EXPECT_LE(b.GetRight(), dlg->GetClientSize().x);
    EXPECT_LE(a.GetBottom(), dlg->GetClientSize().y);
    // Tab order: after every control of the old layout (Help is its last).
    const wxWindowList& children = dlg->GetChildren();
    const auto at = [&](wxWindow* w) { return children.IndexOf(w); };
    EXPECT_GT(at(anyDepth), at(dlg->FindWindow(Help)));
    EXPECT_EQ(at(scaleDown), at(anyDepth) + 1);
}

TEST_F(MainDialogTest, SheetFormatSitsRightOfTheModeBoxesAndFollowsTheSettings) {
    base.Write("Setting/tilora.txt", SettingsWith("[KEY_SHEETFORMAT]bmp24\r\n[KEY_BACKGROUND]102030\r\n"));
    OpenDialog();
    auto* format = Control<wxChoice>(dlg, FormatChoice);
    auto* background = Control<CColourButton>(dlg, BackgroundPicker);
    EXPECT_EQ(format->GetSelection(), 1);
    EXPECT_TRUE(background->IsEnabled());
    EXPECT_EQ(background->GetColour(), wxColour(0x10, 0x20, 0x30));
    EXPECT_EQ(dlg->GetText(RunField::SheetFormat), "bmp24");
    EXPECT_EQ(dlg->GetText(RunField::Background), "102030");
    // In the modes' row, to their right, within the dialog; nothing overlaps.
    const wxRect modes = Control<CValueCheckBox>(dlg, ScaleDown)->GetRect();
    const wxRect choice = format->GetRect();
    const wxRect picker = background->GetRect();
    EXPECT_GT(choice.x, modes.GetRight());
    EXPECT_GT(picker.x, choice.GetRight());
    EXPECT_TRUE(choice.Intersects(wxRect(0, modes.y, dlg->GetClientSize().x, modes.height)));
    EXPECT_LE(picker.GetRight(), dlg->GetClientSize().x);
    EXPECT_LE(choice.GetBottom(), dlg->GetClientSize().y);
    // Where the layout table puts them (a grown choice pushes the button right).
    EXPECT_EQ(choice.GetPosition(), dlg->ConvertDialogToPixels(wxPoint(242, 278)));
    EXPECT_EQ(picker.y, choice.y);
    EXPECT_GE(picker.x, dlg->ConvertDialogToPixels(wxPoint(360, 0)).x);
    // The longest entry fits: the choice is as wide as it wants to be with
    // that entry shown.
    for (unsigned i = 0; i < format->GetCount(); ++i) {
        format->SetSelection(static_cast<int>(i));
        EXPECT_GE(choice.width, format->GetBestSize().x) << format->GetString(i);
    }
    format->SetSelection(1);

    // The button says what it is and shows the colour in a framed swatch.
    EXPECT_EQ(background->GetLabel(), "Background");
    const wxImage swatch = background->Swatch().ConvertToImage();
    const wxPoint middle(swatch.GetWidth() / 2, swatch.GetHeight() / 2);
    EXPECT_EQ(wxColour(swatch.GetRed(middle.x, middle.y), swatch.GetGreen(middle.x, middle.y),
                       swatch.GetBlue(middle.x, middle.y)),
              wxColour(0x10, 0x20, 0x30));
    EXPECT_EQ(wxColour(swatch.GetRed(0, 0), swatch.GetGreen(0, 0), swatch.GetBlue(0, 0)), wxColour(64, 64, 64));
    EXPECT_TRUE(background->GetBitmap().IsOk());

    // A click opens the desktop's colour chooser on the colour; cancelled,
    // it leaves the colour as it was.
    class CancelChooser : public wxExpectModalBase<wxColourDialog, CancelChooser> {
    protected:
        int OnInvoked(wxColourDialog* chooser) const override {
            EXPECT_EQ(chooser->GetColourData().GetColour(), wxColour(0x10, 0x20, 0x30));
            return wxID_CANCEL;
        }
    };
    wxTEST_DIALOG(Press(dlg, BackgroundPicker), CancelChooser());
    EXPECT_EQ(dlg->GetText(RunField::Background), "102030");

    // The colour is the 24-bit sheet's only: button, caption and swatch grey out.
    const struct {
        int entry;
        const char* name;
        bool colour;
    } entries[] = {{0, "bmp4", false}, {2, "bmp32", false}, {3, "png", false}, {1, "bmp24", true}};
    for (const auto& e : entries) {
        format->SetSelection(e.entry);
        wxCommandEvent chosen(wxEVT_CHOICE, FormatChoice);
        chosen.SetEventObject(format);
        format->GetEventHandler()->ProcessEvent(chosen);
        EXPECT_EQ(dlg->GetText(RunField::SheetFormat), e.name);
        EXPECT_EQ(background->IsEnabled(), e.colour) << e.name;
    }
}

// The kept sources and SVG colour show in their boxes and button at start.
TEST_F(MainDialogTest, SourceBoxesFollowTheSettings) {
    base.Write("Setting/tilora.txt", SettingsWith("[KEY_SOURCES]ico,svg\r\n[KEY_SVGCOLOUR]336699\r\n"));
    OpenDialog();
    EXPECT_EQ(Control<CValueCheckBox>(dlg, PngFiles)->GetCheck(), 0);
    EXPECT_EQ(Control<CValueCheckBox>(dlg, SvgFiles)->GetCheck(), 1);
    auto* colour = Control<CColourButton>(dlg, SvgColourPicker);
    EXPECT_TRUE(colour->IsEnabled());
    EXPECT_EQ(colour->GetColour(), wxColour(0x33, 0x66, 0x99));
    EXPECT_EQ(dlg->GetText(RunField::Sources), "ico,svg");
    EXPECT_EQ(dlg->GetText(RunField::SvgColour), "336699");
}

// Every source beyond icon files has its box, captioned with its row's
// label, left to right in the table's order; checked alone, it adds just
// that source to icon files.
TEST_F(MainDialogTest, EachSourceHasItsBoxInTableOrder) {
    OpenDialog();
    int left = 0;
    for (size_t i = 1; i < FileSource::Count(); ++i) {
        const FileSource source = FileSource::At(i);
        SCOPED_TRACE(source.Name());
        auto* box = Control<CValueCheckBox>(dlg, SourceBox(i));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(FromWx(box->GetLabel()), source.Row().label);
        EXPECT_GE(box->GetRect().x, left);
        left = box->GetRect().GetRight();
        box->SetCheck(1);
        EXPECT_EQ(dlg->GetText(RunField::Sources), std::string("ico,") + source.Name());
        box->SetCheck(0);
    }
}

// The sources' row: below the modes, within the dialog; the boxes give the
// run its sources, and the SVG colour is enabled with SVG files alone.
TEST_F(MainDialogTest, SourceBoxesSitBelowTheModesAndGiveTheRunItsSources) {
    OpenDialog();
    auto* png = Control<CValueCheckBox>(dlg, PngFiles);
    auto* svg = Control<CValueCheckBox>(dlg, SvgFiles);
    auto* colour = Control<CColourButton>(dlg, SvgColourPicker);
    const wxRect modes = Control<CValueCheckBox>(dlg, AnyDepth)->GetRect();
    EXPECT_GE(png->GetRect().y, modes.GetBottom());
    EXPECT_FALSE(png->GetRect().Intersects(svg->GetRect()));
    EXPECT_FALSE(svg->GetRect().Intersects(colour->GetRect()));
    EXPECT_LE(colour->GetRect().GetBottom(), dlg->GetClientSize().y);
    EXPECT_EQ(dlg->GetText(RunField::Sources), "ico");
    EXPECT_FALSE(colour->IsEnabled());
    EXPECT_EQ(dlg->GetText(RunField::SvgColour), "000000");
    png->SetCheck(1);
    EXPECT_EQ(dlg->GetText(RunField::Sources), "ico,png");
    svg->SetValue(true);
    wxCommandEvent click(wxEVT_CHECKBOX, SvgFiles);
    click.SetInt(1);
    click.SetEventObject(svg);
    svg->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(dlg->GetText(RunField::Sources), "ico,png,svg");
    EXPECT_TRUE(colour->IsEnabled());
    colour->SetColour(wxColour(0x33, 0x66, 0x99));
    EXPECT_EQ(dlg->GetText(RunField::SvgColour), "336699");
}

