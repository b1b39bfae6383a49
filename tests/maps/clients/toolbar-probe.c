/* Loads a toolbar from the program's own resources as a Win32 program does
 * (the TOOLBAR resource read as MFC's CToolBar::LoadToolBar reads it, the
 * buttons made by CreateToolbarEx from the BITMAP of the same id) and prints
 * what the toolbar control holds: the button size, each button's command id
 * and image, and how many images the control cut from the strip.
 *
 *   toolbar-probe.exe RESOURCE_ID...
 */
#include <windows.h>
#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>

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
    return 0;
}
