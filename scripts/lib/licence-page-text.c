/* Prints the texts of the licence pages of the setup program whose window title starts with
 * argv[1]: waits for its window, moves on from the welcome page with Next until a page shows a
 * rich text box (the licence), and prints the box's text as UTF-8; with a count in argv[2],
 * moves on to that many such pages, one after the other, each text ended by a zero byte. Exits 1
 * when no such page shows within two minutes. Built and run by check-installer-windows.sh, under
 * Wine. */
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

/* The text of the rich text box as UTF-8, or NULL. */
static char* textOf(HWND control) {
    const int length = (int)SendMessageW(control, WM_GETTEXTLENGTH, 0, 0);
    wchar_t* text = calloc((size_t)length + 1, sizeof *text);
    SendMessageW(control, WM_GETTEXT, (WPARAM)length + 1, (LPARAM)text);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, NULL, 0, NULL, NULL);
    char* utf8 = calloc((size_t)bytes, 1);
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, bytes, NULL, NULL);
    free(text);
    return utf8;
}

int wmain(int argc, wchar_t** argv) {
    if (argc != 2 && argc != 3)
        return 2;
    title = argv[1];
    const int pages = argc == 3 ? _wtoi(argv[2]) : 1;
    char* shown = NULL; /* the last page's text */
    int printed = 0;
    // As long as a busy machine may take to show the pages: two minutes.
    for (int tries = 0; tries < 1200; ++tries, Sleep(100)) {
        setup = richText = NULL;
        EnumWindows(findSetup, 0);
        if (!setup)
            continue;
        EnumChildWindows(setup, findRichText, 0);
        char* text = richText ? textOf(richText) : NULL;
        if (!text || (shown && strcmp(text, shown) == 0)) {
            /* The Next (or I Agree) button of an NSIS page has the control id 1. */
            if (tries % 10 == 9)
                PostMessageW(setup, WM_COMMAND, MAKEWPARAM(1, BN_CLICKED),
                             (LPARAM)GetDlgItem(setup, 1));
            free(text);
            continue;
        }
        fwrite(text, 1, strlen(text), stdout);
        free(shown);
        shown = text;
        if (pages == 1)
            return 0;
        fputc(0, stdout);
        if (++printed == pages)
            return 0;
        tries = 0;
    }
    fprintf(stderr, "no licence page showed\n");
    return 1;
}
