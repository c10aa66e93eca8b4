#pragma once
// Test names for the rows of a table of cases, made from each row's description.
#include <cctype>
#include <string>

namespace skingen_test {

inline std::string CaseName(const char* what) {
  std::string name;
  for (const char* c = what; *c != '\0'; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

// For INSTANTIATE_TEST_SUITE_P over rows with a `what` member.
struct NameByWhat {
  template <typename Info>
  std::string operator()(const Info& info) const {
    return CaseName(info.param.what);
  }
};

}  // namespace skingen_test
