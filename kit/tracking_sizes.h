#pragma once
// The sizes a skinned window keeps to: its minimum and maximum size, and its
// place when maximised. Moving and sizing by the pointer go through here too,
// so that the window never leaves these limits.

#include "platform/geometry.h"
#include "platform/window.h"
#include "kit/skin_zones.h"

namespace kit {

struct TrackingSizes {
  int min_width = 1, min_height = 1;
  int max_width = 1, max_height = 1;
  platform::Rect maximised;  // the place of the maximised window
};

// The settings' -1 stands for the computed value: the caption's minimum width,
// the caption band's height (30), and the work area's width and height. The
// maximum is never below the minimum.
struct TrackingSettings {
  int min_width = -1, min_height = -1, max_width = -1, max_height = -1;
};
TrackingSizes tracking_sizes(const TrackingSettings& settings, int caption_minimum_width,
                             const platform::Rect& work_area);

// A size brought within the limits.
int clamp_width(int width, const TrackingSizes& sizes);
int clamp_height(int height, const TrackingSizes& sizes);

// The place of a window sized from an edge band by a pointer that has moved
// (dx, dy) since the press: the sides that the band does not hold stay where
// they were, also when a limit stops the size.
platform::Place resized_place(const platform::Place& start, Zone band, int dx, int dy,
                              const TrackingSizes& sizes);

}  // namespace kit
