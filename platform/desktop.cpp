// What the X server and the window manager tell of the desktop: the screen,
// its monitors (RandR 1.5) and the work area (_NET_WORKAREA).

#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>

#include <memory>

#include "platform/display.h"
#include "platform/x11_connection.h"

namespace platform {

namespace {

struct MonitorsFree {
  void operator()(XRRMonitorInfo* monitors) const { XRRFreeMonitors(monitors); }
};

// The active monitors in the server's order; none when the server has no
// RandR, or one older than 1.5, which first told of monitors.
std::vector<Monitor> read_monitors(::Display* x, ::Window root) {
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  if (!XRRQueryExtension(x, &event_base, &error_base) || !XRRQueryVersion(x, &major, &minor) ||
      major < 1 || (major == 1 && minor < 5))
    return {};
  int count = 0;
  std::unique_ptr<XRRMonitorInfo, MonitorsFree> list(XRRGetMonitors(x, root, True, &count));
  RROutput primary_output = XRRGetOutputPrimary(x, root);
  std::vector<Monitor> monitors;
  for (int i = 0; list && i < count; ++i) {
    const XRRMonitorInfo& m = list.get()[i];
    if (m.width <= 0 || m.height <= 0) continue;
    // Primary is the monitor that a client named so, or the one that shows
    // the primary output: the server flags the latter only for the monitors
    // it makes itself, not for those that a client laid out over outputs.
    bool primary = m.primary != 0;
    for (int k = 0; k < m.noutput && primary_output != None; ++k) {
      if (m.outputs[k] == primary_output) primary = true;
    }
    monitors.push_back({{m.x, m.y, m.width, m.height}, primary});
  }
  return monitors;
}

// The first desktop's work area when the window manager publishes one.
std::optional<Rect> read_work_area(::Display* x, ::Window root) {
  Atom workarea = XInternAtom(x, "_NET_WORKAREA", True);
  if (workarea == None) return std::nullopt;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(x, root, workarea, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) != Success)
    return std::nullopt;
  std::unique_ptr<unsigned char, int (*)(void*)> owned(data, XFree);
  if (type != XA_CARDINAL || format != 32 || count < 4) return std::nullopt;
  // Format-32 properties come as longs whatever their size on the wire.
  const long* values = reinterpret_cast<const long*>(data);
  Rect area{static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
            static_cast<int>(values[3])};
  if (area.empty()) return std::nullopt;
  return area;
}

}  // namespace

Desktop Display::desktop() const {
  ::Display* x = connection_->display.get();
  Desktop desktop;
  desktop.screen = {0, 0, screen_width(), screen_height()};
  desktop.monitors = read_monitors(x, connection_->root);
  desktop.work_area = read_work_area(x, connection_->root);
  return desktop;
}

}  // namespace platform
