// Debug-dump paths: composition of folder, base and extension, and the plain-name check that
// keeps texts from design data from moving a file out of its folder.
#include <gtest/gtest.h>

#include <string>

#include "jov_fio/jov_fio.h"
#include "jov_msg/jov_msg.h"

namespace {

// Covers how a dump path is put together from a folder, a base and an extension, and which texts
// are refused on the way. The base may carry folders of its own, but an extension must not hold a
// separator, and join() takes only a plain file name. Refusals raise an internal error that quotes
// the offending text.
TEST(FioPath, FullpathJoinsFolderBaseAndExtension) {
  struct CASE {
    const char* dir;
    const char* base;
    const char* ext;
    const char* want;
  };
  // Null and empty folders both add nothing. A slash is inserted only when the folder does not
  // already end in a separator, and a trailing backslash counts as one.
  const CASE cases[] = {
      {nullptr, "top", ".re_hops.0.tag.dump", "top.re_hops.0.tag.dump"},
      {"", "top", "", "top"},
      {"out", "top", ".dump", "out/top.dump"},
      {"out/", "top", ".dump", "out/top.dump"},
      {"out\\", "top", ".dump", "out\\top.dump"},
      {"", "out/top", ".ports.dump", "out/top.ports.dump"},
  };
  for (const CASE& c : cases) {
    FIO_PATH path;
    path.directory(c.dir);
    path.base(c.base);
    path.extension(c.ext);
    EXPECT_EQ(path.fullpath(), c.want) << c.base << c.ext;
  }
}

TEST(FioPath, ExtensionWithASeparatorIsRefused) {
  FIO_PATH path;
  path.base("top");
  // A valid extension is set first so the end of the test can show that a refused one leaves it in
  // place.
  path.extension(".dump");
  for (const char* ext : {".re_hops.0./../../x.dump", ".a\\b"}) {
    try {
      path.extension(ext);
      FAIL() << ext << " accepted";
    } catch (const MSG_INTERNAL_ERROR_EXCEPTION& e) {
      EXPECT_EQ(e.text(), std::string("FIO_PATH: extension holds a path separator: ") + ext);
    }
  }
  EXPECT_EQ(path.fullpath(), "top.dump");
}

TEST(FioPath, PlainNameCheck) {
  struct CASE {
    const char* text;
    bool plain;
  };
  // A single leading dot is fine, but two dots in a row are refused at either end of a name, as
  // are separators, a colon and a newline.
  const CASE cases[] = {
      {"top", true},         {"re_hops.3.dump", true}, {"a b-c_%s", true}, {".hidden", true},
      {nullptr, false},      {"", false},              {".", false},       {"..", false},
      {"a/b", false},        {"/etc", false},          {"a\\b", false},    {"..x", false},
      {"c:", false},         {"a\nb", false},          {"x..", false},
  };
  for (const CASE& c : cases) {
    EXPECT_EQ(FIO_PATH::is_plain_name(c.text), c.plain) << (c.text ? c.text : "(null)");
  }
  // A NUL inside a name would cut the name the file system sees.
  EXPECT_FALSE(FIO_PATH::is_plain_name(std::string("tag\0x", 5)));
  EXPECT_TRUE(FIO_PATH::is_plain_name(std::string("tag")));
}

// The hop dump's name: output base name, then a counter and a tag from the design.
TEST(FioPath, DumpNameFromCounterAndCheckedTag) {
  const std::string base = "out/design";
  const std::string tag = "post_fit";
  // The tag is checked before it is built into the extension, since extension() is shown refusing
  // separators only, while this check also turns down names such as "..".
  ASSERT_TRUE(FIO_PATH::is_plain_name(tag));
  FIO_PATH path;
  path.base(base);
  std::string ext = ".re_hops.";
  ext += std::to_string(3);
  ext += '.';
  ext += tag;
  ext += ".dump";
  path.extension(ext);
  EXPECT_EQ(path.fullpath(), "out/design.re_hops.3.post_fit.dump");
  EXPECT_EQ(FIO_PATH::join(std::string("dumps"), tag), "dumps/post_fit");
}

TEST(FioPath, JoinAcceptsOnlyPlainNames) {
  EXPECT_EQ(FIO_PATH::join("dumps", "top.dump"), "dumps/top.dump");
  EXPECT_EQ(FIO_PATH::join("", "top.dump"), "top.dump");
  try {
    FIO_PATH::join("dumps", "../top.dump");
    FAIL() << "a parent reference was joined";
  } catch (const MSG_INTERNAL_ERROR_EXCEPTION& e) {
    EXPECT_EQ(e.text(), "FIO_PATH: not a plain file name: ../top.dump");
  }
}

}  // namespace
