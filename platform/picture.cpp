#include "platform/picture.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>  // after <cstdio>: it uses FILE and size_t

#include "platform/cairo_handles.h"
#include "platform/image_pixel.h"

namespace platform {

struct PictureSurface {
  CairoSurfacePtr image;  // CAIRO_FORMAT_ARGB32 (premultiplied), or RGB24 when opaque
};

namespace {

// Cairo's own limit on image sizes; larger pictures count as undecodable.
constexpr int max_side = 32767;

// Decoded pixels before they become a cairo image: 0xAARRGGBB, not
// premultiplied, row after row.
struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint32_t> argb;
};

// An opaque picture (every JPEG, many PNGs) becomes an RGB24 image: cairo
// then draws it without blending, which is much faster when a large window
// is covered with it.
std::unique_ptr<PictureSurface> make_surface(const Pixels& pixels) {
  bool opaque = true;
  for (std::uint32_t p : pixels.argb) opaque = opaque && (p >> 24) == 0xFF;
  CairoSurfacePtr image(cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32,
                                                   pixels.width, pixels.height));
  if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_surface_flush(image.get());
  unsigned char* data = cairo_image_surface_get_data(image.get());
  int stride = cairo_image_surface_get_stride(image.get());
  for (int y = 0; y < pixels.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    const std::uint32_t* source = pixels.argb.data() + static_cast<std::size_t>(y) * pixels.width;
    for (int x = 0; x < pixels.width; ++x) {
      std::uint32_t p = source[x], a = p >> 24;
      auto scale = [a](std::uint32_t channel) { return (channel * a + 127) / 255; };
      row[x] = a << 24 | scale((p >> 16) & 0xFF) << 16 | scale((p >> 8) & 0xFF) << 8 | scale(p & 0xFF);
    }
  }
  cairo_surface_mark_dirty(image.get());
  auto surface = std::make_unique<PictureSurface>();
  surface->image = std::move(image);
  return surface;
}

bool decode_png(const unsigned char* data, std::size_t size, Pixels& out) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) return false;
  if (image.width == 0 || image.height == 0 || image.width > max_side || image.height > max_side) {
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.argb.resize(rgba.size() / 4);
  for (std::size_t i = 0; i < out.argb.size(); ++i) {
    const unsigned char* p = &rgba[i * 4];
    out.argb[i] = std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
  }
  return true;
}

// libjpeg reports errors by calling error_exit, which must not return; it
// jumps back to decode_jpeg. Warnings (damaged or truncated data, which
// libjpeg would patch over with grey) jump back too: such a picture counts as
// undecodable.
struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf back;
};

[[noreturn]] void jpeg_fail(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->back, 1);
}

void jpeg_message(j_common_ptr info, int level) {
  if (level < 0) jpeg_fail(info);  // a warning: the data is damaged
}

// Only objects without destructors live between setjmp and the jumps to it;
// `out` belongs to the caller.
bool decode_jpeg(const unsigned char* data, std::size_t size, Pixels& out) {
  jpeg_decompress_struct info{};  // zeroed: destroying it before creation is safe
  JpegErrors errors{};
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = jpeg_fail;
  errors.manager.emit_message = jpeg_message;
  if (setjmp(errors.back)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  if (info.image_width > max_side || info.image_height > max_side) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.out_color_space = JCS_RGB;  // grey pictures come out as RGB too
  jpeg_start_decompress(&info);
  if (info.output_components != 3) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  out.width = static_cast<int>(info.output_width);
  out.height = static_cast<int>(info.output_height);
  out.argb.resize(static_cast<std::size_t>(out.width) * out.height);
  out.argb.shrink_to_fit();
  // One row of RGB samples, from libjpeg's own pool: freed with the decoder.
  JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                             info.output_width * 3, 1);
  while (info.output_scanline < info.output_height) {
    std::size_t y = info.output_scanline;
    jpeg_read_scanlines(&info, row, 1);
    std::uint32_t* target = out.argb.data() + y * static_cast<std::size_t>(out.width);
    for (int x = 0; x < out.width; ++x) {
      const JSAMPLE* p = row[0] + x * 3;
      target[x] = 0xFF000000u | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

bool is_png(const unsigned char* data, std::size_t size) {
  return size >= 8 && png_sig_cmp(data, 0, 8) == 0;
}

bool is_jpeg(const unsigned char* data, std::size_t size) {
  return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

}  // namespace

std::unique_ptr<Picture> Picture::decode(const unsigned char* data, std::size_t size) {
  if (!data) return nullptr;
  Pixels pixels;
  bool decoded = is_png(data, size) ? decode_png(data, size, pixels)
                 : is_jpeg(data, size) ? decode_jpeg(data, size, pixels)
                                       : false;
  if (!decoded) return nullptr;
  std::unique_ptr<PictureSurface> surface = make_surface(pixels);
  if (!surface) return nullptr;
  return std::unique_ptr<Picture>(new Picture(std::move(surface)));
}

Picture::Picture(std::unique_ptr<PictureSurface> surface) : surface_(std::move(surface)) {}
Picture::~Picture() = default;

int Picture::width() const { return cairo_image_surface_get_width(surface_->image.get()); }
int Picture::height() const { return cairo_image_surface_get_height(surface_->image.get()); }
bool Picture::opaque() const { return cairo_image_surface_get_format(surface_->image.get()) == CAIRO_FORMAT_RGB24; }

std::uint32_t Picture::pixel(int x, int y) const { return image_pixel(surface_->image.get(), x, y); }

void draw_picture(Canvas& canvas, const Picture& picture, const Rect& dest) {
  if (dest.empty()) return;
  CairoPtr cr = make_context(canvas.surface());
  cairo_rectangle(cr.get(), dest.x, dest.y, dest.width, dest.height);
  cairo_clip(cr.get());
  cairo_translate(cr.get(), dest.x, dest.y);
  cairo_scale(cr.get(), static_cast<double>(dest.width) / picture.width(),
              static_cast<double>(dest.height) / picture.height());
  cairo_set_source_surface(cr.get(), picture.surface().image.get(), 0, 0);
  cairo_pattern_t* source = cairo_get_source(cr.get());
  // Padding keeps the edges solid: without it, filtering would blend the
  // outermost pixels with the transparent outside.
  cairo_pattern_set_extend(source, CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(source, CAIRO_FILTER_BILINEAR);
  cairo_paint(cr.get());
}

}  // namespace platform

namespace platform {

void draw_canvas(Canvas& target, Canvas& source, int x, int y, Blend blend) {
  CairoPtr cr = make_context(target.surface());
  if (blend == Blend::replace) cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr.get(), source.surface().image.get(), x, y);
  cairo_rectangle(cr.get(), x, y, source.width(), source.height());
  cairo_fill(cr.get());
}

}  // namespace platform
