#pragma once
// Readable names for table-driven test cases: the case's description with
// every character that a test name cannot hold turned into '_'.

#include <cctype>
#include <string>

inline std::string case_name(const std::string& what) {
  std::string name;
  for (char c : what) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

// For INSTANTIATE_TEST_SUITE_P: names each case after its `what` field.
struct NameByWhat {
  template <class Info>
  std::string operator()(const Info& info) const {
    return case_name(info.param.what);
  }
};
