// Instance names (children, ids, synthesized names found by the child-name search, options) and
// the configuration interface's typed reads, with the absent answers callers test for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db_mzo/mzo_names.h"
#include "fx_design/fx_design.h"
#include "yop_wuh/wuh_interface.h"

namespace {

// The child-name search of the core: the unit name, "~" unless it ends with one, the text;
// looked up among the parent's children.
int32_t find_child_iname_id(const MZO_INSTANCE_NAME* iname, const char* child) {
  const MZO_INSTANCE_NAME* parent = iname->get_parent();
  if (!parent) return -1;
  std::string text = iname->get_unit_name_str();
  if (child && *child) {
    if (iname->has_separator() == 0) text += "~";
    text += child;
  }
  return MZO_NAME_MGR::get_iname_id(parent->find_in_children(text.c_str()));
}

TEST(MzoNames, PathsChildrenAndIds) {
  MZO_NAME_MGR mgr;
  MZO_INSTANCE_NAME* a = mgr.get_or_create_path("top|blk|a");
  MZO_INSTANCE_NAME* b = mgr.get_or_create_path("top|blk|b");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(mgr.get_or_create_path("top|blk|a"), a);
  EXPECT_STREQ(a->get_hierarchy_path(), "top|blk|a");
  EXPECT_STREQ(a->get_short_hpath(), "top|blk|a");
  EXPECT_STREQ(a->get_unit_name_str(), "a");
  MZO_INSTANCE_NAME* blk = a->get_parent();
  ASSERT_NE(blk, nullptr);
  EXPECT_EQ(blk->find_in_children("b"), b);
  EXPECT_EQ(blk->find_in_children("c"), nullptr);
  EXPECT_EQ(blk->get_children(), (std::vector<MZO_INSTANCE_NAME*>{a, b}));
  EXPECT_EQ(blk->get_parent()->get_parent(), nullptr);
  // Ids: 1, 2, ... in creation order; 0 for none.
  EXPECT_EQ(MZO_NAME_MGR::get_iname_id(blk->get_parent()), 1);
  EXPECT_EQ(MZO_NAME_MGR::get_iname_id(a), 3);
  EXPECT_EQ(MZO_NAME_MGR::get_iname_id(b), 4);
  EXPECT_EQ(MZO_NAME_MGR::get_iname_id(nullptr), 0);
  EXPECT_EQ(mgr.find_by_id(4), b);
  EXPECT_EQ(mgr.find_path("top|blk"), blk);
  EXPECT_EQ(mgr.find_path("top|x"), nullptr);
  EXPECT_EQ(mgr.get_or_create_path("top||a"), nullptr);
  EXPECT_EQ(mgr.get_or_create_path(""), nullptr);
}

TEST(MzoNames, SynthesizedNamesAreFoundByTheChildSearch) {
  MZO_NAME_MGR mgr;
  MZO_INSTANCE_NAME* reg = mgr.get_or_create_path("top|reg");
  EXPECT_EQ(find_child_iname_id(reg, "out"), 0);  // nothing registered yet
  MZO_INSTANCE_NAME* syn = reg->create_synthesized_name("out");
  ASSERT_NE(syn, nullptr);
  EXPECT_STREQ(syn->get_hierarchy_path(), "top|reg~out");
  EXPECT_EQ(find_child_iname_id(reg, "out"), MZO_NAME_MGR::get_iname_id(syn));
  EXPECT_GT(MZO_NAME_MGR::get_iname_id(syn), 0);
  EXPECT_EQ(reg->create_synthesized_name("out"), syn);
  // A unit name that ends with the separator takes the text directly.
  MZO_INSTANCE_NAME* sep = mgr.get_or_create_path("top|mem~");
  MZO_INSTANCE_NAME* syn2 = sep->create_synthesized_name("q");
  EXPECT_STREQ(syn2->get_hierarchy_path(), "top|mem~q");
  EXPECT_EQ(find_child_iname_id(sep, "q"), MZO_NAME_MGR::get_iname_id(syn2));
  // The empty text names the instance itself.
  EXPECT_EQ(find_child_iname_id(reg, ""), MZO_NAME_MGR::get_iname_id(reg));
}

// A synthesized name is one name whichever way its text was reached: by path before or after
// it was synthesized, from another source whose unit and text join to the same unit, or again
// from its own source among that source's other synthesized names.
TEST(MzoNames, SynthesizedNamesAreOneNameWhicheverWayTheyAreMade) {
  {
    MZO_NAME_MGR mgr;
    MZO_INSTANCE_NAME* a = mgr.get_or_create_path("top|a");
    MZO_INSTANCE_NAME* x = a->create_synthesized_name("x");
    MZO_INSTANCE_NAME* y = a->create_synthesized_name("y");
    EXPECT_EQ(mgr.get_or_create_path("top|a~y"), y);  // found by path after being synthesized
    EXPECT_EQ(mgr.find_path("top|a~x"), x);
    EXPECT_EQ(a->create_synthesized_name("x"), x);
    EXPECT_EQ(a->create_synthesized_name("y"), y);
    EXPECT_EQ(mgr.size(), 4u);  // top, a, a~x, a~y
  }
  {
    MZO_NAME_MGR mgr;
    MZO_INSTANCE_NAME* a = mgr.get_or_create_path("top|a");
    MZO_INSTANCE_NAME* made = mgr.get_or_create_path("top|a~x");  // made by path first
    EXPECT_EQ(a->create_synthesized_name("x"), made);
    EXPECT_EQ(mgr.size(), 3u);
  }
  {
    MZO_NAME_MGR mgr;
    MZO_INSTANCE_NAME* a = mgr.get_or_create_path("top|a");
    MZO_INSTANCE_NAME* abc = a->create_synthesized_name("b~c");  // "a~b~c"
    MZO_INSTANCE_NAME* ab = a->create_synthesized_name("b");     // "a~b"
    EXPECT_STREQ(abc->get_hierarchy_path(), "top|a~b~c");
    EXPECT_EQ(ab->create_synthesized_name("c"), abc);
    EXPECT_EQ(mgr.size(), 4u);
  }
  {
    MZO_NAME_MGR mgr;
    MZO_INSTANCE_NAME* a = mgr.get_or_create_path("top|a");
    MZO_INSTANCE_NAME* ab = a->create_synthesized_name("b");
    MZO_INSTANCE_NAME* abc = ab->create_synthesized_name("c");
    EXPECT_EQ(a->create_synthesized_name("b~c"), abc);
    EXPECT_EQ(a->get_parent()->get_children(), (std::vector<MZO_INSTANCE_NAME*>{a, ab, abc}));
    EXPECT_EQ(MZO_NAME_MGR::get_iname_id(abc), 4);
  }
  {
    MZO_NAME_MGR mgr;
    MZO_INSTANCE_NAME* a = mgr.get_or_create_path("top|a");
    MZO_INSTANCE_NAME* x = a->create_synthesized_name("x");
    MZO_INSTANCE_NAME* aqr = a->create_synthesized_name("q~r");
    EXPECT_STREQ(aqr->get_hierarchy_path(), "top|a~q~r");
    EXPECT_EQ(a->create_synthesized_name("x"), x);
    EXPECT_EQ(mgr.size(), 4u);
  }
}

// The same unit name under many parents and at the top is a distinct name each time, found again
// by path, by id and among its parent's children once thousands of names exist.
TEST(MzoNames, ManyNamesWithSharedUnitsStayApart) {
  MZO_NAME_MGR mgr;
  constexpr int PARENTS = 3000;
  std::vector<MZO_INSTANCE_NAME*> q, syn;
  for (int i = 0; i < PARENTS; ++i) {
    q.push_back(mgr.get_or_create_path(("top|b" + std::to_string(i) + "|q").c_str()));
    syn.push_back(q.back()->create_synthesized_name("out"));
  }
  MZO_INSTANCE_NAME* top_q = mgr.get_or_create_top("q");
  EXPECT_EQ(mgr.find_path("q"), top_q);
  EXPECT_EQ(mgr.size(), static_cast<size_t>(1 + 3 * PARENTS + 1));
  for (int i = 0; i < PARENTS; ++i) {
    const std::string parent = "top|b" + std::to_string(i);
    ASSERT_NE(q[static_cast<size_t>(i)], top_q);
    EXPECT_STREQ(q[static_cast<size_t>(i)]->get_hierarchy_path(), (parent + "|q").c_str());
    EXPECT_STREQ(q[static_cast<size_t>(i)]->get_unit_name_str(), "q");
    EXPECT_STREQ(syn[static_cast<size_t>(i)]->get_unit_name_str(), "q~out");
    EXPECT_EQ(mgr.find_path((parent + "|q~out").c_str()), syn[static_cast<size_t>(i)]);
    EXPECT_EQ(mgr.find_by_id(MZO_NAME_MGR::get_iname_id(q[static_cast<size_t>(i)])), q[static_cast<size_t>(i)]);
    EXPECT_EQ(q[static_cast<size_t>(i)]->get_parent()->get_children(),
              (std::vector<MZO_INSTANCE_NAME*>{q[static_cast<size_t>(i)], syn[static_cast<size_t>(i)]}));
  }
}

// A name's 32-bit handle answers the name again, whichever manager and chunk it lies in, while
// chunks of managers that went are given to new ones; the low three bits stay clear for a tag.
TEST(MzoNames, HandlesAnswerTheirNamesAcrossManagersAndChunks) {
  EXPECT_EQ(MZO_NAME_MGR::handle_of(nullptr), 0u);
  EXPECT_EQ(MZO_NAME_MGR::name_of_handle(0), nullptr);
  auto make_names = [](MZO_NAME_MGR& mgr, const char* top, int count) {
    std::vector<MZO_INSTANCE_NAME*> names;
    for (int i = 0; i < count; ++i)  // past two chunks of names
      names.push_back(mgr.get_or_create_path((std::string(top) + "|n" + std::to_string(i)).c_str()));
    return names;
  };
  auto expect_round_trips = [](const std::vector<MZO_INSTANCE_NAME*>& names) {
    for (MZO_INSTANCE_NAME* n : names) {
      const uint32_t handle = MZO_NAME_MGR::handle_of(n);
      ASSERT_NE(handle, 0u);
      ASSERT_EQ(handle & 7u, 0u);
      ASSERT_EQ(MZO_NAME_MGR::name_of_handle(handle), n);
    }
  };
  MZO_NAME_MGR kept;
  const std::vector<MZO_INSTANCE_NAME*> kept_names = make_names(kept, "kept", 6000);
  {
    MZO_NAME_MGR gone;
    expect_round_trips(make_names(gone, "gone", 6000));
  }
  MZO_NAME_MGR later;
  const std::vector<MZO_INSTANCE_NAME*> later_names = make_names(later, "later", 6000);
  expect_round_trips(kept_names);
  expect_round_trips(later_names);
  EXPECT_STREQ(MZO_NAME_MGR::name_of_handle(MZO_NAME_MGR::handle_of(later_names.back()))->get_hierarchy_path(),
               "later|n5999");
}

// A synthesized name reads the same path and unit whenever they are first asked for: before or
// after a child of it is made, at the top, and with names of another manager made in between;
// each name answers its own manager and id across chunks of names.
TEST(MzoNames, SynthesizedPathsReadTheSameWhenAskedLate) {
  MZO_NAME_MGR mgr;
  MZO_NAME_MGR other;
  MZO_INSTANCE_NAME* a = mgr.get_or_create_path("top|blk|a");
  MZO_INSTANCE_NAME* x = a->create_synthesized_name("x");
  MZO_INSTANCE_NAME* y = a->create_synthesized_name("y");
  MZO_INSTANCE_NAME* elsewhere = other.get_or_create_path("top|blk|a");
  EXPECT_STREQ(y->get_unit_name_str(), "a~y");
  EXPECT_EQ(y->has_separator(), 0);
  MZO_INSTANCE_NAME* c = x->get_or_create_child("c");  // the child's path needs its parent's
  EXPECT_STREQ(c->get_hierarchy_path(), "top|blk|a~x|c");
  EXPECT_STREQ(x->get_hierarchy_path(), "top|blk|a~x");
  EXPECT_STREQ(x->get_unit_name_str(), "a~x");
  EXPECT_STREQ(y->get_short_hpath(), "top|blk|a~y");
  EXPECT_STREQ(y->get_unit_name_str(), "a~y");
  EXPECT_EQ(a->create_synthesized_name("y"), y);
  EXPECT_EQ(mgr.find_path("top|blk|a~x|c"), c);
  MZO_INSTANCE_NAME* t = mgr.get_or_create_top("t");
  MZO_INSTANCE_NAME* to = t->create_synthesized_name("o");
  EXPECT_EQ(to->get_parent(), nullptr);
  EXPECT_STREQ(to->get_hierarchy_path(), "t~o");
  EXPECT_EQ(mgr.find_path("t~o"), to);
  EXPECT_STREQ(elsewhere->get_hierarchy_path(), "top|blk|a");
  EXPECT_EQ(elsewhere->get_name_mgr(), &other);
  EXPECT_EQ(MZO_NAME_MGR::get_iname_id(elsewhere), 3);
  // Enough names for several chunks: ids, managers and paths hold on both sides of each border.
  std::vector<MZO_INSTANCE_NAME*> many;
  auto text_of = [](int i) {
    std::string text = "n";
    text += std::to_string(i);
    return text;
  };
  for (int i = 0; i < 10000; ++i) many.push_back(t->create_synthesized_name(text_of(i).c_str()));
  for (int i = 0; i < 10000; ++i) {
    MZO_INSTANCE_NAME* n = many[static_cast<size_t>(i)];
    ASSERT_EQ(MZO_NAME_MGR::get_iname_id(n), 9 + i);
    ASSERT_EQ(mgr.find_by_id(9 + i), n);
    ASSERT_EQ(n->get_name_mgr(), &mgr);
    ASSERT_EQ(std::string(n->get_hierarchy_path()), "t~" + text_of(i));
  }
}

// Synthesized texts that begin one another stay distinct names, whether a name's path was
// written (o) or not (out, outx); a unit that is only a beginning finds none. Flags stay with the
// name they were set on.
TEST(MzoNames, TextsThatBeginOneAnotherAndFlagsStayApart) {
  MZO_NAME_MGR mgr;
  MZO_INSTANCE_NAME* a = mgr.get_or_create_path("top|a");
  MZO_INSTANCE_NAME* out = a->create_synthesized_name("out");
  MZO_INSTANCE_NAME* o = a->create_synthesized_name("o");
  MZO_INSTANCE_NAME* outx = a->create_synthesized_name("outx");
  EXPECT_STREQ(o->get_hierarchy_path(), "top|a~o");
  const struct {
    const char* text;
    MZO_INSTANCE_NAME* name;
  } cases[] = {{"out", out}, {"o", o}, {"outx", outx}};
  for (const auto& c : cases) {
    EXPECT_EQ(a->create_synthesized_name(c.text), c.name) << c.text;
    EXPECT_EQ(mgr.find_path((std::string("top|a~") + c.text).c_str()), c.name) << c.text;
  }
  EXPECT_EQ(mgr.find_path("top|a~ou"), nullptr);
  EXPECT_EQ(mgr.find_path("top|a~outxy"), nullptr);
  EXPECT_STREQ(outx->get_unit_name_str(), "a~outx");
  EXPECT_EQ(mgr.size(), 5u);

  out->set_flag(MZO_IN_VIRTUAL_PIN);
  o->set_flag(MZO_OUT_VIRTUAL_PIN);
  EXPECT_EQ(out->get_flags(), static_cast<uint32_t>(MZO_IN_VIRTUAL_PIN));
  EXPECT_EQ(o->get_flags(), static_cast<uint32_t>(MZO_OUT_VIRTUAL_PIN));
  EXPECT_EQ(a->get_flags(), 0u);
  EXPECT_FALSE(outx->check_flag(MZO_IN_VIRTUAL_PIN | MZO_OUT_VIRTUAL_PIN));
  out->clear_flag(MZO_IN_VIRTUAL_PIN);
  EXPECT_FALSE(out->check_flag(MZO_IN_VIRTUAL_PIN));
  EXPECT_TRUE(o->check_flag(MZO_OUT_VIRTUAL_PIN));
}

TEST(MzoNames, FlagWordAndOptions) {
  std::string error;
  auto d = fx_load_text(R"(
family 0
atomtype 1
atom 1 1 top|dst
  flags 8
  option 183 top|src1 0
  option 183 top|src2 1
  option 184 top|src1 1
atom 2 1 top|other
)", "names.fx", &error);
  ASSERT_TRUE(d) << error;
  MZO_INSTANCE_NAME* dst = d->netlist().get_atom(1)->get_instance_name();
  EXPECT_TRUE(dst->check_flag(MZO_OUT_VIRTUAL_PIN));
  EXPECT_FALSE(dst->check_flag(MZO_IN_VIRTUAL_PIN));
  dst->flag_word() |= 0x2000u;
  EXPECT_TRUE(dst->check_flag(0x2000u));
  std::vector<MZO_BOOL_OPTION*> opts;
  MZO_BOOL_OPTION::get_multi_bool_options(dst, 183, opts, 0);
  ASSERT_EQ(opts.size(), 2u);
  EXPECT_STREQ(opts[0]->cast_source_to_iname()->get_hierarchy_path(), "top|src1");
  EXPECT_FALSE(opts[0]->get_value());
  EXPECT_TRUE(opts[1]->get_value());
  opts[0]->get_assignment()->set_flag(1, nullptr);
  EXPECT_TRUE(opts[0]->get_assignment()->check_flag(1));
  opts.clear();
  MZO_BOOL_OPTION::get_multi_bool_options(d->netlist().get_atom(2)->get_instance_name(), 183, opts, 0);
  EXPECT_TRUE(opts.empty());
  MZO_BOOL_OPTION::get_multi_bool_options(nullptr, 183, opts, 0);
  EXPECT_TRUE(opts.empty());
  EXPECT_EQ(MZO_BOOL_OPTION::get_bool_option(nullptr, 858), nullptr);
}

// Holders with the setters the configuration interface fills (the host's holder classes have the
// same calls).
struct ENUM_HOLDER {
  uint32_t ordinal = 77;
  void set_ordinal(uint32_t v) { ordinal = v; }
};
struct TIME_HOLDER {
  enum UNIT { UNIT_PS = 2 };
  int64_t value = -1;
  int unit = -1;
  void set(int64_t v, UNIT u) {
    value = v;
    unit = u;
  }
};
struct BITS_HOLDER {
  std::vector<bool> bits;
  uint32_t size = 0;
  void reserve(uint32_t n) { bits.resize(n); }
  void set_size(uint32_t n) { size = n; }
  void set(uint32_t i, bool v) { bits.at(i) = v; }
};

TEST(WuhInterface, EveryParameterKindAndItsAbsence) {
  std::string error;
  auto d = fx_load_text(R"(
family 0
atomtype 1
atom 1 1 top|a
  p enum 72 3
  p int 191 -5
  p uint 518 4000000000
  p bool 631 1
  p time 5 8ns
  p time 7 125
  p bits 0 87:0,9,86
  p iint 120 2 44
atom 2 1 top|b
)", "params.fx", &error);
  ASSERT_TRUE(d) << error;
  const WUH_INTERFACE& w = d->wuh();
  const GNR_ATOM_NODE* a = d->netlist().get_atom(1);
  const GNR_ATOM_NODE* b = d->netlist().get_atom(2);

  ENUM_HOLDER e;
  EXPECT_TRUE(w.get_enum_data(a, 72, &e));
  EXPECT_EQ(e.ordinal, 3u);
  int i = 9;
  EXPECT_TRUE(w.get_int_data(a, 191, &i));
  EXPECT_EQ(i, -5);
  unsigned u = 0;
  EXPECT_TRUE(w.get_uint_data(a, 518, &u));
  EXPECT_EQ(u, 4000000000u);
  bool flag = false;
  EXPECT_TRUE(w.get_bool_data(a, 631, &flag));
  EXPECT_TRUE(flag);
  TIME_HOLDER t;
  EXPECT_TRUE(w.get_time_data(a, 5, &t));
  EXPECT_EQ(t.value, 8000);
  EXPECT_EQ(t.unit, TIME_HOLDER::UNIT_PS);
  EXPECT_TRUE(w.get_time_data(a, 7, &t));
  EXPECT_EQ(t.value, 125);
  BITS_HOLDER bits;
  EXPECT_TRUE(w.get_bitvec_data(a, 0, &bits));
  EXPECT_EQ(bits.size, 87u);
  ASSERT_EQ(bits.bits.size(), 87u);
  EXPECT_TRUE(bits.bits[0]);
  EXPECT_TRUE(bits.bits[9]);
  EXPECT_TRUE(bits.bits[86]);
  EXPECT_FALSE(bits.bits[1]);
  int ii = 0;
  EXPECT_TRUE(w.get_indexed_int_data(a, 120, 2, &ii));
  EXPECT_EQ(ii, 44);

  // Absent: false, and the out value keeps what the caller preset.
  ENUM_HOLDER e2;
  int i2 = 9;
  bool b2 = true;
  unsigned u2 = 7;
  TIME_HOLDER t2;
  BITS_HOLDER bits2;
  EXPECT_FALSE(w.get_enum_data(b, 72, &e2));
  EXPECT_EQ(e2.ordinal, 77u);
  EXPECT_FALSE(w.get_int_data(b, 191, &i2));
  EXPECT_EQ(i2, 9);
  EXPECT_FALSE(w.get_int_data(a, 72, &i2));  // an enum parameter is not an int one
  EXPECT_FALSE(w.get_bool_data(b, 631, &b2));
  EXPECT_TRUE(b2);
  EXPECT_FALSE(w.get_uint_data(a, 519, &u2));
  EXPECT_EQ(u2, 7u);
  EXPECT_FALSE(w.get_time_data(b, 5, &t2));
  EXPECT_EQ(t2.value, -1);
  EXPECT_FALSE(w.get_bool_vector_data(b, 0, &bits2));
  EXPECT_FALSE(w.get_indexed_int_data(a, 120, 1, &i2));
  EXPECT_FALSE(w.get_int_data(nullptr, 191, &i2));
}

TEST(WuhInterface, BadParameterValuesAreErrors) {
  struct CASE {
    const char* line;
    const char* error;
  } cases[] = {
      {"  p bool 1 2\n", "params.fx:3: number '2' out of range"},
      {"  p uint 1 -1\n", "params.fx:3: number '-1' out of range"},
      {"  p time 1 8xs\n", "params.fx:3: malformed number '8xs'"},
      {"  p bits 0 8:8\n", "params.fx:3: number '8' out of range"},
      {"  p int 1 0x\n", "params.fx:3: malformed number '0x'"},
  };
  for (const CASE& c : cases) {
    std::string error;
    auto d = fx_load_text((std::string("atomtype 1\natom 1 1 a\n") + c.line).c_str(), "params.fx", &error);
    EXPECT_FALSE(d) << c.line;
    EXPECT_EQ(error, c.error) << c.line;
  }
}

}  // namespace
