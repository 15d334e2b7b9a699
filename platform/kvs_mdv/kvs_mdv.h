// Timing-model mapper stand-in: creation and deletion of the physical-to-logical atom mappers of a
// design, and the Prevan timing singleton with the queries the core makes of it.
//
// Mappers: create_mappers records what they were made for (an atom netlist, or an atom list and
// the facade) and replaces mappers that already exist; delete_mappers drops them and is safe when
// there are none. mdv_mapper_log () tells the calls, for tests of their owners.
//
// MDV_PREVAN_TIMING answers, unless set:  is_timing_available () -> false,
//   use_min_delays () -> false, get_unateness (atom, iterm, oterm) -> MDV_UNATENESS_UNKNOWN (4).
// Setter API: mdv_set_timing_available (on), mdv_set_use_min_delays (on),
//   mdv_set_unateness (iterm, oterm, unateness), mdv_reset () (drops mappers, log and singleton).
#pragma once

#include <cstdint>
#include <vector>

enum GNR_UNATENESS_ENUM : int32_t;
class GNR_ATOM_NETLIST;
class GNR_ATOM_NODE;
class GNR_ATOM_ITERM;
class GNR_ATOM_OTERM;
class CMP_FACADE;

constexpr int32_t MDV_UNATENESS_UNKNOWN = 4;

class MDV_MAPPER {
 public:
  static void create_mappers(GNR_ATOM_NETLIST* netlist);
  static void create_mappers(const std::vector<GNR_ATOM_NODE*>& atoms, CMP_FACADE* facade);
  static void delete_mappers();
  static bool has_mappers();
};

struct MDV_MAPPER_LOG {
  int32_t create_from_netlist = 0;  // calls of create_mappers (netlist)
  int32_t create_from_atoms = 0;    // calls of create_mappers (atoms, facade)
  int32_t delete_calls = 0;         // calls of delete_mappers, with or without mappers
  GNR_ATOM_NETLIST* netlist = nullptr;       // what the live mappers were made for
  std::vector<GNR_ATOM_NODE*> atoms;
  CMP_FACADE* facade = nullptr;
};

const MDV_MAPPER_LOG& mdv_mapper_log();

class MDV_PREVAN_TIMING {
 public:
  // The singleton, made on first use.
  static MDV_PREVAN_TIMING* get_instance();
  // Whether the device timing data of the Prevan models is loaded for the design.
  bool is_timing_available() const;
  bool use_min_delays() const;
  GNR_UNATENESS_ENUM get_unateness(const GNR_ATOM_NODE* atom, const GNR_ATOM_ITERM* iterm,
                                   const GNR_ATOM_OTERM* oterm) const;
  // Whether get_instance has made the singleton (tests of lazy creation).
  static bool instance_exists();
};

void mdv_set_timing_available(bool on);
void mdv_set_use_min_delays(bool on);
void mdv_set_unateness(const GNR_ATOM_ITERM* iterm, const GNR_ATOM_OTERM* oterm, int32_t unateness);
void mdv_reset();
