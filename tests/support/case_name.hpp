// Readable names for the rows of a parameterised suite, as gtest and ctest
// list them, in place of the row's number.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace test {

// "win, before the spin" -> "WinBeforeTheSpin": letters and digits only, as
// a test name must be.
inline std::string caseName(std::string_view text) {
  std::string name;
  bool startOfWord = true;
  for (const char ch : text) {
    const auto u = static_cast<unsigned char>(ch);
    if (ch == '\'') continue;  // "display's" stays one word
    if (!std::isalnum(u)) {
      startOfWord = true;
      continue;
    }
    name += startOfWord ? static_cast<char>(std::toupper(u)) : ch;
    startOfWord = false;
  }
  return name;
}

// The name generator of a table whose rows say what they are in `what`.
struct ByWhat {
  template <typename Info>
  std::string operator()(const Info& info) const {
    return caseName(info.param.what);
  }
};

}  // namespace test
