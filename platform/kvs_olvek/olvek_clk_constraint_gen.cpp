// The clock descriptions of the process, filtered by the atoms a generation is asked for.
#include "kvs_olvek/olvek_clk_constraint_gen.h"

#include <algorithm>

#include "db_gnr_atom/gnr_atom.h"

namespace {
// The list lives inside the function, so it is built on the first call, and a setter run during
// static initialization still finds it ready.
std::vector<OLVEK_CLOCK_INFO>& clock_infos() {
  static std::vector<OLVEK_CLOCK_INFO> s_infos;
  return s_infos;
}
OLVEK_CLK_CONSTRAINT_GEN::SOURCE& clock_info_source() {
  static OLVEK_CLK_CONSTRAINT_GEN::SOURCE s_source = nullptr;
  return s_source;
}
}  // namespace

void OLVEK_CLK_CONSTRAINT_GEN::generate_clk_constraints(const std::vector<GNR_ATOM_NODE*>& atoms,
                                                        std::vector<OLVEK_CLOCK_INFO>& infos) const {
  infos.clear();
  // Works on a copy: what the source function adds below lasts for this call and does not pile up
  // in the stored list.
  std::vector<OLVEK_CLOCK_INFO> all = clock_infos();
  if (SOURCE source = clock_info_source()) {
    for (OLVEK_CLOCK_INFO& info : source()) all.push_back(std::move(info));
  }
  for (const OLVEK_CLOCK_INFO& info : all) {
    // Null atoms are passed over. The outer loop runs over the records, so one is copied once even
    // if its atom is listed twice.
    const bool listed = std::any_of(atoms.begin(), atoms.end(),
                                    [&](const GNR_ATOM_NODE* a) { return a && a->get_id() == info.pll_atom_id; });
    if (listed) infos.push_back(info);
  }
}

void OLVEK_CLK_CONSTRAINT_GEN::set_clock_info_source(SOURCE source) { clock_info_source() = source; }

void OLVEK_CLK_CONSTRAINT_GEN::set_clock_infos(const std::vector<OLVEK_CLOCK_INFO>& infos) { clock_infos() = infos; }
