// Draws the main window's pictures: the background photograph, the caption
// icon and the twelve caption-button pictures. Run through make-pictures,
// which builds this file and writes the pictures beside it.
//
// Everything is drawn procedurally with cairo, so that anyone can make the
// same pictures again; the JPEGs are written with libjpeg to get exactly the
// formats the window expects (baseline; 4:4:4 for the background, 4:2:0 for
// the icon), the PNGs by cairo (8-bit RGBA, not interlaced).

#include <cairo.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>  // after <cstdio>: it uses FILE and size_t

namespace {

struct SurfaceCloser {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextCloser {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceCloser>;
using Context = std::unique_ptr<cairo_t, ContextCloser>;

constexpr double pi = 3.14159265358979323846;

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "make_pictures: %s\n", what.c_str());
  std::exit(1);
}

void rgba(cairo_t* cr, int rgb, double alpha) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                        (rgb & 0xFF) / 255.0, alpha);
}

// A small deterministic generator, so that every run draws the same noise.
struct Random {
  std::uint32_t state = 0x2545F491u;
  double next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return (state & 0xFFFFFF) / double(0x1000000);
  }
};

// Writes an opaque cairo image as a baseline JFIF 1.01 JPEG. `subsampled`
// chooses 4:2:0 (else 4:4:4, no chroma subsampling).
void write_jpeg(cairo_surface_t* image, const std::string& path, int quality, bool subsampled,
                int dpi) {
  cairo_surface_flush(image);
  int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
  int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);

  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) fail("cannot write " + path);
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, out);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  info.optimize_coding = TRUE;  // still baseline: only the Huffman tables are tuned
  for (int c = 0; c < 3; ++c) {
    info.comp_info[c].h_samp_factor = (c == 0 && subsampled) ? 2 : 1;
    info.comp_info[c].v_samp_factor = (c == 0 && subsampled) ? 2 : 1;
  }
  if (dpi > 0) {
    info.density_unit = 1;
    info.X_density = info.Y_density = static_cast<UINT16>(dpi);
  }
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
  while (info.next_scanline < info.image_height) {
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(data + info.next_scanline * stride);
    for (int x = 0; x < width; ++x) {
      row[x * 3 + 0] = static_cast<unsigned char>(pixels[x] >> 16);
      row[x * 3 + 1] = static_cast<unsigned char>(pixels[x] >> 8);
      row[x * 3 + 2] = static_cast<unsigned char>(pixels[x]);
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::fclose(out);
}

void write_png(cairo_surface_t* image, const std::string& path) {
  if (cairo_surface_write_to_png(image, path.c_str()) != CAIRO_STATUS_SUCCESS) fail("cannot write " + path);
}

// Blurs an image by shrinking it and stretching it back: the soft focus of a
// photograph taken with an open aperture.
void soften(cairo_surface_t* image, int factor) {
  int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
  Surface small(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width / factor + 1, height / factor + 1));
  {
    Context cr(cairo_create(small.get()));
    cairo_scale(cr.get(), 1.0 / factor, 1.0 / factor);
    cairo_set_source_surface(cr.get(), image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_GOOD);
    cairo_paint(cr.get());
  }
  Context cr(cairo_create(image));
  cairo_scale(cr.get(), factor, factor);
  cairo_set_source_surface(cr.get(), small.get(), 0, 0);
  cairo_pattern_set_extend(cairo_get_source(cr.get()), CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_BILINEAR);
  cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr.get());
}

// Adds fine grain, so that the picture reads as a photograph.
void add_grain(cairo_surface_t* image, int amount) {
  cairo_surface_flush(image);
  int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
  int stride = cairo_image_surface_get_stride(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  Random random;
  for (int y = 0; y < height; ++y) {
    auto* pixels = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < width; ++x) {
      int grain = static_cast<int>((random.next() - 0.5) * 2 * amount);
      std::uint32_t p = pixels[x], out = 0xFF000000u;
      for (int shift = 0; shift < 24; shift += 8) {
        int channel = static_cast<int>((p >> shift) & 0xFF) + grain;
        channel = channel < 0 ? 0 : channel > 255 ? 255 : channel;
        out |= static_cast<std::uint32_t>(channel) << shift;
      }
      pixels[x] = out;
    }
  }
  cairo_surface_mark_dirty(image);
}

// A seated person's lower leg with a canvas sneaker, from the knee (x, y)
// down and slightly forward.
void leg(cairo_t* cr, double x, double y, double lean, int skin, int shoe) {
  rgba(cr, skin, 1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 22);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + lean, y + 120);
  cairo_stroke(cr);
  rgba(cr, shoe, 1);
  cairo_save(cr);
  cairo_translate(cr, x + lean + 14, y + 134);
  cairo_scale(cr, 34, 13);
  cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
  cairo_restore(cr);
  cairo_fill(cr);
  rgba(cr, 0xFFFFFF, 0.9);  // the white rubber sole
  cairo_set_line_width(cr, 4);
  cairo_move_to(cr, x + lean - 18, y + 144);
  cairo_line_to(cr, x + lean + 46, y + 144);
  cairo_stroke(cr);
}

// The background: two people seated on a boardwalk, their legs in canvas
// sneakers, a white tulle dress and a small yellow and purple bouquet, pale
// and soft as an overexposed photograph.
void make_background(const std::string& path) {
  const int width = 500, height = 332;
  Surface image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  cairo_t* cr = cairo_create(image.get());
  Context owner(cr);

  // Sea and sky behind, warm haze.
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 150);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.80, 0.87, 0.92);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.90, 0.90, 0.86);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);

  // The boardwalk: planks running into the distance.
  cairo_pattern_t* wood = cairo_pattern_create_linear(0, 120, 0, height);
  cairo_pattern_add_color_stop_rgb(wood, 0, 0.72, 0.62, 0.50);
  cairo_pattern_add_color_stop_rgb(wood, 1, 0.60, 0.48, 0.36);
  cairo_set_source(cr, wood);
  cairo_rectangle(cr, 0, 120, width, height - 120);
  cairo_fill(cr);
  cairo_pattern_destroy(wood);
  rgba(cr, 0x4A3A2A, 0.35);
  cairo_set_line_width(cr, 2);
  for (int i = -12; i <= 24; ++i) {
    cairo_move_to(cr, 250 + i * 6, 120);
    cairo_line_to(cr, 250 + i * 48, height);
  }
  cairo_stroke(cr);

  // The tulle dress of the person on the right: layered translucent white.
  for (int layer = 0; layer < 5; ++layer) {
    rgba(cr, 0xFFFFFF, 0.30);
    cairo_move_to(cr, 300 - layer * 6, 30);
    cairo_curve_to(cr, 250 - layer * 14, 120, 240 - layer * 10, 170, 250 - layer * 16, 200 + layer * 4);
    cairo_line_to(cr, 470 + layer * 10, 200 + layer * 6);
    cairo_curve_to(cr, 450, 150, 430 + layer * 8, 90, 400 + layer * 4, 30);
    cairo_close_path(cr);
    cairo_fill(cr);
  }

  // Two pairs of legs: denim-coloured sneakers on the left, pale pink on the
  // right.
  leg(cr, 110, 150, -6, 0xE8C4A8, 0x5A7DA8);
  leg(cr, 160, 156, 4, 0xE2BC9E, 0x5A7DA8);
  leg(cr, 318, 196, -4, 0xF0CDB4, 0xE8B4C0);
  leg(cr, 372, 194, 6, 0xEDC8AE, 0xE8B4C0);

  // The bouquet in the left person's lap: yellow and purple blooms, green
  // stems tied together.
  rgba(cr, 0x6E9A50, 1);
  cairo_set_line_width(cr, 3);
  for (int i = 0; i < 6; ++i) {
    cairo_move_to(cr, 205 + i * 3, 140);
    cairo_line_to(cr, 196 + i * 7, 96);
  }
  cairo_stroke(cr);
  Random random;
  for (int i = 0; i < 16; ++i) {
    double bx = 180 + random.next() * 60, by = 76 + random.next() * 30;
    rgba(cr, i % 2 ? 0xF2D23C : 0x8A5CC0, 1);
    cairo_arc(cr, bx, by, 5 + random.next() * 4, 0, 2 * pi);
    cairo_fill(cr);
  }

  soften(image.get(), 3);

  // Pale and low in contrast: lift everything towards a warm white.
  rgba(cr, 0xFBF8F2, 0.55);
  cairo_paint(cr);
  // A soft vignette of light from the top-left.
  cairo_pattern_t* light = cairo_pattern_create_radial(80, 40, 10, 80, 40, 420);
  cairo_pattern_add_color_stop_rgba(light, 0, 1, 1, 1, 0.35);
  cairo_pattern_add_color_stop_rgba(light, 1, 1, 1, 1, 0);
  cairo_set_source(cr, light);
  cairo_paint(cr);
  cairo_pattern_destroy(light);

  add_grain(image.get(), 6);
  write_jpeg(image.get(), path, 88, false, 0);
}

// The kit's emblem: a blue T-shirt bearing the word "SkinKit".
void make_icon(const std::string& path) {
  const int size = 100;
  Surface image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size));
  cairo_t* cr = cairo_create(image.get());
  Context owner(cr);
  rgba(cr, 0xFFFFFF, 1);
  cairo_paint(cr);

  cairo_move_to(cr, 36, 12);   // left of the collar
  cairo_curve_to(cr, 42, 22, 58, 22, 64, 12);
  cairo_line_to(cr, 96, 26);   // right shoulder to the sleeve's end
  cairo_line_to(cr, 86, 46);
  cairo_line_to(cr, 76, 41);
  cairo_line_to(cr, 77, 92);   // right side down to the hem
  cairo_line_to(cr, 23, 92);
  cairo_line_to(cr, 24, 41);
  cairo_line_to(cr, 14, 46);
  cairo_line_to(cr, 4, 26);
  cairo_close_path(cr);
  cairo_pattern_t* cloth = cairo_pattern_create_linear(0, 12, 0, 92);
  cairo_pattern_add_color_stop_rgb(cloth, 0, 0.20, 0.50, 0.90);
  cairo_pattern_add_color_stop_rgb(cloth, 1, 0.08, 0.30, 0.70);
  cairo_set_source(cr, cloth);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(cloth);
  rgba(cr, 0x0A2A60, 1);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);

  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 13);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, "SkinKit", &extents);
  rgba(cr, 0xFFFFFF, 1);
  cairo_move_to(cr, 50 - extents.width / 2 - extents.x_bearing, 60);
  cairo_show_text(cr, "SkinKit");

  write_jpeg(image.get(), path, 90, true, 96);
}

enum class Glyph { minimise, maximise, restore, close };
enum class Look { normal, hover, pressed };

// The white glyph of a caption button, centred in a `width` x 20 tile.
void draw_glyph(cairo_t* cr, Glyph glyph, int width) {
  double cx = width / 2.0, cy = 10;
  rgba(cr, 0xFFFFFF, 1);
  cairo_set_line_width(cr, 1);
  switch (glyph) {
    case Glyph::minimise:
      cairo_rectangle(cr, cx - 5, cy + 2, 10, 2);
      cairo_fill(cr);
      break;
    case Glyph::maximise:
      cairo_rectangle(cr, cx - 5 + 0.5, cy - 4 + 0.5, 9, 8);
      cairo_stroke(cr);
      cairo_rectangle(cr, cx - 5, cy - 4, 10, 2);  // the outline's title bar
      cairo_fill(cr);
      break;
    case Glyph::restore:
      cairo_rectangle(cr, cx - 2 + 0.5, cy - 6 + 0.5, 7, 6);  // the window behind
      cairo_stroke(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
      cairo_rectangle(cr, cx - 5, cy - 3, 9, 8);
      cairo_fill(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
      cairo_rectangle(cr, cx - 5 + 0.5, cy - 3 + 0.5, 7, 7);  // the window in front
      cairo_stroke(cr);
      cairo_rectangle(cr, cx - 5, cy - 3, 8, 2);
      cairo_fill(cr);
      break;
    case Glyph::close:
      cairo_set_line_width(cr, 1.6);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_move_to(cr, cx - 4.5, cy - 4.5);
      cairo_line_to(cr, cx + 4.5, cy + 4.5);
      cairo_move_to(cr, cx + 4.5, cy - 4.5);
      cairo_line_to(cr, cx - 4.5, cy + 4.5);
      cairo_stroke(cr);
      break;
  }
}

void make_button(Glyph glyph, Look look, const std::string& path) {
  int width = glyph == Glyph::close ? 39 : 28;
  Surface image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, 20));
  cairo_t* cr = cairo_create(image.get());
  Context owner(cr);

  if (look == Look::normal) {
    // A faint white tile: the photograph shows through.
    rgba(cr, 0xFFFFFF, 0.14);
    cairo_rectangle(cr, 0, 0, width, 20);
    cairo_fill(cr);
  } else {
    bool close = glyph == Glyph::close;
    int colour = look == Look::hover ? (close ? 0xF0522D : 0x5DB2F0) : (close ? 0x9E1C1C : 0x1C4E96);
    // Opaque along the top edge, fading out towards the bottom.
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, 20);
    double r = ((colour >> 16) & 0xFF) / 255.0, g = ((colour >> 8) & 0xFF) / 255.0, b = (colour & 0xFF) / 255.0;
    cairo_pattern_add_color_stop_rgba(fade, 0, r, g, b, 1);
    cairo_pattern_add_color_stop_rgba(fade, 0.15, r, g, b, 1);
    cairo_pattern_add_color_stop_rgba(fade, 0.45, r, g, b, 0.8);
    cairo_pattern_add_color_stop_rgba(fade, 1, r, g, b, 0.25);
    cairo_set_source(cr, fade);
    cairo_rectangle(cr, 0, 0, width, 20);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
  }
  // A shadow under the glyph keeps it legible on a pale background.
  cairo_push_group(cr);
  draw_glyph(cr, glyph, width);
  cairo_pattern_t* glyph_mask = cairo_pop_group(cr);
  cairo_save(cr);
  cairo_translate(cr, 0, 1);
  rgba(cr, 0x000000, 0.30);
  cairo_mask(cr, glyph_mask);
  cairo_restore(cr);
  cairo_set_source(cr, glyph_mask);
  cairo_paint(cr);
  cairo_pattern_destroy(glyph_mask);

  write_png(image.get(), path);
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder = argc > 1 ? argv[1] : ".";
  make_background(folder + "/background.jpg");
  make_icon(folder + "/icon.jpg");
  const struct {
    Glyph glyph;
    const char* name;
  } buttons[] = {{Glyph::minimise, "minimise"}, {Glyph::maximise, "maximise"},
                 {Glyph::restore, "restore"}, {Glyph::close, "close"}};
  const struct {
    Look look;
    const char* name;
  } looks[] = {{Look::normal, "normal"}, {Look::hover, "hover"}, {Look::pressed, "pressed"}};
  for (const auto& button : buttons)
    for (const auto& look : looks)
      make_button(button.glyph, look.look, folder + "/" + button.name + "_" + look.name + ".png");
  return 0;
}
