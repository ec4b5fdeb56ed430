// foreground.exe TITLE [SECONDS]: waits until the window Windows has made active, the one that
// takes the keys, is captioned TITLE; exits 0 then, or 1 after SECONDS (120 unless given),
// naming the active window. Wine tells X nothing of which window it activates: this asks
// Windows itself.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

std::wstring activeCaption() {
    const HWND active = GetForegroundWindow();
    if (!active)
        return {};
    wchar_t caption[256] = {};
    GetWindowTextW(active, caption, 256);
    return caption;
}

} // namespace

int main() {
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!args || count < 2) {
        std::fputs("usage: foreground.exe TITLE [SECONDS]\n", stderr);
        return 2;
    }
    const std::wstring wanted = args[1];
    const ULONGLONG patience = (count > 2 ? std::wcstoul(args[2], nullptr, 10) : 120) * 1000ULL;
    const ULONGLONG start = GetTickCount64();
    while (activeCaption() != wanted) {
        if (GetTickCount64() - start > patience) {
            std::fwprintf(stderr, L"the active window is \"%ls\"\n", activeCaption().c_str());
            return 1;
        }
        Sleep(20);
    }
    return 0;
}
