// Starts a program and measures, from the moment it is started, the time
// until its first window is mapped and shows painted pixels, and the peak
// resident memory of the program (taken from the kernel when it ends).
//
//   first_paint_probe <program> [arguments...]
//
// Prints one line: "<milliseconds to first paint> <peak RSS in KiB> <anonymous
// (not file-backed) resident memory in KiB when it painted> <milliseconds the
// program's threads spent on a CPU until it painted>". The CPU time hardly
// depends on what else the machine is doing, unlike the time to paint. The
// display's root must be black (Xvfb -br): a window counts as painted once a
// pixel inside it is no longer black. The program is ended with SIGTERM once
// it has painted.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

struct DisplayCloser {
  void operator()(Display* d) const { XCloseDisplay(d); }
};
struct ImageDestroyer {
  void operator()(XImage* i) const { XDestroyImage(i); }
};

// True when any pixel of the window is not black.
bool painted(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
    return false;
  std::unique_ptr<XImage, ImageDestroyer> image(XGetImage(
      display, window, 0, 0, static_cast<unsigned>(attributes.width),
      static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap));
  if (!image) return false;
  for (int y = 0; y < attributes.height; y += 2) {
    for (int x = 0; x < attributes.width; x += 2) {
      if (XGetPixel(image.get(), x, y) & 0xFFFFFF) return true;
    }
  }
  return false;
}

int ignore_errors(Display*, XErrorEvent*) { return 0; }

// RssAnon of the process from /proc, in KiB; -1 when it cannot be read.
long anonymous_rss(pid_t pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/status", static_cast<int>(pid));
  std::unique_ptr<FILE, int (*)(FILE*)> status(std::fopen(path, "r"), std::fclose);
  if (!status) return -1;
  char line[256];
  long kib = -1;
  while (std::fgets(line, sizeof line, status.get())) {
    if (std::sscanf(line, "RssAnon: %ld", &kib) == 1) break;
  }
  return kib;
}

// CPU time of all the process's threads so far, in ms, from the scheduler's
// counters; -1 when they cannot be read.
double cpu_ms(pid_t pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/task", static_cast<int>(pid));
  std::unique_ptr<DIR, int (*)(DIR*)> tasks(opendir(path), closedir);
  if (!tasks) return -1;
  double total_ns = 0;
  while (dirent* task = readdir(tasks.get())) {
    if (task->d_name[0] == '.') continue;
    char stat_path[384];
    std::snprintf(stat_path, sizeof stat_path, "%s/%s/schedstat", path, task->d_name);
    std::unique_ptr<FILE, int (*)(FILE*)> stat(std::fopen(stat_path, "r"), std::fclose);
    double on_cpu_ns = 0;
    if (stat && std::fscanf(stat.get(), "%lf", &on_cpu_ns) == 1) total_ns += on_cpu_ns;
  }
  return total_ns / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: first_paint_probe <program> [arguments...]\n");
    return 2;
  }
  std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
  if (!display) {
    std::fprintf(stderr, "first_paint_probe: cannot open the display\n");
    return 1;
  }
  XSetErrorHandler(ignore_errors);
  Display* x = display.get();
  XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
  XSync(x, False);

  Clock::time_point start = Clock::now();
  pid_t child = fork();
  if (child == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }

  Window mapped = 0;
  double paint_ms = -1;
  long anon_kib = -1;
  double paint_cpu_ms = -1;
  while (paint_ms < 0) {
    while (XPending(x)) {
      XEvent event;
      XNextEvent(x, &event);
      if (event.type == MapNotify && !mapped) mapped = event.xmap.window;
    }
    if (mapped && painted(x, mapped)) {
      paint_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      anon_kib = anonymous_rss(child);
      paint_cpu_ms = cpu_ms(child);
      break;
    }
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
      std::fprintf(stderr, "first_paint_probe: the program ended before painting\n");
      return 1;
    }
    usleep(500);
    if (Clock::now() - start > std::chrono::seconds(30)) {
      std::fprintf(stderr, "first_paint_probe: nothing painted within 30 s\n");
      kill(child, SIGKILL);
      return 1;
    }
  }

  kill(child, SIGTERM);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  std::printf("%.1f %ld %ld %.1f\n", paint_ms, usage.ru_maxrss, anon_kib, paint_cpu_ms);
  return 0;
}
