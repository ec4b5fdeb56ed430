/* Prints what Windows shows of each program named in the arguments: the sizes its icon holds
 * ("icon: 16 24 ...") and the strings of its version resource ("ProductName: ..."), as UTF-8,
 * or "no icon", "no version". Built and run by check-installer-windows.sh, under Wine. */
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

static void print(const wchar_t* text) {
    char utf8[1024];
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, NULL, NULL);
    fputs(utf8, stdout);
}

static BOOL CALLBACK firstName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR found) {
    (void)module;
    (void)type;
    *(LPWSTR*)found = name;
    return FALSE;
}

/* An icon group lists its pictures as 14-byte entries after a 6-byte header: width, height
 * (0 for 256), colours, reserved, planes, bits, size, id. */
static void printIcon(const wchar_t* path) {
    HMODULE program = LoadLibraryExW(path, NULL, LOAD_LIBRARY_AS_DATAFILE);
    LPWSTR name = NULL;
    if (program)
        EnumResourceNamesW(program, (LPCWSTR)RT_GROUP_ICON, firstName, (LONG_PTR)&name);
    HRSRC resource = name ? FindResourceW(program, name, (LPCWSTR)RT_GROUP_ICON) : NULL;
    const BYTE* group = resource ? LockResource(LoadResource(program, resource)) : NULL;
    if (!group) {
        puts("no icon");
    } else {
        const int count = group[4] | group[5] << 8;
        fputs("icon:", stdout);
        for (int i = 0; i < count; ++i)
            printf(" %d", group[6 + 14 * i] ? group[6 + 14 * i] : 256);
        puts("");
    }
    if (program)
        FreeLibrary(program);
}

static void printVersion(const wchar_t* path) {
    static const wchar_t* names[] = {L"CompanyName", L"FileDescription", L"FileVersion",
                                     L"LegalCopyright", L"ProductName", L"ProductVersion"};
    DWORD unused = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &unused);
    void* data = size ? malloc(size) : NULL;
    WORD* translation = NULL;
    UINT length = 0;
    if (!data || !GetFileVersionInfoW(path, 0, size, data) ||
        !VerQueryValueW(data, L"\\VarFileInfo\\Translation", (void**)&translation, &length) ||
        length < 4) {
        puts("no version");
        free(data);
        return;
    }
    for (size_t i = 0; i < sizeof names / sizeof *names; ++i) {
        wchar_t query[128];
        wchar_t* value = NULL;
        swprintf(query, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translation[0], translation[1],
                 names[i]);
        if (VerQueryValueW(data, query, (void**)&value, &length) && length) {
            print(names[i]);
            fputs(": ", stdout);
            print(value);
            puts("");
        }
    }
    free(data);
}

int wmain(int argc, wchar_t** argv) {
    for (int i = 1; i < argc; ++i) {
        fputs("== ", stdout);
        print(argv[i]);
        puts("");
        printIcon(argv[i]);
        printVersion(argv[i]);
    }
    return 0;
}
