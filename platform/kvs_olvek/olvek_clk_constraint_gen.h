// Clock-constraint generation of the host's IP timing library: for a list of atoms, the clock
// descriptions the IP library derives for the PLL outputs among them. The stand-in answers from a
// process-wide list of descriptions that a host sets; each record names its PLL atom.
#pragma once

#include <cstdint>
#include <vector>

class GNR_ATOM_NODE;

struct OLVEK_CLOCK_INFO {
  uint32_t pll_atom_id = 0;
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
