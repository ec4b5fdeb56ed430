// Starts a child that outlives it, as Wine's own desktop process outlives the first program that
// shows a window: run without arguments, it starts a copy of itself that waits, and exits; the
// copy ("--linger") waits until a run with "--release" lets it go, or two minutes at most.
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

const wchar_t* const releaseEvent = L"KeyWrightLingeringChildRelease";

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc > 1 && std::wcscmp(argv[1], L"--linger") == 0) {
        HANDLE release = ::CreateEventW(nullptr, TRUE, FALSE, releaseEvent);
        return ::WaitForSingleObject(release, 120'000) == WAIT_OBJECT_0 ? 0 : 1;
    }
    if (argc > 1 && std::wcscmp(argv[1], L"--release") == 0) {
        HANDLE release = ::CreateEventW(nullptr, TRUE, FALSE, releaseEvent);
        return ::SetEvent(release) ? 0 : 1;
    }
    wchar_t self[MAX_PATH];
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    wchar_t command[MAX_PATH + 16];
    std::swprintf(command, MAX_PATH + 16, L"\"%ls\" --linger", self);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    // The child inherits the program's output, as a process that Windows starts for it does.
    if (!::CreateProcessW(nullptr, command, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                          &child))
        return 1;
    std::puts("started a child that outlives this program");
    return 0;
}
