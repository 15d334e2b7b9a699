// Buried ports of timing arcs: the register-name table (with the FIFO-mode dependent type), the
// output types that carry buried ports, the nodes made through a carrying term or by name, the
// "CANNOT CREATE BURIED PORT" error, the cell-node searches, and arcs whose buried ends sit on
// output terms.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "db_mzo/mzo_names.h"
#include "db_port_id_sys.h"
#include "model_arcs_support.h"
#include "nrv_bool_vector_sys.h"

namespace {

// The using-declaration makes the touched-node bits of the base visitor readable from a test;
// CarriedNodeIsReturnedUnmarkedInAnUpdate tests them by node id.
class NAMES_VISITOR : public MODEL_ARC_VISITOR {
 public:
  using MODEL_ARC_VISITOR::MODEL_ARC_VISITOR;
  using ZEP_RECURSIVE_VISITOR::m_touched_nodes;
};

// The port record of a buried arc end with its index.
DB_PORT_ID record(int32_t buried_type, uint16_t index) {
  // The arc end is built first and its leading bytes are then copied over the record, so this
  // works just as long as GUMB_ARC_PORT is at least as large as DB_PORT_ID and starts with the
  // same layout. A change to either struct has to keep the two in step.
  const GUMB_ARC_PORT end = ma_bur(buried_type, index);
  DB_PORT_ID id;
  std::memcpy(static_cast<void*>(&id), &end, sizeof id);
  return id;
}

// The name the table gives, or "(none)".
std::string name_of(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, int32_t buried_type, uint16_t index) {
  // The lookup gets no buffer size, so a name has to fit in 64 bytes with its terminator. The
  // starting text exposes a lookup that returns true without writing: the row would then compare
  // against "unchanged".
  char name[64] = "unchanged";
  const DB_PORT_ID r = record(buried_type, index);
  return v.get_ram_arc_port_name(ma_btype(buried_type), name, atom, &r) ? std::string(name) : std::string("(none)");
}

// One lookup: the atom type and buried type choose the row of names, and the index chooses within
// it or becomes a suffix.
struct NAME_CASE {
  int32_t atom_type;
  int32_t buried_type;
  uint16_t index;
  const char* name;
};

TEST(ModelArcsNames, RegisterNameTable) {
  // The same buried type is named differently by atom type: 28 gives "FF" for 191 even at index 3,
  // but "FF_5" for 195 at index 5. A suffix may also be shifted: 128 at index 3 is CLKMUX_2, and
  // for 505 index 4 is BURSTCNT[2] while index 1 is ENA[1]. For 88 and 93, indexes 100 and 101
  // stand for stall and clear instead of an address bit.
  const NAME_CASE cases[] = {
      {230, 88, 100, "PORT_A_ADDRESS_STALL"}, {230, 88, 101, "PORT_A_ADDRESS_CLEAR"},
      {230, 88, 7, "PORT_A_ADDRESS_7"},       {230, 93, 100, "PORT_B_ADDRESS_STALL"},
      {230, 93, 3, "PORT_B_ADDRESS_3"},       {230, 94, 2, "PORT_B_BYTE_ENA_MASK_2"},
      {230, 264, 0, "CLOCK0_ENABLE0_0"},      {230, 269, 0, "CLOCK0_ENABLE2_2"},
      {230, 275, 0, "CLOCK1_ENABLE3_2"},      {230, 276, 0, "NERROR_0"},
      {230, 279, 0, "NERROR_3"},              {230, 280, 0, "(none)"},
      {193, 128, 0, "MEMORYREGOUT"},          {378, 128, 3, "CLKMUX_2"},
      {193, 151, 0, "ENA1REGOUT"},            {191, 28, 3, "FF"},
      {195, 28, 5, "FF_5"},                   {614, 28, 0, "FF_0"},
      {508, 28, 9, "FF_9"},                   {195, 29, 0, "(none)"},
      {197, 21, 0, "OUT_DFF"},                {207, 17, 4, "MULTIRANK_ENABLE_DELAY_DFF_4"},
      {223, 118, 0, "BIT_SLIP_OUT_DFF"},      {223, 118, 1, "BIT_SLIP_MAX_DFF"},
      {223, 118, 2, "BIT_SLIP_IN_DFF"},       {223, 118, 3, "(none)"},
      {226, 28, 0, "FF"},                     {227, 28, 0, "(none)"},
      {227, 159, 0, "LOW_DFF"},               {374, 28, 1, "NEG_DFF"},
      {374, 28, 2, "(none)"},                 {392, 21, 2, "LFIFO_OUT_OCT_LFIFO_DFF"},
      {392, 17, 2, "(none)"},                 {392, 203, 4, "RD_LATENCY_DFF_4"},
      {505, 28, 1, "ENA[1]"},                 {505, 28, 4, "BURSTCNT[2]"},
      {737, 28, 1, "ENA[0]"},                 {737, 28, 2, "BURSTCNT[0]"},
      {506, 3, 0, "FBCLKID"},                 {507, 236, 5, "BURIED_AVMM_DATA5"},
      {766, 239, 1, "BURIED_INTCLK1"},        {742, 235, 6, "SYNC_DATA_REG6"},
      {746, 112, 3, "O_OBSERVABLESYNCPLD3"},  {587, 17, 1, "INC_WR_PTR_DFF"},
      {999, 28, 0, "(none)"},
  };
  ZEP_TEST_HOST host(7);
  // The rows share one design, so both the atom id and the name built from it have to differ from
  // row to row.
  uint32_t id = 1;
  for (const NAME_CASE& c : cases) {
    SCOPED_TRACE(std::to_string(c.atom_type) + "/" + std::to_string(c.buried_type) + "[" + std::to_string(c.index) + "]");
    GNR_ATOM_NODE* atom = host.design().add_atom(id, c.atom_type, ("top|a" + std::to_string(id)).c_str());
    ++id;
    MODEL_ARC_VISITOR v(&host.args());
    EXPECT_EQ(name_of(v, atom, c.buried_type, c.index), c.name);
  }
}

// Atom type 553 names its registers by its FIFO mode.
TEST(ModelArcsNames, FifoModeChoosesTheNames) {
  // The mode is a third key next to buried type and index. Type 17 shows it: INPUT_DFF in mode 0,
  // nothing in mode 2, RX_INPUT_DFF in mode 3 and TX_INPUT_DFF in mode 4.
  struct CASE {
    int64_t mode;
    int32_t buried_type;
    uint16_t index;
    const char* name;
  };
  const CASE cases[] = {
      {0, 17, 2, "INPUT_DFF_2"},     {1, 147, 0, "READ_ADDRESS_DFF"}, {1, 6, 0, "(none)"},
      {2, 118, 2, "BIT_SLIP_CTL_DFF"}, {2, 118, 4, "(none)"},        {2, 17, 0, "(none)"},
      {3, 21, 4, "RX_OUTPUT_DFF_4"}, {3, 17, 0, "RX_INPUT_DFF"},      {4, 17, 1, "TX_INPUT_DFF_1"},
      {4, 97, 0, "LOAD_DFF"},        {5, 6, 0, "(none)"},
  };
  ZEP_TEST_HOST host(7);
  uint32_t id = 1;
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + ": " + c.name);
    GNR_ATOM_NODE* atom = host.design().add_atom(id, 553, ("top|fifo" + std::to_string(id)).c_str());
    ++id;
    // The mode is stored on the atom as enum parameter 5019, and this has to happen before the
    // lookup, which reads it from the atom.
    GNR_ATOM_PARAM p;
    p.kind = GNR_PARAM_ENUM;
    p.id = 5019;
    p.value = c.mode;
    atom->set_param(p);
    MODEL_ARC_VISITOR v(&host.args());
    EXPECT_EQ(name_of(v, atom, c.buried_type, c.index), c.name);
  }
  // Id 100 stays clear of the ids 1 to 11 used by the loop. This atom gets no mode parameter.
  GNR_ATOM_NODE* unset = host.design().add_atom(100, 553, "top|unset");
  MODEL_ARC_VISITOR v(&host.args());
  // A missing mode stops with an internal error, whose text is the failed check itself, and is not
  // reported as "(none)". A mode without names, such as 5, does give "(none)".
  EXPECT_EQ(zep_internal_error_of([&] { name_of(v, unset, 17, 0); }),
            "wuh_iface->get_enum_data(gnr_node, WUH_ENUM_A_RB_FIFO_MODE, &rb_fifo_mode)");
}

TEST(ModelArcsNames, CarryingOutputTypes) {
  struct CASE {
    int32_t atom_type;
    int32_t buried_type;
    int32_t output_type;
  };
  // Both keys matter. Buried type 28 maps to 10 for atom types 190 and 377, to 511 for 373 and to
  // 10382 for 198 and 217, while 217 with buried type 21 gives 3.
  const CASE cases[] = {
      {190, 28, 10},   {377, 28, 10},  {193, 150, 879}, {378, 95, 42},   {217, 21, 3},    {375, 159, 511},
      {230, 90, 41},   {230, 259, 120}, {373, 28, 511}, {373, 159, 509}, {740, 112, 7547}, {743, 233, 7503},
      {739, 233, 10382}, {198, 28, 10382}, {217, 28, 10382},
  };
  ZEP_TEST_HOST host(7);
  uint32_t id = 1;
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::to_string(c.atom_type) + "/" + std::to_string(c.buried_type));
    GNR_ATOM_NODE* atom = host.design().add_atom(id, c.atom_type, ("top|x" + std::to_string(id)).c_str());
    ++id;
    // No row expects 1, so a call that leaves the output argument untouched fails the comparison.
    DB_OUTPUT_PORT_TYPE out = ma_otype(1);
    zep_get_buried_port_output_type(ma_btype(c.buried_type), out, atom);
    EXPECT_EQ(out, c.output_type);
  }
}

// A register reached through its carrying output term, by name without one, or not at all.
TEST(ModelArcsNames, BuriedRegisterNodes) {
  // Atoms 1 and 2 have the same type and differ just in output 10, the type that carries buried
  // port 28. Atom 3 offers buried port 29, for which neither a carrying term nor a name is found
  // below.
  ZEP_TEST_HOST host(R"(family 7
atomtype 191 in 12 out 10 bur 28
atomtype 198 in 12 out 3 bur 28 29
atom 1 191 top|with_term
  out 10 0
atom 2 191 top|without_term
atom 3 198 top|bank
)");
  NAMES_VISITOR v(&host.args());
  GNR_ATOM_NETLIST& atoms = host.design().netlist();
  GNR_ATOM_NODE* with_term = atoms.get_atom(1);
  GNR_ATOM_NODE* without_term = atoms.get_atom(2);
  GNR_ATOM_NODE* bank = atoms.get_atom(3);
  const DB_PORT_ID r0 = record(28, 0);

  // With output 10 present the register is the node of that term, so a lookup by output term in
  // the netlist has to return the same pointer.
  RBQ_NODE* reg = v.get_or_create_buried_reg_node(ma_btype(28), 0, with_term, with_term->get_instance_name(), &r0);
  ASSERT_NE(reg, nullptr);
  EXPECT_TRUE(reg->is_reg_or_latch());
  EXPECT_EQ(reg, host.netlist().get_rbq_node_from_oterm(with_term->get_output_term_by_type(ma_otype(10), 0)));

  // Without the term the register is the named cell register "FF", found again by its name.
  RBQ_NODE* named = v.get_or_create_buried_reg_node(ma_btype(28), 0, without_term, without_term->get_instance_name(), &r0);
  ASSERT_NE(named, nullptr);
  EXPECT_TRUE(named->is_reg_or_latch());
  EXPECT_EQ(named->get_oterm(), nullptr);
  EXPECT_EQ(v.find_cell_node_by_name(without_term, "FF"), named);
  // A repeated request returns the node made before. Without the search by name ahead of creation,
  // a second "FF" would appear in the cell.
  EXPECT_EQ(v.get_or_create_buried_reg_node(ma_btype(28), 0, without_term, without_term->get_instance_name(), &r0), named);
  EXPECT_EQ(v.find_cell_buried_node_by_name(without_term, "FF"), nullptr);  // a register
  EXPECT_EQ(v.find_cell_node_by_name(without_term, "NOT_THERE"), nullptr);

  // The plain form does not fall back to a name when the carrying term is missing.
  EXPECT_EQ(zep_internal_error_of([&] {
              // This is the same atom and port that the register form has just resolved to "FF",
              // so the error comes from the choice of function and not from the design.
              v.get_or_create_buried_node(ma_btype(28), 0, without_term, without_term->get_instance_name(), &r0);
            }),
            "CANNOT CREATE BURIED PORT\nATOM_TYPE = ATOM_TYPE_191\nATOM_NAME: top|without_term\nBURIED_PORT: "
            "BPORT_28\nINDEX: 0\n");
  // A buried type without a name row.
  const DB_PORT_ID r29 = record(29, 4);
  // The register form fails as well once both routes are closed. Index 4 shows that the message
  // reports the index asked for.
  EXPECT_EQ(zep_internal_error_of([&] {
              v.get_or_create_buried_reg_node(ma_btype(29), 4, bank, bank->get_instance_name(), &r29);
            }),
            "CANNOT CREATE BURIED PORT\nATOM_TYPE = ATOM_TYPE_198\nATOM_NAME: top|bank\nBURIED_PORT: BPORT_29\nINDEX: 4\n");
}

TEST(ModelArcsNames, SearchesNeedANameAndACell) {
  ZEP_TEST_HOST host(7);
  // Creating the atom directly in the netlist leaves it without an instance name, which add_atom
  // would have set.
  GNR_ATOM_NODE* unnamed = host.design().netlist().create_atom(1, 198);
  GNR_ATOM_NODE* no_cell = host.design().add_atom(2, 198, "top|no_cell");
  MODEL_ARC_VISITOR v(&host.args());
  EXPECT_EQ(zep_internal_error_of([&] { v.find_cell_node_by_name(unnamed, "FF_0"); }), "src != NULL");
  // A named atom for which no node was built has no cell yet, and searching it is an error. In the
  // test above the cell exists, so an unknown name just gives null.
  EXPECT_EQ(zep_internal_error_of([&] { v.find_cell_node_by_name(no_cell, "FF_0"); }), "cell != 0");
  EXPECT_EQ(zep_internal_error_of([&] { v.find_cell_buried_node_by_name(no_cell, "FF_0"); }), "cell != 0");
  EXPECT_EQ(zep_internal_error_of([&] { v.find_cell_node_by_name(nullptr, "FF_0"); }), "atom != 0");
}

// The pad drives input 7 of the type 742 atom, whose output 7503 feeds the reader. The two timing
// arcs form a chain, input 7 to buried 233 to buried 235. Their eight delays differ from one
// another, so a swapped corner or group shows in the results.
const char kCarriedDesign[] = R"(include default_types.fx
family 7
atomtype 742 in 7 out 7503 bur 233 235
  arc ib 7 233 u 0 = 1 1
  arc bb 233 235 u 1 = 1 1
atom 1 407 top|pad
  out 116 0
atom 2 742 top|pcs
  in 7 0 <- 1.116.0
  out 7503 0
  dep 7 0 7503 0 1
  ptv 235 15 10
  ptv 235 16 11
atom 3 409 top|read
  in 12 0 <- 2.7503.0
tm bcm 2
tm arc 2 in.7.0 bur.233.0 f 301e-12 302e-12 303e-12 304e-12 311e-12 312e-12 313e-12 314e-12
tm arc 2 bur.233.0 bur.235.0 f 321e-12 322e-12 323e-12 324e-12 331e-12 332e-12 333e-12 334e-12
)";

// Buried ends on output terms: the clock buried port of type 742 is its output 7503.
TEST(ModelArcsNames, ArcsThroughCarriedBuriedPorts) {
  ZEP_TEST_HOST host(kCarriedDesign);
  NAMES_VISITOR v(&host.args());
  GNR_ATOM_NODE* pcs = host.design().netlist().get_atom(2);
  GNR_ATOM_OTERM* clk_out = pcs->get_output_term_by_type(ma_otype(7503), 0);
  bool built = false;
  // One call for the clock output builds the whole chain. The two nodes expected afterwards are
  // the clock output's and SYNC_DATA_REG0; the pad's output gets none.
  v.build_bcm_supported_atom(pcs, clk_out, nullptr, built);
  EXPECT_TRUE(built);
  RBQ_NETLIST& n = host.netlist();
  ASSERT_EQ(n.num_nodes(), 2u);
  ASSERT_EQ(n.num_edges(), 2u);
  RBQ_NODE* clk_node = n.get_rbq_node_from_oterm(clk_out);
  ASSERT_NE(clk_node, nullptr);
  EXPECT_FALSE(clk_node->is_reg_or_latch());
  RBQ_NODE* sync_reg = v.find_cell_node_by_name(pcs, "SYNC_DATA_REG0");
  ASSERT_NE(sync_reg, nullptr);

  // Input to the carried port: an edge of the input's type into the output's node; the unateness
  // comes from the compiler utility (atom type 742 does not use the arc's own).
  const RBQ_EDGE* in_edge = n.get_edge_by_id(0);
  EXPECT_EQ(in_edge->get_dst_node_id(), clk_node->get_id());
  EXPECT_EQ(in_edge->get_edge_type(), 7);
  // Delays are compared in picoseconds, with the second group of four from the arc line first: 311
  // to 314, then 301 to 304.
  MA_CELL expected_in{{311, 312, 313, 314}, {301, 302, 303, 304}, RBQ_POS_UNATE};
  EXPECT_EQ(ma_cell_of(in_edge->get_delay()), expected_in);
  // Carried clock port to a register: a clock edge between the nodes.
  RBQ_EDGE* clock_edge = n.get_edge_by_id(1);
  EXPECT_EQ(clock_edge->get_src_node_id(), clk_node->get_id());
  EXPECT_EQ(clock_edge->get_dst_node_id(), sync_reg->get_id());
  // The arc runs between two buried ports and so names no input, yet its edge has type 7, the same
  // as the input edge.
  EXPECT_EQ(clock_edge->get_edge_type(), 7);
  EXPECT_TRUE(sync_reg->get_clock_edges()->contains(clock_edge));
  MA_CELL expected_clock{{331, 332, 333, 334}, {321, 322, 323, 324}, RBQ_NEG_UNATE};
  EXPECT_EQ(ma_cell_of(clock_edge->get_delay()), expected_clock);
}

// In an update the carrying term's node is found as it is and not marked.
TEST(ModelArcsNames, CarriedNodeIsReturnedUnmarkedInAnUpdate) {
  ZEP_TEST_HOST host(kCarriedDesign);
  GNR_ATOM_NODE* pcs = host.design().netlist().get_atom(2);
  GNR_ATOM_OTERM* clk_out = pcs->get_output_term_by_type(ma_otype(7503), 0);
  {
    // This first visitor builds the nodes and goes out of scope before the mode changes, so the
    // second one meets an existing netlist.
    NAMES_VISITOR v(&host.args());
    bool built = false;
    v.build_bcm_supported_atom(pcs, clk_out, nullptr, built);
  }
  RBQ_NODE* clk_node = host.netlist().get_rbq_node_from_oterm(clk_out);
  ASSERT_NE(clk_node, nullptr);
  // Mode 3 is the update mode and is set before the second visitor is made. The visitor then has
  // touched-node bits, which the test requires to be non-null before reading them.
  host.args().sync_mode = 3;
  NAMES_VISITOR v(&host.args());
  const DB_PORT_ID r = record(233, 0);
  EXPECT_EQ(v.get_or_create_buried_node(ma_btype(233), 0, pcs, pcs->get_instance_name(), &r), clk_node);
  ASSERT_NE(v.m_touched_nodes, nullptr);
  EXPECT_FALSE(v.m_touched_nodes->test(clk_node->get_id()));
  // The register form marks what it finds.
  const DB_PORT_ID r235 = record(235, 0);
  RBQ_NODE* sync_reg = v.get_or_create_buried_reg_node(ma_btype(235), 0, pcs, pcs->get_instance_name(), &r235);
  ASSERT_NE(sync_reg, nullptr);
  EXPECT_TRUE(v.m_touched_nodes->test(sync_reg->get_id()));
}

}  // namespace
