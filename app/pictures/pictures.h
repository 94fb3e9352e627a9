#pragma once
// The main window's pictures, compiled into the program from the files in
// this folder (see make-pictures and cmake/EmbedFiles.cmake).

#include <cstddef>

namespace pictures {

struct EmbeddedFile {
  const unsigned char* data;
  std::size_t size;
};

// The background photograph (JPEG) and the caption icon (JPEG).
extern const EmbeddedFile background;
extern const EmbeddedFile icon;

// The caption buttons (PNG), each in its normal, hover and pressed look.
extern const EmbeddedFile minimise_normal, minimise_hover, minimise_pressed;
extern const EmbeddedFile maximise_normal, maximise_hover, maximise_pressed;
extern const EmbeddedFile restore_normal, restore_hover, restore_pressed;
extern const EmbeddedFile close_normal, close_hover, close_pressed;

}  // namespace pictures
