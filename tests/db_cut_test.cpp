// Compiler-utility stand-in: answers keyed by atom, query and port kind, and the absent answers
// (false, 0, -1, 9662, 0x80000001, null) that the callers test for.
#include <gtest/gtest.h>

#include <string>

#include "db_cut/db_cut.h"
#include "db_gnr_atom/gnr_atom.h"
#include "jov_msg/jov_msg.h"

namespace {

// The three port kinds are separate enum types, so the queries can be overloaded on them. These
// helpers let a test use one number for different kinds, such as in(12) and out(12).
DB_INPUT_PORT_TYPE in(int32_t v) { return static_cast<DB_INPUT_PORT_TYPE>(v); }
DB_OUTPUT_PORT_TYPE out(int32_t v) { return static_cast<DB_OUTPUT_PORT_TYPE>(v); }
DB_BURIED_PORT_TYPE bur(int32_t v) { return static_cast<DB_BURIED_PORT_TYPE>(v); }

// A small netlist: atoms 0..3 of a DSP-like type 335, a RAM (230) and a PLL (7), with terms.
class DbCut : public testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so each one gets its own netlist. The ids
  // follow creation order: 0 to 3, then the RAM as 4 and the PLL as 5.
  DbCut() {
    for (uint32_t id = 0; id < 4; ++id) atoms[id] = netlist.create_atom(id, 335);
    ram = netlist.create_atom(4, 230);
    pll = netlist.create_atom(5, 7);
    // These two output terms have the same port and index and differ only in their atom, so a
    // lookup that ignored the atom would confuse them.
    oterm_a = netlist.add_oterm(atoms[0], out(9), 0);
    oterm_b = netlist.add_oterm(atoms[1], out(9), 0);
    // The two input terms share atom and port and differ only in the index, 0 against 1.
    iterm_a = netlist.add_iterm(atoms[2], in(12), 0);
    iterm_b = netlist.add_iterm(atoms[2], in(12), 1);
  }
  GNR_ATOM_NETLIST netlist;
  GNR_ATOM_NODE* atoms[4] = {};
  GNR_ATOM_NODE* ram = nullptr;
  GNR_ATOM_NODE* pll = nullptr;
  GNR_ATOM_OTERM* oterm_a = nullptr;
  GNR_ATOM_OTERM* oterm_b = nullptr;
  GNR_ATOM_ITERM* iterm_a = nullptr;
  GNR_ATOM_ITERM* iterm_b = nullptr;
};

}  // namespace

TEST_F(DbCut, BoundaryPortManagerExistsOnlyWhenAsked) {
  // Asking with false must not create the manager. Setting a port index does, and asking with true
  // then returns the one that exists.
  EXPECT_EQ(CUT_UTIL::get_boundary_port_manager(false), nullptr);
  const GNR_ATOM_OTERM* fed = oterm_a;
  cut_set_boundary_port_index(fed, 3);
  BPM_BOUNDARY_PORT_MANAGER* manager = CUT_UTIL::get_boundary_port_manager(false);
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(CUT_UTIL::get_boundary_port_manager(true), manager);
  EXPECT_EQ(manager->get_port_index(fed), 3u);
  // oterm_b has the port and index of oterm_a but was given no number, so it gets the absent
  // answer.
  EXPECT_EQ(manager->get_port_index(oterm_b), CUT_NO_BOUNDARY_PORT);
  // The reset drops the manager, so the pointer saved above is not used after this line.
  cut_reset();
  EXPECT_EQ(CUT_UTIL::get_boundary_port_manager(false), nullptr);
}

TEST_F(DbCut, CutUtilKeepsFamilyAndAnswersSpecialItermsForIt) {
  const GNR_ATOM_ITERM* iterm = iterm_a;
  // The answer is stored for a family and a term together, and no CUT_UTIL object is needed for
  // that.
  cut_set_special_iterm_for_asm(56, iterm, true);
  EXPECT_EQ(CUT_UTIL::live_count(), 0);
  {
    // Both objects look at the same stored answer. Only their families differ, so just the one for
    // 56 may say true.
    CUT_UTIL for_56(56, nullptr);
    CUT_UTIL for_6(6, nullptr);
    EXPECT_EQ(CUT_UTIL::live_count(), 2);
    EXPECT_EQ(for_56.get_family(), 56);
    EXPECT_TRUE(for_56.is_special_iterm_for_asm(iterm));
    EXPECT_FALSE(for_6.is_special_iterm_for_asm(iterm));
    EXPECT_FALSE(for_56.is_special_iterm_for_asm(iterm_b));
  }
  // The inner scope has ended, so both destructors must have lowered the count again.
  EXPECT_EQ(CUT_UTIL::live_count(), 0);
}

TEST_F(DbCut, MacAnswersAbsentUntilSet) {
  // Nothing is set for this atom in this test. The absent answer depends on the query: false for
  // flags, 0 for widths, and -1 for clocks and clears.
  const GNR_ATOM_NODE* atom = atoms[0];
  EXPECT_FALSE(CUT_MAC_UTIL::is_input_port_registered(atom, in(12)));
  EXPECT_FALSE(CUT_MAC_UTIL::is_pipeline_registered(atom, in(12)));
  EXPECT_FALSE(CUT_MAC_UTIL::is_output_port_registered(atom, out(12)));
  EXPECT_EQ(CUT_MAC_UTIL::get_input_port_width(atom, in(12)), 0);
  EXPECT_EQ(CUT_MAC_UTIL::get_output_port_width(atom, out(3)), 0);
  EXPECT_EQ(CUT_MAC_UTIL::get_output_port_original_width(atom, out(3)), 0);
  EXPECT_EQ(CUT_MAC_UTIL::get_input_port_clock(atom, in(12)), -1);
  EXPECT_EQ(CUT_MAC_UTIL::get_pipeline_clear(atom, in(12)), -1);
  EXPECT_EQ(CUT_MAC_UTIL::get_second_adder_reg_clock(atom, in(12)), -1);
  EXPECT_EQ(CUT_MAC_UTIL::get_output_port_clear(atom, out(3)), -1);
}

TEST_F(DbCut, MacValuesAreKeptPerAtomQueryAndPort) {
  const GNR_ATOM_NODE* a = atoms[0];
  const GNR_ATOM_NODE* b = atoms[1];
  // The widths 18, 9, 36 and 4 are all different, so mixing up atom, query or port would show as a
  // wrong number and not pass by luck.
  cut_set_mac_value(a, CUT_MAC_INPUT_PORT_WIDTH, 12, 18);
  cut_set_mac_value(a, CUT_MAC_INPUT_PORT_WIDTH, 13, 9);
  cut_set_mac_value(a, CUT_MAC_OUTPUT_PORT_WIDTH, 12, 36);
  cut_set_mac_value(b, CUT_MAC_INPUT_PORT_WIDTH, 12, 4);
  cut_set_mac_value(a, CUT_MAC_INPUT_PORT_REGISTERED, 12, 1);
  cut_set_mac_value(a, CUT_MAC_INPUT_PORT_CLOCK, 12, 2);
  // Stores a 0 on purpose, to tell a set value of 0 from the absent answer -1.
  cut_set_mac_value(a, CUT_MAC_INPUT_PORT_CLEAR, 12, 0);
  cut_set_mac_value(a, CUT_MAC_PIPELINE_CLOCK, 12, 1);
  cut_set_mac_value(a, CUT_MAC_OUTPUT_PORT_CLOCK, 12, 3);
  EXPECT_EQ(CUT_MAC_UTIL::get_input_port_width(a, in(12)), 18);
  EXPECT_EQ(CUT_MAC_UTIL::get_input_port_width(a, in(13)), 9);
  EXPECT_EQ(CUT_MAC_UTIL::get_output_port_width(a, out(12)), 36);  // same value, other kind
  // The two output widths are separate queries: setting one to 36 does not supply the other.
  EXPECT_EQ(CUT_MAC_UTIL::get_output_port_original_width(a, out(12)), 0);
  EXPECT_EQ(CUT_MAC_UTIL::get_input_port_width(b, in(12)), 4);
  EXPECT_TRUE(CUT_MAC_UTIL::is_input_port_registered(a, in(12)));
  EXPECT_FALSE(CUT_MAC_UTIL::is_input_port_registered(a, in(13)));
  // A pipeline clock is set for this port, yet the registered flag stays false, because a query is
  // answered from its own value and not derived from a related one.
  EXPECT_FALSE(CUT_MAC_UTIL::is_pipeline_registered(a, in(12)));
  EXPECT_EQ(CUT_MAC_UTIL::get_input_port_clock(a, in(12)), 2);
  EXPECT_EQ(CUT_MAC_UTIL::get_input_port_clear(a, in(12)), 0);  // index 0 is a real index
  EXPECT_EQ(CUT_MAC_UTIL::get_pipeline_clock(a, in(12)), 1);
  // Only the pipeline clock was set; its clear stays absent although atom and port are the same.
  EXPECT_EQ(CUT_MAC_UTIL::get_pipeline_clear(a, in(12)), -1);
  EXPECT_EQ(CUT_MAC_UTIL::get_output_port_clock(a, out(12)), 3);
  EXPECT_EQ(CUT_MAC_UTIL::get_output_port_clear(a, out(12)), -1);
}

TEST_F(DbCut, RamPhysicalPortsByPortKind) {
  // Port number 107 is used both as an input and as an output with different values, so the kind
  // of the port has to be part of the key.
  cut_set_ram_value(ram, CUT_RAM_INPUT_PHYSICAL_CLEAR, 107, 37);
  cut_set_ram_value(ram, CUT_RAM_OUTPUT_PHYSICAL_CLEAR, 41, 38);
  cut_set_ram_value(ram, CUT_RAM_OUTPUT_PHYSICAL_CLEAR, 107, 373);
  cut_set_ram_value(ram, CUT_RAM_INPUT_PHYSICAL_CLOCK, 107, 33);
  EXPECT_EQ(CUT_RAM_UTIL::get_physical_port_clear(ram, in(107)), 37);
  EXPECT_EQ(CUT_RAM_UTIL::get_physical_port_clear(ram, out(41)), 38);
  EXPECT_EQ(CUT_RAM_UTIL::get_physical_port_clear(ram, out(107)), 373);
  EXPECT_EQ(CUT_RAM_UTIL::get_physical_port_clear(ram, in(108)), CUT_NO_PHYSICAL_PORT);
  // 41 was set as an output only, so asking for it as an input finds nothing.
  EXPECT_EQ(CUT_RAM_UTIL::get_physical_port_clear(ram, in(41)), CUT_NO_PHYSICAL_PORT);
  EXPECT_EQ(CUT_RAM_UTIL::get_physical_port_clock(ram, in(107)), 33);
  // Output 41 has a clear but no clock; the two are kept apart.
  EXPECT_EQ(CUT_RAM_UTIL::get_physical_port_clock(ram, out(41)), CUT_NO_PHYSICAL_PORT);
  EXPECT_EQ(CUT_RAM_UTIL::get_physical_port_clock_enable(ram, in(107)), CUT_NO_PHYSICAL_PORT);
}

TEST_F(DbCut, RamModeWidthsAndFlags) {
  // Mode and physical port have an absent answer of their own, while a missing data width is 0.
  EXPECT_EQ(CUT_RAM_UTIL::get_ram_mode(ram), CUT_ILLEGAL_VALUE);
  EXPECT_EQ(CUT_RAM_UTIL::get_physical_port(ram), CUT_ILLEGAL_VALUE);
  EXPECT_EQ(CUT_RAM_UTIL::get_data_width(ram, 1), 0);
  // The mode and the physical port are read without an index, so their values are stored under
  // index 0. For the data width the index is the one passed to get_data_width.
  cut_set_ram_value(ram, CUT_RAM_MODE, 0, 29);
  cut_set_ram_value(ram, CUT_RAM_PHYSICAL_PORT, 0, 1);
  cut_set_ram_value(ram, CUT_RAM_DATA_WIDTH, 0, 32);
  cut_set_ram_value(ram, CUT_RAM_DATA_WIDTH, 1, 40);
  EXPECT_EQ(CUT_RAM_UTIL::get_ram_mode(ram), 29);
  EXPECT_EQ(CUT_RAM_UTIL::get_physical_port(ram), 1);
  EXPECT_EQ(CUT_RAM_UTIL::get_data_width(ram, 0), 32);
  EXPECT_EQ(CUT_RAM_UTIL::get_data_width(ram, 1), 40);

  // The flags of index 0 are set as 80, then 31, but are returned in ascending order, so callers
  // do not depend on the order of setting.
  cut_set_ram_mode_flag(ram, 0, 80, true);
  cut_set_ram_mode_flag(ram, 0, 31, true);
  cut_set_ram_mode_flag(ram, 0, 31, true);  // setting twice keeps one flag
  cut_set_ram_mode_flag(ram, 1, 44, true);
  EXPECT_TRUE(CUT_RAM_UTIL::ram_mode_is(ram, 0, static_cast<GNR_RAM_FLAG_ENUM>(80)));
  EXPECT_FALSE(CUT_RAM_UTIL::ram_mode_is(ram, 1, static_cast<GNR_RAM_FLAG_ENUM>(80)));
  // Flags belong to one atom, so another atom without any answers false even for the same index
  // and flag.
  EXPECT_FALSE(CUT_RAM_UTIL::ram_mode_is(atoms[3], 0, static_cast<GNR_RAM_FLAG_ENUM>(80)));
  EXPECT_EQ(CUT_RAM_UTIL::get_ram_mode_flags(ram, 0), (std::vector<int32_t>{31, 80}));
  EXPECT_EQ(CUT_RAM_UTIL::get_ram_mode_flags(ram, 1), (std::vector<int32_t>{44}));
  cut_set_ram_mode_flag(ram, 0, 31, false);
  EXPECT_EQ(CUT_RAM_UTIL::get_ram_mode_flags(ram, 0), (std::vector<int32_t>{80}));
  // No flag was set for index 2, which gives an empty list and not an error.
  EXPECT_TRUE(CUT_RAM_UTIL::get_ram_mode_flags(ram, 2).empty());
}

TEST_F(DbCut, PllQueriesAndTheirAbsentAnswers) {
  EXPECT_FALSE(CUT_PLL_UTIL::is_time_delay_supported(pll));
  EXPECT_EQ(CUT_PLL_UTIL::get_inclk_input_period(pll, 0), CUT_ILLEGAL_VALUE);
  // This query has no fixed absent answer: it returns the number passed in until a value is set.
  // Later the same call gives 800.
  EXPECT_EQ(CUT_PLL_UTIL::get_nominal_vco_period(pll, 1234), 1234);  // the caller's default
  // Flags go through the same integer setter as the other values, with 1 read as true.
  cut_set_pll_value(pll, CUT_PLL_TIME_DELAY_SUPPORTED, 0, 1);
  cut_set_pll_value(pll, CUT_PLL_INCLK_INPUT_PERIOD, 1, 5000);
  cut_set_pll_value(pll, CUT_PLL_NOMINAL_VCO_PERIOD, 0, 800);
  GNR_ATOM_PLL_EXTERNAL_PARAMETERS external;
  GNR_ATOM_PLL_EXTERNAL_PARAMETERS* params = &external;
  // The query hands back this very pointer, so the parameters object has to live as long as it may
  // be looked up.
  cut_set_pll_external_parameters(pll, params);
  cut_set_pll_phase_shift(pll, 16, 2, 90.0);
  EXPECT_TRUE(CUT_PLL_UTIL::is_time_delay_supported(pll));
  EXPECT_EQ(CUT_PLL_UTIL::get_inclk_input_period(pll, 1), 5000);
  // The period was set for clock input 1 only; input 0 keeps the absent answer.
  EXPECT_EQ(CUT_PLL_UTIL::get_inclk_input_period(pll, 0), CUT_ILLEGAL_VALUE);
  EXPECT_EQ(CUT_PLL_UTIL::get_nominal_vco_period(pll, 1234), 800);
  EXPECT_EQ(CUT_PLL_UTIL::get_real_external_parameters(pll), params);
  EXPECT_DOUBLE_EQ(CUT_PLL_UTIL::get_real_output_clock_phase_shift_in_degrees(pll, out(16), 2), 90.0);
}

TEST_F(DbCut, UnsetPhaseShiftIsAnInternalErrorNamingTheQuery) {
  // Sets index 2 and then asks for index 3, so the error must come from the index although the
  // atom and the output are known.
  cut_set_pll_phase_shift(pll, 16, 2, 90.0);
  try {
    CUT_PLL_UTIL::get_real_output_clock_phase_shift_in_degrees(pll, out(16), 3);
    // FAIL leaves the test at once, so it is reached only when the query returned without
    // throwing.
    FAIL() << "no internal error";
  } catch (const MSG_INTERNAL_ERROR_EXCEPTION& e) {
    EXPECT_EQ(e.text(),
              "CUT_PLL_UTIL::get_real_output_clock_phase_shift_in_degrees: no phase shift for output 16 index 3");
  }
}

TEST_F(DbCut, PhaseShiftFromTheAtomsOwnOutputParameters) {
  GNR_ATOM_PLL_EXTERNAL_PARAMETERS::OUTPUT& o = pll->get_or_create_pll_external_parameters()->get_or_create_output(22, 1);
  o.phase_shift_degrees = 45.0;
  // The value counts only with this flag. Output 22 index 0, created below, exists without it and
  // is treated as having no phase shift.
  o.has_phase_shift = true;
  pll->get_or_create_pll_external_parameters()->get_or_create_output(22, 0);  // no phase shift given
  // Nothing has been set through the cut_ functions yet, so the 45 degrees come from the atom's
  // own parameters.
  EXPECT_DOUBLE_EQ(CUT_PLL_UTIL::get_real_output_clock_phase_shift_in_degrees(pll, out(22), 1), 45.0);
  // A value set here wins over the atom's own.
  cut_set_pll_phase_shift(pll, 22, 1, 30.0);
  EXPECT_DOUBLE_EQ(CUT_PLL_UTIL::get_real_output_clock_phase_shift_in_degrees(pll, out(22), 1), 30.0);
  // An output without a given phase shift is reported as an error and not taken as 0 degrees. The
  // override for index 1 does not help index 0.
  EXPECT_THROW(CUT_PLL_UTIL::get_real_output_clock_phase_shift_in_degrees(pll, out(22), 0),
               MSG_INTERNAL_ERROR_EXCEPTION);
}

TEST_F(DbCut, UnatenessByPortKinds) {
  GNR_ATOM_NODE* atom = atoms[0];
  GNR_ATOM_NODE* other = atoms[1];
  cut_set_unateness(atom, CUT_ARC_IO, 3, 9, 1);
  cut_set_unateness(atom, CUT_ARC_IB, 3, 9, 2);
  cut_set_unateness(atom, CUT_ARC_BO, 3, 9, 0);
  cut_set_unateness(atom, CUT_ARC_BB, 3, 9, 3);
  EXPECT_EQ(cut_get_unateness(atom, in(3), out(9)), 1);
  EXPECT_EQ(cut_get_unateness(atom, in(3), bur(9)), 2);
  EXPECT_EQ(cut_get_unateness(atom, bur(3), out(9)), 0);
  EXPECT_EQ(cut_get_unateness(atom, bur(3), bur(9)), 3);
  // An arc has a direction: 3 to 9 was set, 9 to 3 was not.
  EXPECT_EQ(cut_get_unateness(atom, in(9), out(3)), CUT_UNATENESS_NONE);
  // The other atom has the same type, but values set this way hold for a single atom.
  EXPECT_EQ(cut_get_unateness(other, in(3), out(9)), CUT_UNATENESS_NONE);
}

TEST_F(DbCut, AtomSetsOfTheLcellUtilityAndDqs) {
  const GNR_ATOM_NODE* wire = atoms[2];
  const GNR_ATOM_NODE* carry = atoms[3];
  cut_set_wire_lut_used_for_routing(wire, true);
  cut_set_lcell_in_carry_chain(carry, true);
  // The carry atom is put into two sets at once while the wire atom is in one, so the checks below
  // show that the sets are independent.
  cut_set_dqs(carry, true);
  EXPECT_TRUE(CUT_LCELL_UTIL::atom_is_wire_lut_used_for_routing(wire));
  EXPECT_FALSE(CUT_LCELL_UTIL::atom_is_wire_lut_used_for_routing(carry));
  EXPECT_TRUE(CUT_LCELL_UTIL::atom_is_lcell_in_carry_chain(carry));
  EXPECT_FALSE(CUT_LCELL_UTIL::atom_is_lcell_in_carry_chain(wire));
  EXPECT_TRUE(CUT_UTIL::is_dqs(carry));
  // Setting false takes the atom out again.
  cut_set_wire_lut_used_for_routing(wire, false);
  EXPECT_FALSE(CUT_LCELL_UTIL::atom_is_wire_lut_used_for_routing(wire));
}

TEST_F(DbCut, UnatenessFallsBackToTheAtomsArcRow) {
  GNR_ATOM_TYPE_INFO* type = netlist.get_or_create_type(231);
  // This row goes into the type's arcs, so it applies to each atom of type 231 that has nothing
  // more specific.
  GNR_ATOM_ARC_ROW type_row;
  type_row.kind = GNR_ARC_IB;
  type_row.from = 37;
  type_row.to = 88;
  type_row.unateness = GNR_NEGATIVE_UNATE;
  type_row.set_all(101, 91);
  type->arcs().set(type_row);
  GNR_ATOM_NODE* plain = netlist.create_atom(10, 231);
  GNR_ATOM_NODE* overridden = netlist.create_atom(11, 231);
  // A copy of the type's row with another unateness, given to one atom. It has the same kind and
  // ports, so only the order of lookup decides which one answers.
  GNR_ATOM_ARC_ROW own_row = type_row;
  own_row.unateness = GNR_NON_UNATE;
  overridden->set_arc(own_row);
  GNR_ATOM_ARC_ROW indexed_only = type_row;
  indexed_only.from = 38;
  // The query takes no index, so a row that is given for index 2 alone must not answer it.
  indexed_only.index = 2;
  type->arcs().set(indexed_only);

  EXPECT_EQ(cut_get_unateness(plain, in(37), bur(88)), GNR_NEGATIVE_UNATE);      // type row
  EXPECT_EQ(cut_get_unateness(overridden, in(37), bur(88)), GNR_NON_UNATE);      // atom's own row
  EXPECT_EQ(cut_get_unateness(plain, in(37), out(88)), CUT_UNATENESS_NONE);      // other kind: no row
  EXPECT_EQ(cut_get_unateness(plain, bur(37), bur(88)), CUT_UNATENESS_NONE);
  EXPECT_EQ(cut_get_unateness(plain, in(38), bur(88)), CUT_UNATENESS_NONE);      // only an indexed row
  cut_set_unateness(plain, CUT_ARC_IB, 37, 88, GNR_INDEPENDENT_UNATE);          // a set value wins
  EXPECT_EQ(cut_get_unateness(plain, in(37), bur(88)), GNR_INDEPENDENT_UNATE);
  // The value was set for the other atom, so this one still answers from its own row. In full, a
  // set value comes first, then the atom's row, then the type's row.
  EXPECT_EQ(cut_get_unateness(overridden, in(37), bur(88)), GNR_NON_UNATE);
}

TEST_F(DbCut, PllParametersAreTheAtomsOwnUnlessSetHere) {
  GNR_ATOM_PLL_EXTERNAL_PARAMETERS* own = pll->get_or_create_pll_external_parameters();
  // Without an override the query returns the atom's own object itself, not a copy.
  EXPECT_EQ(CUT_PLL_UTIL::get_real_external_parameters(pll), own);
  GNR_ATOM_PLL_EXTERNAL_PARAMETERS real;
  cut_set_pll_external_parameters(pll, &real);
  EXPECT_EQ(CUT_PLL_UTIL::get_real_external_parameters(pll), &real);
  // Setting null removes the override, which brings the atom's own parameters back; null is not
  // handed out as an answer.
  cut_set_pll_external_parameters(pll, nullptr);
  EXPECT_EQ(CUT_PLL_UTIL::get_real_external_parameters(pll), own);
}

TEST_F(DbCut, MissingPllParametersAreAnInternalError) {
  try {
    // The RAM was created with id 4 and has no PLL parameters of either source. The error names
    // that id, so the fixture's numbering is part of the expected text.
    CUT_PLL_UTIL::get_real_external_parameters(ram);
    FAIL() << "no internal error";
  } catch (const MSG_INTERNAL_ERROR_EXCEPTION& e) {
    EXPECT_EQ(e.text(), "CUT_PLL_UTIL::get_real_external_parameters: atom 4 has no PLL parameters");
  }
}

TEST(DbCutAtomIo, PadBuffersAreTheBufferAtomsTheNetlistConnectsToThePad) {
  GNR_ATOM_NETLIST netlist;
  // Whether an atom counts as a buffer is decided by the kind flags of its type, so the flags are
  // set on the types and not on the atoms.
  netlist.get_or_create_type(254)->set_kind_flags(GNR_KIND_INPUT_BUFFER);
  netlist.get_or_create_type(255)->set_kind_flags(GNR_KIND_OUTPUT_BUFFER);
  GNR_ATOM_NODE* pad = netlist.create_atom(1, 257);
  GNR_ATOM_NODE* logic = netlist.create_atom(2, 242);  // neither kind: passed over
  GNR_ATOM_NODE* ibuf = netlist.create_atom(3, 254);
  GNR_ATOM_NODE* driver = netlist.create_atom(4, 242);
  GNR_ATOM_NODE* obuf = netlist.create_atom(5, 255);
  GNR_ATOM_OTERM* pad_out = netlist.add_oterm(pad, out(116), 0);
  // With nothing connected yet, both lookups must answer null.
  EXPECT_EQ(CUT_ATOM_IO::get_input_buffer(pad), nullptr);
  EXPECT_EQ(CUT_ATOM_IO::get_output_buffer(pad), nullptr);
  // The plain logic atom is connected before the input buffer, so the search has to go on past the
  // first reader of the pad's output.
  netlist.connect(netlist.add_iterm(logic, in(12), 0), pad_out);
  netlist.connect(netlist.add_iterm(ibuf, in(10), 0), pad_out);
  // The output side looks the other way, at what drives the pad's input terms. The first term is
  // driven by plain logic, and only the second leads to the output buffer.
  netlist.connect(netlist.add_iterm(pad, in(116), 0), netlist.add_oterm(driver, out(9), 0));
  netlist.connect(netlist.add_iterm(pad, in(117), 0), netlist.add_oterm(obuf, out(114), 0));
  EXPECT_EQ(CUT_ATOM_IO::get_input_buffer(pad), ibuf);
  EXPECT_EQ(CUT_ATOM_IO::get_output_buffer(pad), obuf);
  // A buffer is no pad: nothing drives its terms from buffers of the other kind.
  EXPECT_EQ(CUT_ATOM_IO::get_input_buffer(ibuf), nullptr);
  // A null atom is accepted and gives null.
  EXPECT_EQ(CUT_ATOM_IO::get_output_buffer(nullptr), nullptr);
}
