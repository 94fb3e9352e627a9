#pragma once
// Test and benchmark helper: the main window's picture files as they lie in
// app/pictures (the folder PICTURES_DIR names).

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline std::vector<unsigned char> read_picture(const std::string& name) {
  std::ifstream in(std::string(PICTURES_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
