// How long a program takes from its start until its main window is mapped on the X server,
// and how much memory it holds then: the tutor beside a bare Qt window of the same size (the
// floor the toolkit costs) and beside bare Qt building the same controls, in turns, so that
// all meet the same machine. Needs DISPLAY; scripts/bench-startup.sh gives it an X server.
//
// Usage: startup_bench TUTOR BARE_WINDOW BARE_CONTROLS [RUNS]
// Windows programs (.exe) run under Wine, in the Wine prefix of the environment; Wine's loader
// becomes the program in the same process, so its memory is the program's.
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Sample {
    double milliseconds;
    long residentKiB;
};

long residentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

// Drops what the X server reported of programs measured before: a program may map more than
// one window (Wine maps several for one of its windows).
void forgetEarlierEvents(xcb_connection_t* x) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(x))
        std::free(event);
}

// Whether a window the X server has mapped is a program's main window: one that a window
// manager would frame, larger than a pixel. Wine maps a 1 x 1 override-redirect helper window
// 130-190 ms before the main one; Qt keeps its hidden client-leader window unmapped.
bool isMainWindow(xcb_connection_t* x, const xcb_map_notify_event_t& mapped) {
    if (mapped.override_redirect)
        return false;
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(x, xcb_get_geometry(x, mapped.window), nullptr);
    const bool large = geometry && geometry->width > 1 && geometry->height > 1;
    std::free(geometry);
    return large;
}

// Starts `program` and waits for it to map its main window.
Sample measure(xcb_connection_t* x, const char* program) {
    forgetEarlierEvents(x);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        if (std::string_view(program).ends_with(".exe"))
            ::execlp("wine", "wine", program, static_cast<char*>(nullptr));
        else
            ::execl(program, program, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    Sample sample{-1, -1};
    while (xcb_generic_event_t* event = xcb_wait_for_event(x)) {
        const auto now = std::chrono::steady_clock::now();
        const bool shown = (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                           isMainWindow(x, *reinterpret_cast<xcb_map_notify_event_t*>(event));
        std::free(event);
        if (shown) {
            sample.milliseconds = std::chrono::duration<double, std::milli>(now - start).count();
            break;
        }
    }
    ::usleep(200'000); // let the first paint settle before reading the memory
    sample.residentKiB = residentKiB(child);
    ::kill(child, SIGTERM);
    ::waitpid(child, nullptr, 0);
    return sample;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s TUTOR BARE_WINDOW BARE_CONTROLS [RUNS]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 4 ? std::atoi(argv[4]) : 7;
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    constexpr int programs = 3;
    std::vector<double> ms[programs], kib[programs];
    for (int run = 0; run < runs; ++run) {
        for (int program = 0; program < programs; ++program) {
            const Sample sample = measure(x, argv[1 + program]);
            ms[program].push_back(sample.milliseconds);
            kib[program].push_back(double(sample.residentKiB));
        }
    }
    xcb_disconnect(x);

    double time[programs], memory[programs];
    for (int program = 0; program < programs; ++program) {
        time[program] = median(ms[program]);
        memory[program] = median(kib[program]) / 1024;
    }
    std::printf("medians of %d runs       tutor   bare window   bare controls\n", runs);
    std::printf("start to window shown %7.1f ms  %7.1f ms    %7.1f ms\n", time[0], time[1],
                time[2]);
    std::printf("resident memory       %7.1f MB  %7.1f MB    %7.1f MB\n", memory[0], memory[1],
                memory[2]);
    std::printf("ratio start-up time to the bare window = %.2f\n", time[0] / time[1]);
    std::printf("ratio resident memory to the bare window = %.2f\n", memory[0] / memory[1]);
    std::printf("ratio start-up time to bare controls = %.2f\n", time[0] / time[2]);
    std::printf("ratio resident memory to bare controls = %.2f\n", memory[0] / memory[2]);
    return 0;
}
