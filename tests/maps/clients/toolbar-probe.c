/* Loads a toolbar from the program's own resources as a Win32 program does
 * (the TOOLBAR resource read as MFC's CToolBar::LoadToolBar reads it, the
 * buttons made by CreateToolbarEx from the BITMAP of the same id) and prints
 * what the toolbar control holds: the button size, each button's command id
 * and image, and how many images the control cut from the strip. Then it
 * builds the first toolbar as a program without MFC does, from the index
 * header's array of command ids (TB_ADDBUTTONS), its tooltips loaded from
 * the string table by command id, and prints each button's tooltip as the
 * tooltip control reads it back.
 *
 *   toolbar-probe.exe RESOURCE_ID...
 */
#include <windows.h>
#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>

#include "icons.h"

/* The TOOLBAR resource (RT_TOOLBAR, 241): version 1, the button size, the
 * item count, then one command id per item (0 for a separator). */
typedef struct {
    WORD version;
    WORD width;
    WORD height;
    WORD count;
} ToolbarHeader;

static int Probe(HINSTANCE instance, UINT id) {
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(241));
    if (found == NULL) {
        fprintf(stderr, "no TOOLBAR resource %u\n", id);
        return 1;
    }
    const ToolbarHeader* header = (const ToolbarHeader*)LockResource(LoadResource(instance, found));
    if (SizeofResource(instance, found) < sizeof *header || header->version != 1 ||
        SizeofResource(instance, found) < sizeof *header + header->count * sizeof(WORD)) {
        fprintf(stderr, "TOOLBAR resource %u is not of version 1 or is cut short\n", id);
        return 1;
    }
    const WORD* items = (const WORD*)(header + 1);
    HWND frame = CreateWindowExW(0, L"STATIC", L"probe", WS_OVERLAPPEDWINDOW, 0, 0, 640, 120, NULL, NULL, instance,
                                 NULL);
    TBBUTTON* buttons = (TBBUTTON*)calloc(header->count, sizeof(TBBUTTON));
    int images = 0;
    for (WORD i = 0; i < header->count; ++i) {
        buttons[i].idCommand = items[i];
        buttons[i].fsState = TBSTATE_ENABLED;
        buttons[i].fsStyle = items[i] == 0 ? BTNS_SEP : BTNS_BUTTON;
        buttons[i].iBitmap = items[i] == 0 ? 0 : images++;
    }
    HWND bar = CreateToolbarEx(frame, WS_CHILD | TBSTYLE_FLAT, 1, images, instance, id, buttons, header->count,
                               header->width, header->height, header->width, header->height, sizeof(TBBUTTON));
    free(buttons);
    if (bar == NULL) {
        fprintf(stderr, "CreateToolbarEx failed: %lu\n", (unsigned long)GetLastError());
        return 1;
    }
    printf("toolbar %u size %u %u\n", id, header->width, header->height);
    const int count = (int)SendMessageW(bar, TB_BUTTONCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        TBBUTTON button;
        SendMessageW(bar, TB_GETBUTTON, (WPARAM)i, (LPARAM)&button);
        printf("button %d %d\n", button.idCommand, button.iBitmap);
    }
    HIMAGELIST list = (HIMAGELIST)SendMessageW(bar, TB_GETIMAGELIST, 0, 0);
    int cx = 0;
    int cy = 0;
    ImageList_GetIconSize(list, &cx, &cy);
    printf("images %d of %dx%d\n", list != NULL ? ImageList_GetImageCount(list) : -1, cx, cy);
    DestroyWindow(frame);
    return 0;
}

/* The tooltip of a button: its command id names its string. */
static LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY && ((NMHDR*)lParam)->code == TTN_GETDISPINFOW) {
        NMTTDISPINFOW* info = (NMTTDISPINFOW*)lParam;
        info->hinst = GetModuleHandleW(NULL);
        info->lpszText = MAKEINTRESOURCEW(info->hdr.idFrom);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

static int Kit(HINSTANCE instance, UINT bitmapId) {
    WNDCLASSW frameClass = {0};
    frameClass.lpfnWndProc = FrameProc;
    frameClass.hInstance = instance;
    frameClass.lpszClassName = L"ToolbarProbeFrame";
    RegisterClassW(&frameClass);
    HWND frame = CreateWindowExW(0, L"ToolbarProbeFrame", L"probe", WS_OVERLAPPEDWINDOW, 0, 0, 640, 120, NULL, NULL,
                                 instance, NULL);
    HWND bar = CreateWindowExW(0, TOOLBARCLASSNAMEW, NULL, WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS, 0,
                               0, 0, 0, frame, (HMENU)1, instance, NULL);
    if (bar == NULL) {
        fprintf(stderr, "no toolbar control: %lu\n", (unsigned long)GetLastError());
        return 1;
    }
    const ToolbarHeader* header =
        (const ToolbarHeader*)LockResource(LoadResource(instance, FindResourceW(instance, MAKEINTRESOURCEW(bitmapId),
                                                                                MAKEINTRESOURCEW(241))));
    SendMessageW(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(bar, TB_SETBITMAPSIZE, 0, MAKELPARAM(header->width, header->height));
    TBADDBITMAP strip = {instance, bitmapId};
    SendMessageW(bar, TB_ADDBITMAP, TILORA_ICON_TOOLBAR_BUTTON_COUNT, (LPARAM)&strip);
    TBBUTTON buttons[TILORA_ICON_TOOLBAR_BUTTON_COUNT] = {{0}};
    for (int i = 0; i < TILORA_ICON_TOOLBAR_BUTTON_COUNT; ++i) {
        buttons[i].iBitmap = i;
        buttons[i].idCommand = TILORA_ICON_TOOLBAR_BUTTONS[i];
        buttons[i].fsState = TBSTATE_ENABLED;
        buttons[i].fsStyle = BTNS_BUTTON;
    }
    SendMessageW(bar, TB_ADDBUTTONS, TILORA_ICON_TOOLBAR_BUTTON_COUNT, (LPARAM)buttons);
    HWND tips = (HWND)SendMessageW(bar, TB_GETTOOLTIPS, 0, 0);
    const int count = (int)SendMessageW(bar, TB_BUTTONCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        TBBUTTON button;
        SendMessageW(bar, TB_GETBUTTON, (WPARAM)i, (LPARAM)&button);
        WCHAR text[1024] = L"";
        TTTOOLINFOW tool = {0};
        tool.cbSize = sizeof tool;
        tool.hwnd = bar;
        tool.uId = (UINT_PTR)button.idCommand;
        tool.lpszText = text;
        SendMessageW(tips, TTM_GETTEXTW, sizeof text / sizeof text[0], (LPARAM)&tool);
        char utf8[4096] = "";
        WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, NULL, NULL);
        printf("tip %d %d %s\n", button.idCommand, button.iBitmap, utf8);
    }
    /* The first button's tooltip shown as the mouse rests on it. */
    RECT place;
    SendMessageW(bar, TB_GETITEMRECT, 0, (LPARAM)&place);
    ShowWindow(frame, SW_SHOW);
    POINT at = {(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    ClientToScreen(bar, &at);
    SetCursorPos(at.x, at.y);
    SendMessageW(tips, TTM_SETDELAYTIME, TTDT_INITIAL, 1);
    MSG relayed = {bar, WM_MOUSEMOVE, 0, MAKELPARAM((place.left + place.right) / 2, (place.top + place.bottom) / 2)};
    SendMessageW(tips, TTM_RELAYEVENT, 0, (LPARAM)&relayed);
    const DWORD start = GetTickCount();
    while (!IsWindowVisible(tips) && GetTickCount() - start < 3000) {
        MSG message;
        while (PeekMessageW(&message, NULL, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
        Sleep(10);
    }
    TTTOOLINFOW current = {0};
    current.cbSize = sizeof current;
    WCHAR shown[1024] = L"";
    if (IsWindowVisible(tips) && SendMessageW(tips, TTM_GETCURRENTTOOLW, 0, (LPARAM)&current)) {
        GetWindowTextW(tips, shown, sizeof shown / sizeof shown[0]);
        char utf8[4096] = "";
        WideCharToMultiByte(CP_UTF8, 0, shown, -1, utf8, sizeof utf8, NULL, NULL);
        printf("shown %lu %s\n", (unsigned long)current.uId, utf8);
    } else {
        printf("no tooltip shown\n");
    }
    DestroyWindow(frame);
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: toolbar-probe RESOURCE_ID...\n");
        return 2;
    }
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    for (int i = 1; i < argc; ++i) {
        if (Probe(GetModuleHandleW(NULL), (UINT)strtoul(argv[i], NULL, 0)) != 0) {
            return 1;
        }
    }
    return Kit(GetModuleHandleW(NULL), (UINT)strtoul(argv[1], NULL, 0));
}
