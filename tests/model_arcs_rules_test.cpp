// Arc rules of the model-arc flow: which arcs of RAM, LUT-RAM, clock and other blocks are not
// built (by atom type, parameters, family and switch), the RAM block's port B read as port A, its
// output and input remapping by data width, and the input-delay merge and shift.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "db_cut/db_cut.h"
#include "db_gnr_re/db_gnr_re.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "model_arcs_support.h"

namespace {

// Stores an enum parameter on the atom. The block rules below read their modes this way, under ids
// 29, 42 and 3517.
void set_enum(GNR_ATOM_NODE* atom, uint32_t id, int64_t value) {
  GNR_ATOM_PARAM p;
  p.kind = GNR_PARAM_ENUM;
  p.id = id;
  p.value = value;
  atom->set_param(p);
}

// Atoms are given the address of this object, so it lives at namespace scope and outlasts each
// test's host. Having one set is what makes an atom count as routed here.
GNR_RE_NODE g_routing_element(5);

// Puts a RAM block into the port-B-as-A condition: routed, single-port mode 1, flag 31 on port
// A, packed into physical port B.
void port_b_as_a(GNR_ATOM_NODE* atom) {
  // The four settings work together as one condition, and the swap and clear tests rely on the
  // complete set. Mode, flag and physical port go to the cut store, while the routing element sits
  // on the atom.
  atom->set_routing_element(&g_routing_element);
  cut_set_ram_value(atom, CUT_RAM_MODE, 0, 1);
  cut_set_ram_mode_flag(atom, 0, 31, true);
  cut_set_ram_value(atom, CUT_RAM_PHYSICAL_PORT, 0, 1);
}

// One question to the skip rule. The setup runs on the new atom before the visitor is made, and
// the arc is built from src and dst alone, so no timing model is needed.
struct SKIP_CASE {
  const char* what;
  int32_t family;
  int32_t atom_type;
  std::function<void(GNR_ATOM_NODE*)> setup;
  GUMB_ARC_PORT src;
  GUMB_ARC_PORT dst;
  bool skipped;
};

void none(GNR_ATOM_NODE*) {}

TEST(ModelArcsRules, SkippedAndKeptArcs) {
  const auto feed_through = [](int64_t f) { return [f](GNR_ATOM_NODE* a) { set_enum(a, 29, f); }; };
  const auto clkbuf = [](int64_t r) { return [r](GNR_ATOM_NODE* a) { set_enum(a, 42, r); }; };
  const auto clkctrl = [](int64_t c) { return [c](GNR_ATOM_NODE* a) { set_enum(a, 3517, c); }; };
  // The arguments are the clear inputs used by port A's address, port B's address, port A's output
  // and port B's output, in that order. A value of 37 or 38 is the type of the clear input in the
  // arcs below; 9662 matches neither, so that register has no clear from them.
  const auto clears = [](int32_t a_addr, int32_t b_addr, int32_t a_out, int32_t b_out) {
    // The values are captured by copy because the returned function runs later, when the
    // parameters of the outer call are gone.
    return [=](GNR_ATOM_NODE* a) {
      cut_set_ram_value(a, CUT_RAM_INPUT_PHYSICAL_CLEAR, 107, a_addr);
      cut_set_ram_value(a, CUT_RAM_INPUT_PHYSICAL_CLEAR, 108, b_addr);
      cut_set_ram_value(a, CUT_RAM_OUTPUT_PHYSICAL_CLEAR, 41, a_out);
      cut_set_ram_value(a, CUT_RAM_OUTPUT_PHYSICAL_CLEAR, 42, b_out);
    };
  };
  // The width goes to slot 1, port B, since the mode 3 rule looks there: with 32 the arc from 256
  // to 513 is skipped, with 16 it is kept.
  const auto ram_mode = [](int32_t m, int32_t wb) {
    return [=](GNR_ATOM_NODE* a) {
      cut_set_ram_value(a, CUT_RAM_MODE, 0, m);
      cut_set_ram_value(a, CUT_RAM_DATA_WIDTH, 1, wb);
    };
  };
  // Neighbouring rows mostly differ in one fact, so a failure points at one rule. For 505 in mode
  // 1, source index 2 keeps destination index 2 + 2 = 4 and drops 3. A clear arc from input 37 to
  // 88[101] is kept when port A's address clear is 37 and dropped when it is 38, but 37 to the
  // plain address register 88[0] is dropped even if the four clears are 37. In the port-B-as-A
  // row, B's own clear is 38, yet the arc from 37 stays because A's value is read.
  const SKIP_CASE cases[] = {
      // The general table.
      {"port 145 as source", 7, 191, none, ma_in(145), ma_out(3), true},
      {"port 145 as destination", 7, 228, none, ma_bur(28), ma_bur(145), true},
      {"ordinary arc", 7, 191, none, ma_in(12), ma_out(3), false},
      {"port 145 elsewhere", 7, 230, none, ma_in(145), ma_out(3), false},
      {"226 register source", 7, 226, none, ma_bur(28), ma_out(509), true},
      {"224 clock to 3", 7, 224, none, ma_in(33), ma_out(3), true},
      {"224 clock to 4", 7, 224, none, ma_in(33), ma_out(4), false},
      {"553 pair", 7, 553, none, ma_in(6889), ma_out(7845), true},
      {"375 pair", 7, 375, none, ma_in(579), ma_out(159), true},
      {"375 other pair", 7, 375, none, ma_in(579), ma_out(158), false},
      {"207 pair", 7, 207, none, ma_in(177), ma_bur(129), true},
      {"212 pair", 7, 212, none, ma_bur(565), ma_bur(28), true},
      {"506 buried 45", 7, 506, none, ma_bur(45), ma_out(1), true},
      {"613 input 45", 7, 613, none, ma_in(45), ma_out(1), false},
      {"389 pair", 7, 389, none, ma_bur(165), ma_out(525), true},
      {"738 input to output", 7, 738, none, ma_in(3308), ma_out(1), true},
      {"738 input to buried", 7, 738, none, ma_in(3308), ma_bur(1), false},
      // LUT-RAM.
      {"lutram write data to data out", 7, 193, none, ma_in(107), ma_out(42), true},
      {"lutram write data to data-out register", 7, 378, none, ma_in(171), ma_bur(95), true},
      {"lutram write data to output 41", 7, 193, none, ma_in(107), ma_out(41), false},
      {"lutram memory feed-through", 7, 193, feed_through(2), ma_bur(128, 0), ma_out(42), true},
      {"lutram memory without feed-through", 7, 193, feed_through(0), ma_bur(128, 0), ma_out(42), false},
      {"lutram clock mux feed-through", 7, 193, feed_through(2), ma_bur(128, 1), ma_out(42), false},
      {"lutram clock 0 keeps all, family 7", 7, 193, none, ma_in(33), ma_bur(151), false},
      {"lutram clock 0 to clock 1 register, family 17", 17, 193, none, ma_in(33), ma_bur(151), true},
      {"lutram clock 0 to clock mux 2, family 17", 17, 378, none, ma_in(33), ma_bur(128, 2), true},
      {"lutram clock 0 to clock mux 1, family 17", 17, 378, none, ma_in(33), ma_bur(128, 1), false},
      {"lutram clock 1 to its register, family 17", 17, 193, none, ma_in(34), ma_bur(151), false},
      {"lutram clock 1 to another register, family 17", 17, 193, none, ma_in(34), ma_bur(87), true},
      // Clock buffer.
      {"clkbuf mode 1 to output", 7, 195, clkbuf(1), ma_in(8), ma_out(22), true},
      {"clkbuf mode 0 to output", 7, 380, clkbuf(0), ma_in(8), ma_out(22), false},
      {"clkbuf mode 2 to register 1", 7, 195, clkbuf(2), ma_in(8), ma_bur(28, 1), true},
      {"clkbuf mode 2 to register 0", 7, 195, clkbuf(2), ma_in(8), ma_bur(28, 0), false},
      {"clkbuf mode 1 to register 1", 7, 195, clkbuf(1), ma_in(8), ma_bur(28, 1), false},
      // Clock control.
      {"clkctrl 3608 always", 7, 737, clkctrl(1), ma_in(3608), ma_out(4772), true},
      {"clkctrl mode 1 at index + 2", 7, 505, clkctrl(1), ma_in(3609, 2), ma_bur(28, 4), false},
      {"clkctrl mode 1 elsewhere", 7, 505, clkctrl(1), ma_in(3609, 2), ma_bur(28, 3), true},
      {"clkctrl mode 3 to output", 7, 737, clkctrl(3), ma_in(3609), ma_out(4772), true},
      {"clkctrl 737 mode 3 to register", 7, 737, clkctrl(3), ma_in(3609, 2), ma_bur(28, 3), false},
      {"clkctrl 505 mode 0", 7, 505, clkctrl(0), ma_in(3609, 2), ma_bur(28, 4), true},
      {"clkctrl 737 mode 0", 7, 737, clkctrl(0), ma_in(3609, 2), ma_bur(28, 3), false},
      // RAM block clears and address registers.
      {"ram clear 0 to port A clear register, used", 7, 230, clears(37, 9662, 9662, 9662), ma_in(37), ma_bur(88, 101), false},
      {"ram clear 0 to port A clear register, unused", 7, 230, clears(38, 9662, 9662, 9662), ma_in(37), ma_bur(88, 101), true},
      {"ram clear 0 to port A address", 7, 230, clears(37, 37, 37, 37), ma_in(37), ma_bur(88, 0), true},
      {"ram clear 0 to port B data out", 7, 230, clears(9662, 9662, 9662, 37), ma_in(37), ma_bur(95), false},
      {"ram clear 1 to port A data out", 7, 230, clears(9662, 9662, 37, 9662), ma_in(38), ma_bur(90), true},
      {"ram clear 1 to port A address", 7, 230, none, ma_in(38), ma_bur(88, 4), false},
      {"ram clear 1 to port B address", 7, 230, clears(38, 38, 38, 38), ma_in(38), ma_bur(93, 4), true},
      {"ram port B clear reads port A's", 7, 230,
       [&](GNR_ATOM_NODE* a) { clears(37, 38, 9662, 9662)(a); port_b_as_a(a); }, ma_in(37), ma_bur(93, 101), false},
      {"ram port B clear of its own", 7, 230, clears(37, 38, 9662, 9662), ma_in(37), ma_bur(93, 101), true},
      {"ram stall, family 7", 7, 230, none, ma_in(81), ma_bur(88, 100), true},
      {"ram stall, family 48", 48, 230, none, ma_in(81), ma_bur(93, 101), false},
      {"ram 92 to address", 7, 230, none, ma_in(92), ma_bur(88, 5), true},
      {"ram 92 to stall", 7, 230, none, ma_in(92), ma_bur(88, 100), false},
      {"ram 104 to B address", 7, 230, none, ma_in(104), ma_bur(93, 3), true},
      {"ram 107 to A stall", 7, 230, none, ma_in(107), ma_bur(88, 100), true},
      {"ram 108 to B clear", 7, 230, none, ma_in(108), ma_bur(93, 101), true},
      {"ram data out to data out", 7, 230, none, ma_bur(90), ma_bur(95), true},
      // RAM modes.
      {"ram mode 3 input 88 to 258", 7, 230, ram_mode(3, 16), ma_in(88), ma_bur(258), true},
      {"ram mode 1 input 88 to 258", 7, 230, ram_mode(1, 16), ma_in(88), ma_bur(258), false},
      {"ram mode 3 width 32", 7, 230, ram_mode(3, 32), ma_bur(256), ma_out(513), true},
      {"ram mode 3 width 16", 7, 230, ram_mode(3, 16), ma_bur(256), ma_out(513), false},
      {"ram mode 29 258 to output", 7, 230, ram_mode(29, 16), ma_bur(258), ma_out(41), true},
      {"ram mode 29 read enable, family 9", 9, 230, ram_mode(29, 16), ma_in(101), ma_bur(257), true},
      {"ram mode 29 read enable, family 7", 7, 230, ram_mode(29, 16), ma_in(101), ma_bur(257), false},
  };
  for (const SKIP_CASE& c : cases) {
    SCOPED_TRACE(c.what);
    // The cut settings are made without naming a host, so a new host does not clear them. Without
    // the reset, a mode or clear from an earlier row could decide this one.
    cut_reset();
    ZEP_TEST_HOST host(c.family);
    GNR_ATOM_NODE* atom = host.design().add_atom(1, c.atom_type, "top|block");
    c.setup(atom);
    MODEL_ARC_VISITOR v(&host.args());
    EXPECT_EQ(v.skip_timing_arc(atom, ma_arc(c.src, c.dst)), c.skipped);
  }
}

// With the switch on, a LUT-RAM of any family keeps only each clock's own registers.
TEST(ModelArcsRules, DuplicateClockArcSwitch) {
  // The switch is set before the visitor is made and is global to the process, so it has to be
  // unset at the end or later tests would run with it. The checks between are EXPECT, which carry
  // on after a failure; an ASSERT could return early and leave the switch on.
  cfg_set_value("zep_mlab_cut_duplicate_clock_arc", "1");
  ZEP_TEST_HOST host(7);
  GNR_ATOM_NODE* atom = host.design().add_atom(1, 193, "top|mlab");
  MODEL_ARC_VISITOR v(&host.args());
  // Without the switch the same arc is kept in family 7, as the table above shows. Register 87
  // belongs to clock 0 and stays in both cases.
  EXPECT_TRUE(v.skip_timing_arc(atom, ma_arc(ma_in(33), ma_bur(151))));
  EXPECT_FALSE(v.skip_timing_arc(atom, ma_arc(ma_in(33), ma_bur(87))));
  cfg_unset_value("zep_mlab_cut_duplicate_clock_arc");
}

TEST(ModelArcsRules, MissingModeParametersAreErrors) {
  ZEP_TEST_HOST host(7);
  GNR_ATOM_NODE* clkbuf = host.design().add_atom(1, 380, "top|clkbuf");
  GNR_ATOM_NODE* clkctrl = host.design().add_atom(2, 505, "top|clkctrl");
  GNR_ATOM_NODE* lutram = host.design().add_atom(3, 193, "top|lutram");
  MODEL_ARC_VISITOR v(&host.args());
  // Input 12 to output 3 is an arc that no clock rule in the table names, and it still fails. The
  // mode is therefore read before the ports are looked at, and an atom of these types needs it for
  // whatever arc is asked about.
  EXPECT_EQ(zep_internal_error_of([&] { v.skip_timing_arc(clkbuf, ma_arc(ma_in(12), ma_out(3))); }), "enum_valid");
  EXPECT_EQ(zep_internal_error_of([&] { v.skip_timing_arc(clkctrl, ma_arc(ma_in(12), ma_out(3))); }), "enum_valid");
  // The feed-through mode is optional: without it the mode is 0.
  EXPECT_FALSE(v.skip_timing_arc(lutram, ma_arc(ma_bur(128, 0), ma_out(42))));
}

// wa is the data width of port A and p80 the state of its mode flag 80; together they decide how a
// port type and index move.
struct INPUT_MAP_CASE {
  int32_t wa;
  bool p80;
  int32_t type;
  int32_t index;
  int32_t mapped_type;
  int32_t mapped_index;
};

TEST(ModelArcsRules, RamInputRemapping) {
  // The rows fit an index that loses one for each full five. At width 32, 81[7] becomes 7 - 7/5 =
  // 6, and 93[7] moves to 81 with half the width added: 6 + 16 = 22. At width 40 nothing is lost,
  // so 93[2] gives 2 + 20 = 22. With flag 80 the two ports interleave first: 81[3] becomes 6 and
  // then 5, 93[3] becomes 7 and then 6. Width 64 leaves its index alone.
  const INPUT_MAP_CASE cases[] = {
      {32, false, 93, 7, 81, 22}, {32, false, 81, 7, 81, 6},  {16, false, 81, 9, 81, 8},
      {8, false, 93, 5, 93, 4},   {32, true, 81, 3, 81, 5},   {32, true, 93, 3, 81, 6},
      {40, false, 93, 2, 81, 22}, {40, false, 81, 2, 81, 2},  {64, false, 81, 9, 81, 9},
      {32, false, 172, 1, 171, 3}, {40, true, 172, 0, 171, 2}, {16, false, 172, 1, 172, 1},
      {32, false, 12, 1, 12, 1},
  };
  ZEP_TEST_HOST host(7);
  uint32_t id = 1;
  for (const INPUT_MAP_CASE& c : cases) {
    SCOPED_TRACE(std::to_string(c.wa) + (c.p80 ? " p80 " : " ") + std::to_string(c.type) + "[" + std::to_string(c.index) + "]");
    GNR_ATOM_NODE* ram = host.design().add_atom(id, 230, ("top|ram" + std::to_string(id)).c_str());
    ++id;
    cut_set_ram_value(ram, CUT_RAM_DATA_WIDTH, 0, c.wa);
    cut_set_ram_mode_flag(ram, 0, 80, c.p80);
    DB_INPUT_PORT_TYPE type = ma_itype(c.type);
    int32_t index = c.index;
    // Type and index are both input and output: the call overwrites them in place.
    zep_map_ram_input_port(ram, &type, &index);
    EXPECT_EQ(type, c.mapped_type);
    EXPECT_EQ(index, c.mapped_index);
  }
  // Other atom types keep their ports; the out arguments must be given.
  GNR_ATOM_NODE* other = host.design().add_atom(100, 217, "top|other");
  // On a type 230 atom this width would turn 93[7] into 81[22], so the unchanged result comes from
  // the atom type alone.
  cut_set_ram_value(other, CUT_RAM_DATA_WIDTH, 0, 32);
  DB_INPUT_PORT_TYPE type = ma_itype(93);
  int32_t index = 7;
  zep_map_ram_input_port(other, &type, &index);
  EXPECT_EQ(type, 93);
  EXPECT_EQ(index, 7);
  // The null checks fire even for an atom type that is not remapped, so they come before the test
  // of the type.
  EXPECT_EQ(zep_internal_error_of([&] { zep_map_ram_input_port(other, nullptr, &index); }), "src_itype != 0");
  EXPECT_EQ(zep_internal_error_of([&] { zep_map_ram_input_port(other, &type, nullptr); }), "src_index != 0");
}

// type and index are what the timing arc names; found_type and found_index are where the term has
// to be found on the atom.
struct OUTPUT_MAP_CASE {
  const char* what;
  int32_t mode;
  int32_t wa;
  int32_t wb;
  bool p80;
  bool routed;
  int32_t type;
  int32_t index;
  int32_t found_type;
  int32_t found_index;
};

TEST(ModelArcsRules, RamOutputRemapping) {
  // The two port widths matter separately. In the unrouted single-port row port A is 32 wide and B
  // is 8, and output 42[2] is found at 41[22], which is 2 + 40/2. Once the atom is routed, as in
  // the row after it, 42[2] stays where it is.
  const OUTPUT_MAP_CASE cases[] = {
      {"flag 80, output 42", 2, 16, 16, true, true, 42, 3, 42, 6},     // 7 - 8/5
      {"flag 80, output 41", 2, 16, 16, true, true, 41, 3, 42, 5},     // 6 - 7/5
      {"packed, output 41", 2, 32, 32, false, true, 41, 1, 42, 17},    // 1 + 32/2
      {"packed, output 122", 2, 32, 32, false, true, 122, 7, 121, 22}, // the input rule of 93
      {"packed, output 126", 2, 32, 32, false, true, 126, 1, 125, 3},  // the input rule of 172
      {"single port, output 42", 1, 32, 8, false, false, 42, 2, 41, 22},  // port B read as 40 wide
      {"single port routed, output 42", 1, 16, 16, false, true, 42, 2, 42, 2},
      {"output 121 by input rule of 81", 2, 32, 16, false, true, 121, 7, 121, 6},
      {"unpacked, output 41", 2, 16, 16, false, true, 41, 1, 41, 1},
  };
  for (const OUTPUT_MAP_CASE& c : cases) {
    SCOPED_TRACE(c.what);
    cut_reset();
    ZEP_TEST_HOST host(7);
    GNR_ATOM_NODE* ram = host.design().add_atom(1, 230, "top|ram");
    cut_set_ram_value(ram, CUT_RAM_MODE, 0, c.mode);
    cut_set_ram_value(ram, CUT_RAM_DATA_WIDTH, 0, c.wa);
    cut_set_ram_value(ram, CUT_RAM_DATA_WIDTH, 1, c.wb);
    cut_set_ram_mode_flag(ram, 0, 80, c.p80);
    if (c.routed) ram->set_routing_element(&g_routing_element);
    // The atom gets just the term at the expected place, so a wrong type or index cannot land on
    // another valid term.
    GNR_ATOM_OTERM* expected =
        host.design().netlist().add_oterm(ram, ma_otype(c.found_type), static_cast<uint16_t>(c.found_index));
    // Without this check a failed creation would leave null, and a lookup that finds nothing would
    // then compare equal and pass.
    ASSERT_NE(expected, nullptr);
    MODEL_ARC_VISITOR v(&host.args());
    EXPECT_EQ(v.get_ram_arc_source(ram, ma_otype(c.type), c.index), expected);
  }
  // Other atom types are looked up unchanged.
  ZEP_TEST_HOST host(7);
  GNR_ATOM_NODE* other = host.design().add_atom(1, 217, "top|other");
  GNR_ATOM_OTERM* term = host.design().netlist().add_oterm(other, ma_otype(41), 3);
  MODEL_ARC_VISITOR v(&host.args());
  // The direct lookup returns 41[3] although no mode or width was set for this atom.
  EXPECT_EQ(v.get_ram_arc_source(other, ma_otype(41), 3), term);
}

TEST(ModelArcsRules, PortBIsSwappedOntoPortA) {
  struct CASE {
    GUMB_ARC_PORT src, dst, swapped_src, swapped_dst;
  };
  // The port type changes and the index stays: 92[3] becomes 87[3] and 42[4] becomes 41[4]. Ports
  // that are not port B's, such as input 12 or buried 256, pass through.
  const CASE cases[] = {
      {ma_bur(92, 3), ma_bur(95), ma_bur(87, 3), ma_bur(90)},
      {ma_in(100, 2), ma_bur(259), ma_in(88, 2), ma_bur(257)},
      {ma_in(172, 1), ma_out(42, 4), ma_in(171, 1), ma_out(41, 4)},
      {ma_in(12), ma_out(41), ma_in(12), ma_out(41)},
      {ma_bur(256), ma_in(93), ma_bur(256), ma_in(93)},  // an input destination stays
  };
  ZEP_TEST_HOST host(7);
  GNR_ATOM_NODE* swapped = host.design().add_atom(1, 230, "top|ram_b");
  port_b_as_a(swapped);
  GNR_ATOM_NODE* plain = host.design().add_atom(2, 230, "top|ram");
  MODEL_ARC_VISITOR v(&host.args());
  for (const CASE& c : cases) {
    // The swap rewrites its arguments, so it works on copies. The table row stays intact for the
    // second atom, which lacks the condition and has to keep both types.
    GUMB_ARC_PORT s = c.src, d = c.dst;
    v.swap_ram_arc_ports(swapped, s, d);
    EXPECT_EQ(s.direction, c.swapped_src.direction);
    EXPECT_EQ(s.type, c.swapped_src.type);
    EXPECT_EQ(s.index, c.swapped_src.index);
    EXPECT_EQ(d.type, c.swapped_dst.type);
    EXPECT_EQ(d.index, c.swapped_dst.index);
    GUMB_ARC_PORT ps = c.src, pd = c.dst;
    v.swap_ram_arc_ports(plain, ps, pd);
    EXPECT_EQ(ps.type, c.src.type);
    EXPECT_EQ(pd.type, c.dst.type);
  }
  // Families 48 and 9 never read port B as port A.
  ZEP_TEST_HOST h48(48);
  GNR_ATOM_NODE* ram48 = h48.design().add_atom(1, 230, "top|ram");
  // The atom gets the same four settings as the swapped one above, so the family is the sole
  // difference: 92 and 95 stay here where family 7 gives 87 and 90.
  port_b_as_a(ram48);
  MODEL_ARC_VISITOR v48(&h48.args());
  GUMB_ARC_PORT s = ma_bur(92), d = ma_bur(95);
  v48.swap_ram_arc_ports(ram48, s, d);
  EXPECT_EQ(s.type, 92);
  EXPECT_EQ(d.type, 95);
}

TEST(ModelArcsRules, PhysicalPortB) {
  ZEP_TEST_HOST host(7);
  GNR_ATOM_NODE* ram = host.design().add_atom(1, 230, "top|ram");
  cut_set_ram_value(ram, CUT_RAM_MODE, 0, 4);
  // Flag 31 is set on port 1 here, not on port 0 as in port_b_as_a. The atom has no routing
  // element, and the first answer is still true, so this function does not depend on routing.
  cut_set_ram_mode_flag(ram, 1, 31, true);
  cut_set_ram_value(ram, CUT_RAM_PHYSICAL_PORT, 0, 1);
  EXPECT_TRUE(zep_ram_uses_physical_port_b(ram));
  cut_set_ram_value(ram, CUT_RAM_PHYSICAL_PORT, 0, 0);
  EXPECT_FALSE(zep_ram_uses_physical_port_b(ram));
  // The physical port goes back to 1 so that mode 2 alone explains the next false.
  cut_set_ram_value(ram, CUT_RAM_PHYSICAL_PORT, 0, 1);
  cut_set_ram_value(ram, CUT_RAM_MODE, 0, 2);
  EXPECT_FALSE(zep_ram_uses_physical_port_b(ram));
  cut_set_ram_value(ram, CUT_RAM_MODE, 0, 1);
  // Mode 1 and physical port 1 stay in force, and the false is expected with the flag cleared.
  cut_set_ram_mode_flag(ram, 1, 31, false);
  EXPECT_FALSE(zep_ram_uses_physical_port_b(ram));
}

// An arc line gives four minima and then four maxima, and a dash is an undefined delay. The first
// two arcs share a clock and register type but not an index, so both take part in the merge. The
// third has another clock and extreme values, which would stand out if it were mixed in.
const char kRamArcs[] = R"(family 7
atomtype 230 in 33 34 107 out 41 bur 88 93
atom 1 230 top|ram
tm bcm 1
tm arc 1 in.33.0 bur.88.0 f 50e-12 60e-12 70e-12 80e-12 150e-12 160e-12 170e-12 180e-12
tm arc 1 in.33.0 bur.88.5 f 40e-12 65e-12 75e-12 - 155e-12 150e-12 175e-12 185e-12
tm arc 1 in.34.0 bur.88.0 f 1e-12 1e-12 1e-12 1e-12 900e-12 900e-12 900e-12 900e-12
)";

// The stall register's arc takes the widest corners of every arc of its clock to that register
// type: smaller minima, larger maxima, compared plainly.
TEST(ModelArcsRules, MergeOfMatchingArcs) {
  ZEP_TEST_HOST host(kRamArcs);
  GNR_ATOM_NODE* ram = host.design().netlist().get_atom(1);
  MODEL_ARC_VISITOR v(&host.args());
  // The first minimum becomes min(55, 50, 40) = 40 and the third maximum max(160, 170, 175) = 175.
  // The fourth minimum meets the dash: under plain comparison the undefined value wins over 55 and
  // 80, so the result is undefined as well.
  float d[8] = {55e-12f, 55e-12f, 55e-12f, 55e-12f, 160e-12f, 160e-12f, 160e-12f, 160e-12f};
  v.adjust_ram_input_arc_delays(ram, ma_in(33), ma_bur(88, 100), d);
  const float expected[8] = {40e-12f, 55e-12f, 55e-12f, ZEP_UNDEFINED_ARC_DELAY, 160e-12f, 160e-12f, 175e-12f, 185e-12f};
  // Exact comparison is fine here because the merge picks one of the given values and computes
  // nothing.
  for (int k = 0; k < 8; ++k) EXPECT_EQ(d[k], expected[k]) << "float " << k;
  // Other registers and other clocks are left alone.
  float e[8] = {55e-12f, 55e-12f, 55e-12f, 55e-12f, 160e-12f, 160e-12f, 160e-12f, 160e-12f};
  v.adjust_ram_input_arc_delays(ram, ma_in(33), ma_bur(88, 3), e);
  // Both calls work on the same array, so a change by either shows up below. The arc of clock 34
  // has minima of 1 and maxima of 900, which would replace each of the eight floats.
  v.adjust_ram_input_arc_delays(ram, ma_in(34), ma_bur(88, 101), e);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(e[k], k < 4 ? 55e-12f : 160e-12f) << "float " << k;
  EXPECT_EQ(zep_internal_error_of([&] {
              // The text describes no timing model for atom 2, and merging needs one, so the call
              // stops with an error instead of leaving the delays as they are.
              GNR_ATOM_NODE* unsupported = host.design().add_atom(2, 230, "top|other");
              zep_merge_matching_arc_delays(unsupported, ma_itype(33), ma_btype(88), e);
            }),
            "gumb_manager->is_bcm_flow_supported(gnr_node)");
}

// With ZEP_ADJUST_RAM_INPUT_DELAYS the listed inputs arrive half a nanosecond earlier.
TEST(ModelArcsRules, ShiftOfRamInputs) {
  ZEP_TEST_HOST host(kRamArcs);
  GNR_ATOM_NODE* ram = host.design().netlist().get_atom(1);
  // The third minimum is undefined, to show that the shift leaves that marker alone. Subtracting
  // from it would turn it into an ordinary delay.
  const float start[8] = {1e-9f, 1e-9f, ZEP_UNDEFINED_ARC_DELAY, 1e-9f, 2e-9f, 2e-9f, 2e-9f, 2e-9f};
  {
    // This visitor is made while the switch is still off and ends with its block, so the next one
    // starts after the switch is set.
    MODEL_ARC_VISITOR off(&host.args());
    float d[8];
    std::copy(start, start + 8, d);
    off.adjust_ram_input_arc_delays(ram, ma_in(107), ma_bur(88, 0), d);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(d[k], start[k]);
  }
  cfg_set_value("ZEP_ADJUST_RAM_INPUT_DELAYS", "1");
  MODEL_ARC_VISITOR on(&host.args());
  float d[8];
  std::copy(start, start + 8, d);
  // Minima and maxima move alike: 1 ns becomes 0.5 ns and 2 ns becomes 1.5 ns. The target is
  // address register 0, not the stall register, so the merge does not interfere with these
  // numbers.
  on.adjust_ram_input_arc_delays(ram, ma_in(107), ma_bur(88, 0), d);
  for (int k = 0; k < 8; ++k) {
    // Half a nanosecond earlier, up to the rounding of the last bit (x87 builds round twice).
    const float shifted = start[k] == ZEP_UNDEFINED_ARC_DELAY ? start[k] : static_cast<float>(start[k] - 5e-10f);
    EXPECT_FLOAT_EQ(d[k], shifted) << "float " << k;
  }
  // Clock inputs are not shifted.
  std::copy(start, start + 8, d);
  on.adjust_ram_input_arc_delays(ram, ma_in(34), ma_bur(88, 0), d);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(d[k], start[k]);
  // The switch is global to the process; left on, it would shift the RAM inputs of later tests.
  cfg_unset_value("ZEP_ADJUST_RAM_INPUT_DELAYS");
}

// In the flow: a skipped arc builds nothing, and the RAM block's arcs reach its registers under
// their remapped names.
TEST(ModelArcsRules, FlowOfARamBlock) {
  // The pad drives both RAM inputs, so each arc has a source and the skip rule decides which one
  // is built. The clear arc from 37 aims at address register 0 and the one from 81 at register 7,
  // which lets the register names tell them apart.
  ZEP_TEST_HOST host(R"(include default_types.fx
family 7
atomtype 230 in 37 81 out 41 bur 88
atom 1 407 top|pad
  out 116 0
atom 2 230 top|ram
  in 37 0 <- 1.116.0
  in 81 0 <- 1.116.0
  out 41 0
  ptv 88 15 30
  ptv 88 16 31
atom 3 409 top|read
  in 12 0 <- 2.41.0
tm bcm 2
tm arc 2 in.37.0 bur.88.0 f 1e-12 1e-12 1e-12 1e-12 1e-12 1e-12 1e-12 1e-12
tm arc 2 in.81.0 bur.88.7 f 11e-12 12e-12 13e-12 14e-12 21e-12 22e-12 23e-12 24e-12
)");
  GNR_ATOM_NODE* ram = host.design().netlist().get_atom(2);
  // The value 1 makes this arc negative unate, as the expected cell at the end shows. It has to be
  // in place before the build, which turns it into the edge's unateness.
  cut_set_unateness(ram, CUT_ARC_IB, 81, 88, 1);
  MODEL_ARC_VISITOR v(&host.args());
  bool built = false;
  v.build_bcm_supported_atom(ram, ram->get_output_term_by_type(ma_otype(41), 0), nullptr, built);
  RBQ_NETLIST& n = host.netlist();
  // The clear arc to an address register is never built; the data arc reaches PORT_A_ADDRESS_7.
  RBQ_NODE* address = v.find_cell_node_by_name(ram, "PORT_A_ADDRESS_7");
  ASSERT_NE(address, nullptr);
  EXPECT_EQ(v.find_cell_node_by_name(ram, "PORT_A_ADDRESS_0"), nullptr);
  // A single edge is required before edge 0 is read. It also shows that the skipped clear arc left
  // no edge to a register under some other name.
  ASSERT_EQ(n.num_edges(), 1u);
  const RBQ_EDGE* e = n.get_edge_by_id(0);
  EXPECT_EQ(e->get_dst_node_id(), address->get_id());
  // The edge takes the type of the RAM input that starts the arc, 81, although its end is a
  // register found by name.
  EXPECT_EQ(e->get_edge_type(), 81);
  // The maxima come first in the cell, so 21 to 24 precede 11 to 14. The skipped arc has 1 in each
  // place, which could not be mistaken for these.
  const MA_CELL expected{{21, 22, 23, 24}, {11, 12, 13, 14}, RBQ_NEG_UNATE};
  EXPECT_EQ(ma_cell_of(e->get_delay()), expected);
}

}  // namespace
