#pragma once
// The kit's picture container: named sets of pictures that belong together,
// such as the looks of one caption button.
//
// Sets are stored back to back in one byte array. One set, numbers
// little-endian:
//
//   4 bytes   "PSET"
//   4 bytes   n: the length of the rest of the set, the bytes that follow
//   2 bytes   length of the kind, then the kind (GBK bytes, no zero)
//   2 bytes   length of the name, then the name (GBK bytes, no zero)
//   2 bytes   k: the number of pictures
//   k times:  4 bytes length, then the picture's file (PNG or JPEG) as is
//   4 bytes   the set's code, signed
//
// A stored form is malformed when a set does not begin with "PSET", when a
// length runs past the end or past its set, or when a set's fields do not
// fill exactly its n bytes; then it holds no sets at all.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kit {

struct PictureSet {
  std::string kind;  // GBK
  std::string name;  // GBK
  std::vector<std::vector<unsigned char>> pictures;  // the files, in slot order
  std::int32_t code = 0;
};

// The stored form of the sets, in their order.
std::vector<unsigned char> write_picture_sets(const std::vector<PictureSet>& sets);

// The sets of a stored form, in their order; none when it is malformed.
std::vector<PictureSet> read_picture_sets(const unsigned char* data, std::size_t size);

}  // namespace kit
