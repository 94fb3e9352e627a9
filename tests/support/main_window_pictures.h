#pragma once
// Test and benchmark helpers: the skin settings made from the main window's
// picture files as the program stores them.

#include <string>
#include <vector>

#include "kit/caption_buttons.h"
#include "kit/picture_set.h"
#include "kit/skin_settings.h"
#include "tests/support/picture_files.h"

// The three caption-button picture sets, as the program stores them.
inline std::vector<unsigned char> caption_button_sets() {
  auto looks = [](const std::string& button) {
    return std::vector<std::vector<unsigned char>>{read_picture(button + "_normal.png"),
                                                   read_picture(button + "_hover.png"),
                                                   read_picture(button + "_pressed.png")};
  };
  std::vector<std::vector<unsigned char>> maximise = looks("maximise"), restore = looks("restore");
  maximise.insert(maximise.end(), restore.begin(), restore.end());
  return kit::write_picture_sets(
      {{kit::caption_button_set_kind, kit::minimise_set_name, looks("minimise"), kit::caption_button_minimise},
       {kit::caption_button_set_kind, kit::maximise_set_name, maximise, kit::caption_button_maximise},
       {kit::caption_button_set_kind, kit::close_set_name, looks("close"), kit::caption_button_close}});
}

// The main window's skin: its pictures, the background stretched, and the
// title "sovra下载地址解析器".
inline kit::SkinSettings main_window_skin() {
  kit::SkinSettings s;
  s.background_picture = read_picture("background.jpg");
  s.background_fit = 1;
  s.caption_button_pictures = caption_button_sets();
  s.caption_icon = read_picture("icon.jpg");
  s.title = "sovra\xCF\xC2\xD4\xD8\xB5\xD8\xD6\xB7\xBD\xE2\xCE\xF6\xC6\xF7";
  return s;
}
