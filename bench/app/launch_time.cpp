// Time from launching the real quelmar to its window being mapped, and to
// that window showing its finished first picture, as an X client watching
// the display sees them. Each run starts the program afresh with an empty
// settings folder; the clock starts just before the process is created.
//
// "Painted" is the first moment from which the window's pixels, read back
// from the X server every millisecond or so, equal what it shows once it has
// settled (1.5 s after mapping). The processor time the program had used by
// then is given too: on a busy machine the wall time mostly measures the
// others. The resident memory of the idle program is read at the end.
//
// Usage: launch_time [runs=10] [path/to/quelmar]   on the display in DISPLAY
// (a private Xvfb; the program switches that display's mode at start-up).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

int ignoreErrors(Display*, XErrorEvent*) { return 0; }

long windowPid(Display* d, Window w) {
  static const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", False);
  Atom type;
  int format;
  unsigned long items, left;
  unsigned char* data = nullptr;
  long pid = -1;
  if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &left, &data) == Success &&
      data && items == 1)
    pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
  if (data) XFree(data);
  return pid;
}

// A checksum of the window's pixels; 0 when they cannot be read yet.
std::uint64_t pixels(Display* d, Window w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) return 0;
  const int width = std::min(a.width, WidthOfScreen(a.screen) - a.x);
  const int height = std::min(a.height, HeightOfScreen(a.screen) - a.y);
  if (width <= 0 || height <= 0) return 0;
  XImage* image = XGetImage(d, w, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (!image) return 0;
  std::uint64_t h = 1469598103934665603ULL;
  const std::size_t bytes = static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(image->height);
  for (std::size_t i = 0; i < bytes; ++i) h = (h ^ static_cast<unsigned char>(image->data[i])) * 1099511628211ULL;
  XDestroyImage(image);
  return h == 0 ? 1 : h;
}

// Processor time the process has had so far, all its threads, in ms.
double cpuMs(pid_t pid) {
  double ns = 0;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream stat(task.path() / "schedstat");
    double onCpu = 0;
    if (stat >> onCpu) ns += onCpu;
  }
  return ns / 1e6;
}

long residentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

struct Run {
  double mappedMs = -1;
  double paintedMs = -1;
  double cpuToPaintedMs = -1;
  long idleKb = -1;
};

Run launch(Display* d, const std::string& program) {
  Run run;
  const std::filesystem::path home = std::filesystem::temp_directory_path() / ("quelmar-launch-" + std::to_string(getpid()));
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home / ".config");

  const Clock::time_point t0 = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }

  Window window = 0;
  const int fd = ConnectionNumber(d);
  while (!window && msSince(t0) < 10000) {
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
      if (e.type == MapNotify && !e.xmap.override_redirect && windowPid(d, e.xmap.window) == pid) {
        window = e.xmap.window;
        run.mappedMs = msSince(t0);
      }
    }
    if (window) break;
    fd_set in;
    FD_ZERO(&in);
    FD_SET(fd, &in);
    timeval wait{0, 1000};
    select(fd + 1, &in, nullptr, nullptr, &wait);
  }
  if (window) {
    struct Seen {
      double ms;
      std::uint64_t picture;
      double cpuMs;
    };
    std::vector<Seen> seen;
    const double settleAt = run.mappedMs + 1500;
    while (msSince(t0) < settleAt) {
      const std::uint64_t picture = pixels(d, window);
      seen.push_back({msSince(t0), picture, cpuMs(pid)});
      usleep(500);
    }
    const std::uint64_t final = seen.back().picture;
    // LAUNCH_TIME_CHANGES=1 lists each change of the window's pixels.
    if (std::getenv("LAUNCH_TIME_CHANGES")) {
      std::uint64_t last = 0;
      for (const Seen& s : seen)
        if (s.picture != last)
          std::printf("    %7.1f ms: picture %016llx\n", s.ms, static_cast<unsigned long long>(last = s.picture));
    }
    // The first moment from which the window shows its settled picture.
    for (std::size_t i = seen.size(); i-- > 0 && seen[i].picture == final && final != 0;) {
      run.paintedMs = seen[i].ms;
      run.cpuToPaintedMs = seen[i].cpuMs;
    }
    run.idleKb = residentKb(pid);
  }
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  std::filesystem::remove_all(home);
  return run;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  std::string program = argc > 2 ? argv[2] : "";
  if (program.empty()) {
    // Beside the build's bench/app folder.
    program = (std::filesystem::canonical("/proc/self/exe").parent_path() / "../../quelmar").lexically_normal();
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "launch_time: no X display\n");
    return 2;
  }
  XSetErrorHandler(ignoreErrors);
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  XSync(d, False);

  std::vector<double> mapped, painted, cpu, idle;
  std::printf("launching %s %d times on %s\n", program.c_str(), runs, DisplayString(d));
  for (int i = 0; i < runs; ++i) {
    const Run r = launch(d, program);
    std::printf("  run %2d: mapped %7.1f ms, painted %7.1f ms (processor time by then %6.1f ms), idle resident %ld kB\n",
                i + 1, r.mappedMs, r.paintedMs, r.cpuToPaintedMs, r.idleKb);
    if (r.paintedMs < 0) {
      std::printf("launch_time: the window was not painted\n");
      return 1;
    }
    mapped.push_back(r.mappedMs);
    painted.push_back(r.paintedMs);
    cpu.push_back(r.cpuToPaintedMs);
    idle.push_back(static_cast<double>(r.idleKb));
  }
  std::printf("median: mapped %.1f ms, painted %.1f ms (best %.1f, worst %.1f), processor time to painted %.1f ms, "
              "idle resident %.0f kB\n",
              median(mapped), median(painted), *std::min_element(painted.begin(), painted.end()),
              *std::max_element(painted.begin(), painted.end()), median(cpu), median(idle));
  XCloseDisplay(d);
  return 0;
}
