/*
 * Turns the tracking settings into fixed limits. tracking_sizes() resolves the -1 defaults once,
 * and the clamp helpers and resized_place() read the resulting TrackingSizes at every sizing step.
 */
#include "kit/tracking_sizes.h"

#include <algorithm>

#include "kit/caption_layout.h"

namespace kit {

TrackingSizes tracking_sizes(const TrackingSettings& settings, int caption_minimum_width,
                             const platform::Rect& work_area) {
  TrackingSizes sizes;
  // The outer max with 1 keeps the minimum positive, even when a setting or the caption width is 0
  // or negative.
  sizes.min_width = std::max(1, settings.min_width == -1 ? caption_minimum_width : settings.min_width);
  sizes.min_height = std::max(1, settings.min_height == -1 ? caption_height : settings.min_height);
  // Taking the max with the minimum keeps the low bound no greater than the high one, which
  // std::clamp requires.
  sizes.max_width = std::max(sizes.min_width, settings.max_width == -1 ? work_area.width : settings.max_width);
  sizes.max_height =
      std::max(sizes.min_height, settings.max_height == -1 ? work_area.height : settings.max_height);
  sizes.maximised = work_area;
  return sizes;
}

int clamp_width(int width, const TrackingSizes& sizes) {
  return std::clamp(width, sizes.min_width, sizes.max_width);
}

int clamp_height(int height, const TrackingSizes& sizes) {
  return std::clamp(height, sizes.min_height, sizes.max_height);
}

platform::Place resized_place(const platform::Place& start, Zone band, int dx, int dy,
                              const TrackingSizes& sizes) {
  bool left = band == Zone::top_left || band == Zone::left || band == Zone::bottom_left;
  bool right = band == Zone::top_right || band == Zone::right || band == Zone::bottom_right;
  bool top = band == Zone::top_left || band == Zone::top || band == Zone::top_right;
  bool bottom = band == Zone::bottom_left || band == Zone::bottom || band == Zone::bottom_right;
  platform::Place place = start;
  if (left || right) {
    place.width = clamp_width(start.width + (left ? -dx : dx), sizes);
    // The left edge takes up whatever width the clamp allowed, so the right edge stays put. For
    // example, width 100 at left 50 with dx -40 and a maximum of 120 gives width 120 and left 30.
    if (left) place.left = start.left + start.width - place.width;
  }
  if (top || bottom) {
    place.height = clamp_height(start.height + (top ? -dy : dy), sizes);
    if (top) place.top = start.top + start.height - place.height;
  }
  return place;
}

}  // namespace kit
