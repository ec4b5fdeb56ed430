/* Prints the text of the licence page of the setup program whose window title starts with
 * argv[1]: waits for its window, moves on from the welcome page with Next until a page shows a
 * rich text box (the licence), and prints the box's text as UTF-8. Exits 1 when no such page
 * shows within half a minute. Built and run by check-installer-windows.sh, under Wine. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>
#include <windows.h>

static const wchar_t* title;
static HWND setup, richText;

static BOOL CALLBACK findSetup(HWND window, LPARAM unused) {
    wchar_t text[256];
    (void)unused;
    if (IsWindowVisible(window) && GetWindowTextW(window, text, 256) &&
        wcsncmp(text, title, wcslen(title)) == 0) {
        setup = window;
        return FALSE;
    }
    return TRUE;
}

static BOOL CALLBACK findRichText(HWND control, LPARAM unused) {
    wchar_t name[64];
    (void)unused;
    if (IsWindowVisible(control) && GetClassNameW(control, name, 64) &&
        wcsncmp(name, L"RichEdit", 8) == 0) {
        richText = control;
        return FALSE;
    }
    return TRUE;
}

int wmain(int argc, wchar_t** argv) {
    if (argc != 2)
        return 2;
    title = argv[1];
    // As long as a busy machine may take to show the page: two minutes.
    for (int tries = 0; tries < 1200; ++tries, Sleep(100)) {
        setup = richText = NULL;
        EnumWindows(findSetup, 0);
        if (!setup)
            continue;
        EnumChildWindows(setup, findRichText, 0);
        if (!richText) {
            /* The Next button of an NSIS page has the control id 1. */
            if (tries % 10 == 9)
                PostMessageW(setup, WM_COMMAND, MAKEWPARAM(1, BN_CLICKED),
                             (LPARAM)GetDlgItem(setup, 1));
            continue;
        }
        const int length = (int)SendMessageW(richText, WM_GETTEXTLENGTH, 0, 0);
        wchar_t* text = calloc((size_t)length + 1, sizeof *text);
        SendMessageW(richText, WM_GETTEXT, (WPARAM)length + 1, (LPARAM)text);
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, NULL, 0, NULL, NULL);
        char* utf8 = calloc((size_t)bytes, 1);
        WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, bytes, NULL, NULL);
        fwrite(utf8, 1, strlen(utf8), stdout);
        return 0;
    }
    fprintf(stderr, "no licence page showed\n");
    return 1;
}
