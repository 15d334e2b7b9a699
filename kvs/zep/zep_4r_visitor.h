// ZEP_PRE_BDL_VISITOR, the visitor of the product-term device families (family values 1 to 5, 24
// to 28 and 34 to 39): it builds macrocells (atom type 4), IO pins (5) and product-term expanders
// (6), and appends three operations that turn the literals of a product term into cell edges.
// One family under four names: the class is the factory's ZEP_PRE_BDL_VISITOR (the families
// before the BDL family), its source file zep_4r_visitor, its visit operations are named after
// the atom library's Zumo atoms (visit_zumo_*, GNR_ATOM_ZUMO_MCELL), and its suites and designs
// carry prebdl_ (tests/prebdl_*_test.cpp, tests/fixtures/prebdl_mcell.fx, the device catalogue
// examples/prebdl_catalogue.fx); the zumo_*.fx fixtures are the loader tests' Zumo atoms.
#pragma once

#include <cstdint>
#include <vector>

#include "db_gnr_atom/gnr_atom.h"
#include "zep_recursive_visitor.h"

class ZEP_PRE_BDL_VISITOR : public ZEP_RECURSIVE_VISITOR {
 public:
  // No state of its own: the base object with this class's operations.
  using ZEP_RECURSIVE_VISITOR::ZEP_RECURSIVE_VISITOR;
  ~ZEP_PRE_BDL_VISITOR() override;

  void visit_zumo_mcell(GNR_ATOM_ZUMO_MCELL* atom, GNR_ATOM_OTERM* original_oterm,
                        RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_zumo_io(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                     RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_zumo_pterm(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                        RBQ_EDGE* original_visitor_wex_edge) override;

  // Appended after the base operations, in this order. Each takes the product term and its
  // position in the atom (the atom answers by position whether a product term is constant), makes
  // one edge per literal from the atom's product-term input (45, literal index) into `node`,
  // visits that input term at once, and answers the last edge made (null for none).

  // A preset, clear or clock-enable product term.
  virtual RBQ_EDGE* add_pterm_control_delay(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                            DB_INPUT_PORT_TYPE itype, const GNR_PTERM& pterm,
                                            int32_t position);
  // A clock product term; a one-literal clock may mark the node as clocked by the inverted clock.
  virtual RBQ_EDGE* add_pterm_clock_delay(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                          const GNR_PTERM& pterm, int32_t position);
  // A data product term through input `itype` towards output `otype`.
  virtual RBQ_EDGE* add_pterm_data_delays(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                          DB_INPUT_PORT_TYPE itype, DB_OUTPUT_PORT_TYPE otype,
                                          const GNR_PTERM& pterm, int32_t position);
};
