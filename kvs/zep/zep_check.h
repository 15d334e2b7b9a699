// The library's one internal check: ZEP_CHECK (condition, text) reports the internal error with
// the exact text, the module tag "ZEP" and the caller's file and line when the condition fails.
// The text is data (a '%' stays as it is); the condition's spelling never becomes the text.
#pragma once

#include "jov_msg/jov_msg.h"

#define ZEP_CHECK(condition, text)                                                  \
  do {                                                                              \
    if (!(condition)) MSG_INTERNAL_ERROR::report(text, "ZEP", __FILE__, __LINE__); \
  } while (0)

// An internal error at the caller's place with no condition to test (a branch that must not be
// reached, a text built at run time).
#define ZEP_INTERNAL_ERROR(text) MSG_INTERNAL_ERROR::report(text, "ZEP", __FILE__, __LINE__)
