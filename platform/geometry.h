#pragma once
// Plain rectangles in pixels, for drawing and hit testing.

namespace platform {

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;

  int right() const { return x + width; }
  int bottom() const { return y + height; }
  bool empty() const { return width <= 0 || height <= 0; }
  bool contains(int px, int py) const { return px >= x && px < right() && py >= y && py < bottom(); }
};

inline Rect intersection(const Rect& a, const Rect& b) {
  int left = a.x > b.x ? a.x : b.x, top = a.y > b.y ? a.y : b.y;
  int right = a.right() < b.right() ? a.right() : b.right();
  int bottom = a.bottom() < b.bottom() ? a.bottom() : b.bottom();
  if (right <= left || bottom <= top) return {left, top, 0, 0};
  return {left, top, right - left, bottom - top};
}

// The smallest rectangle that holds both; an empty one adds nothing.
inline Rect bounding_box(const Rect& a, const Rect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  int left = a.x < b.x ? a.x : b.x, top = a.y < b.y ? a.y : b.y;
  int right = a.right() > b.right() ? a.right() : b.right();
  int bottom = a.bottom() > b.bottom() ? a.bottom() : b.bottom();
  return {left, top, right - left, bottom - top};
}

}  // namespace platform
