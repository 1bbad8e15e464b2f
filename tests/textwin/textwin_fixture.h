// A fresh headless layer for every test.
#ifndef TESTS_TEXTWIN_FIXTURE_H
#define TESTS_TEXTWIN_FIXTURE_H

#include <gtest/gtest.h>

#include <string>

#include "textwin.h"
#include "textwin_headless.h"

namespace hl = textwin::headless;

class Headless : public ::testing::Test {
 protected:
  void SetUp() override {
    hl::install();
    ASSERT_EQ(TCXLINIT(), 0);
  }
  void TearDown() override { hl::uninstall(); }

  // The text of a screen row between two columns, as UTF-8.
  static std::string row_text(int row, int from = 0, int to = SCREEN_COLS - 1) {
    const std::string r = hl::row_utf8(row);
    std::string out;
    int col = 0;
    for (std::size_t i = 0; i < r.size();) {
      std::size_t len = 1;
      const auto lead = static_cast<unsigned char>(r[i]);
      if (lead >= 0xF0) len = 4;
      else if (lead >= 0xE0) len = 3;
      else if (lead >= 0xC0) len = 2;
      if (col >= from && col <= to) out += r.substr(i, len);
      i += len;
      ++col;
    }
    return out;
  }
};

#endif
