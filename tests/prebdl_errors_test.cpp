// Internal errors of the product-term visitor, each with its exact text and the nodes that exist
// when it is reported, built through the exports from small designs; and the errors only a direct
// call can reach.
#include <gtest/gtest.h>

#include "prebdl_test_support.h"

namespace {

const char kHead[] = "include prebdl_catalogue.fx\nfamily 3\n";
// An output pin (atom 9) whose input 19 is driven by an output of atom 1 ("1.3.0" ...), so that
// the output counts as connected.
std::string load(const char* source) {
  return std::string("atom 9 5 top|q\n  bit 5\n  in 19 0 <- ") + source + "\n  out 7 0\n";
}
const std::string kLoad = load("1.3.0");
// An input pin (atom 8) that product terms read.
const char kPin[] = "atom 8 5 top|a\n  bit 4\n  out 3 0\n  out 7 0\n";

struct ERROR_CASE {
  const char* name;
  std::string atoms;  // atom 1 first, so that it is visited before any other atom builds
  const char* driven;  // the output of atom 1 that the load reads
  const char* text;
  uint32_t nodes;  // nodes that exist when the error is reported
};

void PrintTo(const ERROR_CASE& c, std::ostream* os) { *os << c.name; }

class PrebdlError : public ::testing::TestWithParam<ERROR_CASE> {};

TEST_P(PrebdlError, IsReportedWithItsTextAndStopsTheBuild) {
  const ERROR_CASE& c = GetParam();
  ZEP_FAMILY_HOST host(std::string(kHead) + c.atoms + load(c.driven));
  EXPECT_EQ(host.run_full(), c.text);
  EXPECT_EQ(host.netlist().num_nodes(), c.nodes);
}

const ERROR_CASE kErrors[] = {
    {"kind_bits_10_and_11", "atom 1 4 top|m\n  bit 10 11\n  out 3 0\n", "1.3.0", "Dorvo not yet supported", 0},
    {"expander_output_registered", "atom 1 4 top|m\n  out 6 0 reg\n", "1.6.0", "!gnr_oterm->is_registered()", 0},
    {"expander_output_also_data", "atom 1 4 top|m\n  out 6 0 use 3\n", "1.6.0",
     "!gnr_oterm->is_used_as(::DB_PARALLEL_EXPANDER_OUT)", 1},
    {"data_usage_not_first", "atom 1 4 top|m\n  out 7 0 use 3\n", "1.7.0", "otype == ::DB_DATA_OUT", 0},
    {"output_of_no_known_usage", "atom 1 4 top|m\n  out 9 0\n", "1.9.0", "new_node != 0", 0},
    {"expander_usage_without_bit_12", "atom 1 4 top|m\n  out 6 0\n", "1.6.0", "otype == ::DB_DATA_OUT", 1},
    {"self_feedback_on_combinational", "atom 1 4 top|m\n  bit 9\n  out 3 0\n", "1.3.0", "new_node->is_reg()", 1},
    {"self_feedback_on_combinational_bit_12", "atom 1 4 top|m\n  bit 9 12\n  out 3 0\n", "1.3.0",
     "new_node->is_reg()", 1},
    {"literal_not_connected", "atom 1 4 top|m\n  in 45 0 nc\n  out 3 0\n  pterm 0 45.0\n", "1.3.0",
     "zep_is_connected(current_iterm)", 1},
    {"literal_tied_to_ground",
     std::string("atom 1 4 top|m\n  in 45 0 <- 8.3.0 gnd\n  out 3 0\n  pterm 0 45.0\n") + kPin, "1.3.0",
     "!current_iterm->is_vcc_or_gnd()", 1},
    {"clock_literal_not_connected", "atom 1 4 top|m\n  in 45 0 nc\n  out 3 0 reg\n  ctrl 1\n  pterm 3 45.0\n",
     "1.3.0", "zep_is_connected(tmp_iterm)", 1},
    {"clear_literal_not_connected", "atom 1 4 top|m\n  in 45 0 nc\n  out 3 0 reg\n  ctrl 2\n  pterm 2 45.0\n",
     "1.3.0", "zep_is_connected(current_iterm)", 1},
    {"expander_registered", "atom 1 6 top|x\n  out 6 0 reg\n", "1.6.0", "! gnr_oterm->is_registered()", 0},
    {"io_registered", "atom 1 5 top|p\n  bit 4\n  out 3 0 reg\n  out 7 0\n", "1.3.0", "IO shouldn't have register", 0},
    {"io_without_pad", "atom 1 5 top|p\n  bit 4\n  out 3 0\n", "1.3.0", "pad_oterm != 0", 0},
    {"io_pad_registered", "atom 1 5 top|p\n  bit 4\n  out 3 0\n  out 7 0 reg\n", "1.3.0",
     "!pad_oterm->is_registered()", 0},
    // The pin and data nodes exist when the direction is found missing.
    {"io_without_direction", "atom 1 5 top|p\n  out 3 0\n  out 7 0\n", "1.3.0", "Unsupported IO pin.", 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, PrebdlError, ::testing::ValuesIn(kErrors),
                         [](const ::testing::TestParamInfo<ERROR_CASE>& i) { return std::string(i.param.name); });

// A macrocell with bit 0 set is of kind 0 whatever bits 10 and 11 say; bit 11 alone is kind 2,
// whose product term 1 enters through input 154 instead of 47.
TEST(PrebdlMcellKind, Bit0OverridesBits10And11AndKind2ReadsProductTerm1Through154) {
  struct CASE {
    const char* bits;
    int32_t pterm1_max;
  } cases[] = {{"0 10 11", 302}, {"0", 302}, {"10", 302}, {"11", 303}};
  for (const CASE& c : cases) {
    ZEP_FAMILY_HOST host(std::string(kHead) + "atom 1 4 top|m\n  bit " + c.bits +
                         "\n  in 45 0 <- 8.3.0\n  out 3 0 reg\n  pterm 1 45.0\n" + kPin + kLoad);
    EXPECT_EQ(host.run_full(), "") << c.bits;
    RBQ_NODE* reg = host.onode(1, 3);
    ASSERT_NE(reg, nullptr);
    std::vector<RBQ_EDGE*> e = host.edges_into(reg, 45);
    ASSERT_EQ(e.size(), 1u) << c.bits;
    EXPECT_EQ(cell_values(e[0])[0], c.pterm1_max) << c.bits;
  }
}

// Errors that the walk cannot reach: the visitor is called directly.
class PrebdlDirect : public ::testing::Test {
 protected:
  PrebdlDirect()
      : host(std::string(kHead) + "atom 1 5 top|p\n  bit 5\n  out 3 0\n  out 7 0\n" +
                 "atom 2 4 top|m\n  in 45 0 <- 3.3.0\n  out 3 0 reg\n  pterm 2 45.0\n" +
                 "atom 3 5 top|a\n  bit 4\n  out 3 0\n  out 7 0\n") {
    visitor = static_cast<ZEP_PRE_BDL_VISITOR*>(zep_make_visitor<ZEP_PRE_BDL_VISITOR>(&host.args()));
  }
  ~PrebdlDirect() override { zep_delete_visitor(visitor); }
  ZEP_FAMILY_HOST host;
  ZEP_PRE_BDL_VISITOR* visitor = nullptr;
};

TEST_F(PrebdlDirect, IoDataOutputWithoutFanoutBuildsNothingWithoutAnEdgeAndFailsWithOne) {
  GNR_ATOM_NODE* pin = host.atom(1);
  GNR_ATOM_OTERM* data = pin->get_output_term_by_type(DB_DATA_OUT, 0);
  visitor->visit_zumo_io(pin, data, nullptr);
  EXPECT_EQ(host.netlist().num_nodes(), 0u);
  RBQ_EDGE* edge = host.netlist().create_edge(DB_MAX_INPUT_PORT_TYPE);
  host.expect_edges_without_source(1);  // the edge this test made for the call
  EXPECT_EQ(zep_internal_error_of([&] { visitor->visit_zumo_io(pin, data, edge); }), "prev_rbq_edge == 0");
  EXPECT_EQ(host.netlist().num_nodes(), 0u);
}

TEST_F(PrebdlDirect, ControlProductTermRefusesADataInput) {
  GNR_ATOM_NODE* mc = host.atom(2);
  RBQ_NODE* node = host.netlist().create_node(1, nullptr);
  std::vector<GNR_PTERM> pterms;
  mc->get_pterms(pterms);
  EXPECT_EQ(zep_internal_error_of([&] {
              visitor->add_pterm_control_delay(mc, node, static_cast<DB_INPUT_PORT_TYPE>(149), pterms[2], 2);
            }),
            "itype == ::DB_PTERM_PRESET || itype == ::DB_PTERM_CLEAR || itype == ::DB_PTERM_CLOCK_ENABLE");
  // A constant product term answers none before anything is checked.
  mc->set_pterm_constant(2, true);
  EXPECT_EQ(visitor->add_pterm_control_delay(mc, node, static_cast<DB_INPUT_PORT_TYPE>(149), pterms[2], 2), nullptr);
  EXPECT_EQ(visitor->add_pterm_clock_delay(mc, node, pterms[2], 2), nullptr);
  EXPECT_EQ(visitor->add_pterm_data_delays(mc, node, static_cast<DB_INPUT_PORT_TYPE>(149), DB_DATA_OUT, pterms[2], 2),
            nullptr);
  EXPECT_EQ(host.netlist().num_edges(), 0u);
}

TEST_F(PrebdlDirect, EachVisitAssertsItsAtomTermAndNetlist) {
  GNR_ATOM_NODE* mc = host.atom(2);
  GNR_ATOM_OTERM* out = mc->get_output_term_by_type(DB_DATA_OUT, 0);
  const char kTerm[] = "gnr_oterm != 0 && gnr_node != 0";
  EXPECT_EQ(zep_internal_error_of([&] { visitor->visit_zumo_mcell(nullptr, out, nullptr); }), kTerm);
  EXPECT_EQ(zep_internal_error_of([&] { visitor->visit_zumo_io(host.atom(1), nullptr, nullptr); }), kTerm);
  EXPECT_EQ(zep_internal_error_of([&] { visitor->visit_zumo_pterm(mc, nullptr, nullptr); }), kTerm);
}

}  // namespace
