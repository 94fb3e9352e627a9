/*
 * Checks which X protocol errors x_error_is_expected lets pass. Only an error code paired with the
 * one request on which a window can vanish or be unmapped between being chosen and being used
 * passes. The same code on another request, and codes such as BadAtom, BadAlloc or BadLength, must
 * still be reported.
 */
#include "platform/x_errors.h"

// GoogleTest before the X headers: their macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include <X11/X.h>
#include <X11/Xproto.h>

namespace {

TEST(XErrors, OnlyTheHarmlessRacesPassUnreported) {
  struct Case {
    const char* what;
    int error_code, request_code;
    bool expected;
  };
  const Case cases[] = {
      {"window gone before a property was put on it", BadWindow, X_ChangeProperty, true},
      {"requestor gone before the selection answer", BadWindow, X_SendEvent, true},
      {"window gone before being drawn on", BadDrawable, X_PutImage, true},
      {"focus to a window not mapped", BadMatch, X_SetInputFocus, true},
      {"a mismatch elsewhere is a fault", BadMatch, X_ChangeWindowAttributes, false},
      {"a bad atom is a fault", BadAtom, X_ChangeProperty, false},
      {"the server out of memory", BadAlloc, X_CreatePixmap, false},
      {"a request too long", BadLength, X_ChangeProperty, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::x_error_is_expected(c.error_code, c.request_code), c.expected) << c.what;
}

}  // namespace
