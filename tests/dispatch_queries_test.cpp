// The small queries and builders around the dispatch: the highest used bit of a DSP output bus,
// the pass-through test of an atom, the marking of pass-through timing cells with its error text,
// and a register node with micro delays for an output term.
#include <gtest/gtest.h>

#include <string>

#include "db_cut/db_cut.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "jov_mem/jov_mem.h"
#include "jov_msg/jov_msg.h"
#include "kvs_rbq/rbq_netlist.h"
#include "vke_dev/vke_dev.h"
#include "kvs_rbq/rbq_dump.h"
#include "vke_kwol/vke_kwol.h"
#include "visitor_test_support.h"

namespace {

// Plain numbers cast to the port enums. The same constant must be used to add a term and to
// connect it, since terms are found by type and index.
constexpr DB_OUTPUT_PORT_TYPE BUS = static_cast<DB_OUTPUT_PORT_TYPE>(31);
constexpr DB_INPUT_PORT_TYPE LOAD = static_cast<DB_INPUT_PORT_TYPE>(12);
constexpr DB_OUTPUT_PORT_TYPE LOAD_OUT = static_cast<DB_OUTPUT_PORT_TYPE>(9);

// Adds nothing to the base class, so the answers tested are the base's own. The unnamed namespace
// keeps it apart from classes of the same name in other test sources.
class PLAIN_VISITOR : public ZEP_RECURSIVE_VISITOR {
 public:
  explicit PLAIN_VISITOR(ZEP_CALL_ARGS* p) : ZEP_RECURSIVE_VISITOR(p) {}
};

// Each test gets its own host, while the visitor is made only when first asked for, so a test can
// set up atoms, device and switches beforehand.
class DispatchQueries : public ::testing::Test {
 protected:
  DispatchQueries() : host(std::make_unique<ZEP_TEST_HOST>()) {}

  // A DSP atom with an output bus of `terms` bits; the listed bits drive a load atom.
  GNR_ATOM_NODE* mac(uint16_t terms, std::initializer_list<uint16_t> used, int32_t width,
                     int32_t original_width) {
    FX_DESIGN& d = host->design();
    // The atom's terms and its two stored widths are set independently, so a test can make them
    // disagree.
    GNR_ATOM_NODE* a = d.add_atom(1, 13, "top|mac");
    for (uint16_t i = 0; i < terms; ++i) d.netlist().add_oterm(a, BUS, i);
    GNR_ATOM_NODE* load = d.add_atom(2, 409, "top|load");
    d.netlist().add_oterm(load, LOAD_OUT, 0);
    for (uint16_t bit : used) {
      d.netlist().add_iterm(load, LOAD, bit);
      // The receiving side comes first: input `bit` of atom 2 is driven by bus bit `bit` of atom
      // 1. Bits not listed keep a term without fanout.
      EXPECT_TRUE(d.connect(2, LOAD, bit, 1, BUS, bit));
    }
    cut_set_mac_value(a, CUT_MAC_OUTPUT_PORT_WIDTH, BUS, width);
    cut_set_mac_value(a, CUT_MAC_OUTPUT_PORT_ORIGINAL_WIDTH, BUS, original_width);
    return a;
  }
  ZEP_RECURSIVE_VISITOR& visitor() {
    if (!v) v = std::make_unique<PLAIN_VISITOR>(&host->args());
    return *v;
  }

  // Declared before the visitor and so destroyed after it, because the visitor is built on a
  // pointer to this host's arguments.
  std::unique_ptr<ZEP_TEST_HOST> host;
  std::unique_ptr<PLAIN_VISITOR> v;
};

TEST_F(DispatchQueries, MacOutputPortWidthFindsTheHighestBitWithFanout) {
  // The search starts at bit width - 1 and goes down over at most `original` bits, giving 0xFFFF
  // when none has fanout. With width 8, an original width of 3 asks bits 7, 6 and 5 and finds 5,
  // while 2 stops after bit 6. Only the low 16 bits of the width count, so 0x10000 acts as 0.
  const struct {
    const char* what;
    std::initializer_list<uint16_t> used;
    int32_t width, original;
    uint16_t expected;
  } cases[] = {
      {"top bit used", {7, 2}, 8, 8, 7},
      {"bits 7 and 6 unused, bit 5 used", {5, 0}, 8, 8, 5},
      {"search limited by the original width", {5}, 8, 2, 0xFFFF},
      {"original width 3 reaches bit 5", {5}, 8, 3, 5},
      {"no bit used", {}, 8, 8, 0xFFFF},
      {"width 0", {7}, 0, 8, 0xFFFF},
      {"only the high 16 bits set: width 0", {7}, 0x10000, 8, 0xFFFF},
      {"original above the width: bit 0 is the last asked", {0}, 8, 12, 0},
      {"original above the width and no bit used", {}, 8, 12, 0xFFFF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The visitor goes first because it was given a pointer into the host. The old host is then
    // destroyed before the new one is built; a plain assignment would have both alive at once.
    v.reset();
    host.reset();
    host = std::make_unique<ZEP_TEST_HOST>();
    // Must run before mac(), which stores the widths of the new case.
    cut_reset();
    GNR_ATOM_NODE* a = mac(8, c.used, c.width, c.original);
    EXPECT_EQ(visitor().get_mac_output_port_width(a, BUS), c.expected);
  }
}

TEST_F(DispatchQueries, MacOutputPortWidthNeedsEveryTermItSearches) {
  // The width promises bits 0 to 7 but the atom has only 0 to 5. The search begins at bit 7, and a
  // missing term is an internal error, not an unused bit.
  GNR_ATOM_NODE* a = mac(6, {}, 8, 8);  // terms 6 and 7 are missing
  EXPECT_EQ(zep_internal_error_of([&] { visitor().get_mac_output_port_width(a, BUS); }), "oterm != 0");
}

// ---- pass-through atoms ----

class DispatchPassThrough : public DispatchQueries {
 protected:
  DispatchPassThrough() {
    // The atom starts with no reason to count as pass-through: each test adds the parameter, the
    // record or the routing flag it needs.
    atom = host->design().add_atom(5, 0, "top|wire");
    host->design().netlist().add_oterm(atom, LOAD_OUT, 0);
  }
  // The current device with cell records: KZ id 40 has the given record type.
  void device_with_record(int32_t record_type) {
    DEV_DEVICE* device = dev_create_device(900);
    device->create_kz_info()->set_cell_record_type(40, record_type);
    // The current device is set through a free function and not through the host, so a test that
    // depends on it sets it itself.
    kwol_set_current_device(device);
  }
  void kz_id(int64_t id) {
    GNR_ATOM_PARAM p;
    p.kind = GNR_PARAM_INT;
    // Parameter 191 holds the id by which the cell record is found; with 40 here, the query
    // reaches the record made by device_with_record.
    p.id = 191;
    p.value = id;
    atom->set_param(p);
  }
  GNR_ATOM_NODE* atom = nullptr;
};

TEST_F(DispatchPassThrough, CellRecordTypesFiveEightAndNineArePassThrough) {
  // Runs from below zero to past 9, so the neighbours 4, 6, 7 and 10 are shown to be excluded.
  for (int32_t type = -1; type <= 12; ++type) {
    device_with_record(type);
    kz_id(40);
    EXPECT_EQ(visitor().is_pass_through_node(atom), type == 5 || type == 8 || type == 9) << type;
  }
}

TEST_F(DispatchPassThrough, WithoutCellRecordsOrParameterItIsNot) {
  kz_id(40);
  // The parameter is set in this half of the test, so the missing device, and then the missing
  // cell records, are what make the answer false.
  kwol_set_current_device(nullptr);
  EXPECT_FALSE(visitor().is_pass_through_node(atom));
  kwol_set_current_device(dev_create_device(901));  // a device without cell records
  EXPECT_FALSE(visitor().is_pass_through_node(atom));

  v.reset();
  host.reset();
  host = std::make_unique<ZEP_TEST_HOST>();
  // The old atom went with its host, so the pointer must be set again. The new atom has no
  // parameter, while the record type 9 set next would otherwise qualify.
  atom = host->design().add_atom(5, 0, "top|wire");
  device_with_record(9);
  EXPECT_FALSE(visitor().is_pass_through_node(atom)) << "parameter 191 not set";
}

TEST_F(DispatchPassThrough, WireLutUsedForRoutingIsPassThrough) {
  // This flag is enough alone: no parameter is set on the atom, so no cell record can be found for
  // it.
  cut_set_wire_lut_used_for_routing(atom, true);
  EXPECT_TRUE(visitor().is_pass_through_node(atom));
}

TEST_F(DispatchPassThrough, SwitchTurnsEveryAnswerOff) {
  // Set before the first call of visitor(), so it is in place when the visitor is built. Both
  // reasons for a yes are then given, and the switch must outweigh them.
  cfg_set_value("zep_dont_allow_pass_through_nodes", "on");
  cut_set_wire_lut_used_for_routing(atom, true);
  device_with_record(9);
  kz_id(40);
  EXPECT_FALSE(visitor().is_pass_through_node(atom));
}

TEST_F(DispatchPassThrough, PrintAtomInfoMarksTheCell) {
  RBQ_NETLIST& netlist = host->netlist();
  RBQ_NODE* node = netlist.create_node(RBQ_COMB_NODE, MEM_NEW("ZEP", STA_NODE_INFO));
  // Registering a node is what gives the atom a timing cell; the cell is looked up by atom id
  // below.
  netlist.register_node_with_atom(node, atom);
  RBQ_NETLIST_CELL* cell = netlist.get_cell_from_atom_node_id(atom->get_id());
  ASSERT_NE(cell, nullptr);

  visitor().print_atom_info(atom);  // not a pass-through atom: nothing
  EXPECT_FALSE(cell->is_pass_through());

  cut_set_wire_lut_used_for_routing(atom, true);
  // The visitor is the same as in the first call, so the answer must be worked out anew and not
  // kept from before the flag was set.
  visitor().print_atom_info(atom);
  EXPECT_TRUE(cell->is_pass_through());
}

TEST_F(DispatchPassThrough, PrintAtomInfoWithoutCellDoesNothingUnlessPassThrough) {
  // The missing cell matters only once the atom counts as pass-through; here no error may be
  // raised or reported.
  visitor().print_atom_info(atom);
  EXPECT_TRUE(msg_internal_error_reports().empty());
}

TEST_F(DispatchPassThrough, PassThroughAtomWithoutCellReportsItsInfo) {
  cut_set_wire_lut_used_for_routing(atom, true);
  msg_clear_debug_lines();
  const std::string text = zep_internal_error_of([&] { visitor().print_atom_info(atom); });
  // The error carries the whole atom description, and the same text must also be the last debug
  // line.
  EXPECT_EQ(text, "Atom Info:\n\tatom id 5\n\tatom name top|wire\n\tatom type 0\n");
  ASSERT_FALSE(msg_debug_lines().empty());
  EXPECT_EQ(msg_debug_lines().back().text, text);
}

TEST_F(DispatchPassThrough, AtomInfoOfAnAtomWithoutOutputTermsStillReports) {
  // No preferred output term: the atom's own name stands in; a name with '%' stays data.
  GNR_ATOM_NODE* bare = host->design().add_atom(6, 0, "top|odd%s%n");
  cut_set_wire_lut_used_for_routing(bare, true);
  ASSERT_EQ(bare->get_preferred_oterm(), nullptr);
  EXPECT_EQ(zep_internal_error_of([&] { visitor().print_atom_info(bare); }),
            "Atom Info:\n\tatom id 6\n\tatom name top|odd%s%n\n\tatom type 0\n");

  // Created directly in the netlist and given no name: the name line stays in the text, with
  // nothing after its label.
  GNR_ATOM_NODE* nameless = host->design().netlist().create_atom(7, 0);
  cut_set_wire_lut_used_for_routing(nameless, true);
  EXPECT_EQ(zep_internal_error_of([&] { visitor().print_atom_info(nameless); }),
            "Atom Info:\n\tatom id 7\n\tatom name \n\tatom type 0\n");
}

// ---- a register node for an output term ----

TEST(DispatchRegisterNode, RegisterWithTheMicroDelaysOfTheBuriedPort) {
  // Set for family 7, the family of the design text below, before the host is built from it.
  dev_set_new_vke_support(7, true);
  ZEP_TEST_HOST host(R"(
family 7
atomtype 406 out 10 bur 28
  ptv 28 7 151
  ptv 28 8 61
  ptv 28 9 21
  ptv 28 15 301
  ptv 28 16 302
atom 1 406 top|blk
  out 10 0
)");
  PLAIN_VISITOR v(&host.args());
  GNR_ATOM_NODE* a = host.design().netlist().get_atom(1);
  const DB_OUTPUT_PORT_TYPE reg_out = static_cast<DB_OUTPUT_PORT_TYPE>(10);
  const DB_BURIED_PORT_TYPE dff = static_cast<DB_BURIED_PORT_TYPE>(28);

  // Index 1 does not exist on this output. The answer is null, and no node may be left behind in
  // the netlist.
  EXPECT_EQ(v.create_node_for_oterm_by_type(a, reg_out, 1, dff), nullptr);  // no term (10, 1)
  EXPECT_EQ(host.netlist().num_nodes(), 0u);

  RBQ_NODE* node = v.create_node_for_oterm_by_type(a, reg_out, 0, dff);
  ASSERT_NE(node, nullptr);
  // The five delays given for buried port 28 appear in the order of their ids 7, 8, 9, 15 and 16;
  // the sixth place was given no value and reads as illegal. The node gets no timing delay and no
  // edges from this call.
  EXPECT_EQ(rbq_dump_node(host.netlist(), *node),
            "node 0 reg flags=0x00008000 info=opin term=1.o.10[0] name=- atom=1 iname=2 "
            "micro=151,61,21,301,302,illegal rate=- sta=- fanin=[] fanout=[] synch=[] clock=[]");
}

}  // namespace
