// Clock-constraint generation of the host's IP timing library: for a list of atoms, the clock
// descriptions the IP library derives for the PLL outputs among them. The stand-in answers from a
// process-wide list of descriptions that a host sets; each record names its PLL atom.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "jov_big/big_fraction.h"
#include "jov_big/big_frequency.h"

class GNR_ATOM_NODE;
class GNR_ATOM_ITERM;
class GNR_ATOM_OTERM;

// One generated clock: where its node is (the clock output term, or a buried node by name in
// the cell of the name atom), its reference-clock edge (from the reference input term to the
// destination term, or to a buried node by name), and its description.
struct OLVEK_CLOCK_INFO {
  OLVEK_CLOCK_INFO(uint32_t pll = 0) : pll_atom_id(pll) {}  // NOLINT: a PLL id stands for its empty description
  uint32_t pll_atom_id = 0;
  GNR_ATOM_OTERM* clk_out_oterm = nullptr;
  uint32_t name_atom_id = 0;
  GNR_ATOM_ITERM* ref_clk_iterm = nullptr;
  GNR_ATOM_OTERM* ref_clk_dst_oterm = nullptr;
  uint32_t dst_name_atom_id = 0;
  uint32_t values[2] = {0, 0};
  uint8_t flag = 0;
  int in_clk_int = 0;
  BIG_FREQUENCY in_clk_frequency;
  std::string clk_out_node_name;
  std::string ref_clk_edge_dst_name;
  BIG_FRACTION phase_offset_by;
  BIG_FRACTION duty_cycle;

  void get_clk_out_node_name(std::string& name) const { name = clk_out_node_name; }
  void get_ref_clk_edge_dst_name(std::string& name) const { name = ref_clk_edge_dst_name; }
  BIG_FRACTION get_phase_offset_by() const { return phase_offset_by; }
  BIG_FRACTION get_duty_cycle() const { return duty_cycle; }
};

class OLVEK_CLK_CONSTRAINT_GEN {
 public:
  OLVEK_CLK_CONSTRAINT_GEN() = default;
  ~OLVEK_CLK_CONSTRAINT_GEN() = default;
  OLVEK_CLK_CONSTRAINT_GEN(const OLVEK_CLK_CONSTRAINT_GEN&) = delete;
  OLVEK_CLK_CONSTRAINT_GEN& operator=(const OLVEK_CLK_CONSTRAINT_GEN&) = delete;

  // Replaces `infos` with the descriptions whose PLL atom is one of `atoms`, in the order they
  // were set.
  void generate_clk_constraints(const std::vector<GNR_ATOM_NODE*>& atoms, std::vector<OLVEK_CLOCK_INFO>& infos) const;

  // The host's descriptions (none unless set).
  static void set_clock_infos(const std::vector<OLVEK_CLOCK_INFO>& infos);
};
