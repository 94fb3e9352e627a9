// Prints the pointer's current image as the server shows it, so that a test
// can tell one pointer shape from another: its size, its hot spot and a hash
// of its pixels.
//
//   pointer_image

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdint>
#include <cstdio>
#include <memory>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "pointer_image: cannot open the display\n");
    return 1;
  }
  int event_base = 0, error_base = 0;
  if (!XFixesQueryExtension(display, &event_base, &error_base)) {
    std::fprintf(stderr, "pointer_image: the server has no XFIXES\n");
    return 1;
  }
  std::unique_ptr<XFixesCursorImage, int (*)(void*)> image(XFixesGetCursorImage(display), XFree);
  if (!image) {
    std::fprintf(stderr, "pointer_image: no pointer image\n");
    return 1;
  }
  // FNV-1a over the pixels (which Xlib hands over as longs).
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (int i = 0; i < image->width * image->height; ++i) {
    hash ^= static_cast<std::uint32_t>(image->pixels[i]);
    hash *= 0x100000001b3u;
  }
  std::printf("%dx%d+%d+%d %016llx\n", image->width, image->height, image->xhot, image->yhot,
              static_cast<unsigned long long>(hash));
  XCloseDisplay(display);
  return 0;
}
