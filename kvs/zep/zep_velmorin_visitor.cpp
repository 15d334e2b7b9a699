// ZEP_VELMORIN_VISITOR, the default class of family 41: the physical visitor whose IO visits go
// to the IO handlers of the family (create_velmorin_ibuf, create_velmorin_obuf,
// create_velmorin_io_pad).
#include "zep_family_factory.h"
#include "zep_physical_visitor.h"

ZEP_VELMORIN_VISITOR::~ZEP_VELMORIN_VISITOR() = default;

// The maker of the class's row in zep_family_classes.def.
ZEP_RECURSIVE_VISITOR* zep_make_velmorin_visitor(ZEP_CALL_ARGS* args) {
  return zep_make_visitor<ZEP_VELMORIN_VISITOR>(args);
}

void ZEP_VELMORIN_VISITOR::visit_velmorin_ibuf(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge) {
  create_velmorin_ibuf(atom, oterm, edge);
}

void ZEP_VELMORIN_VISITOR::visit_velmorin_obuf(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge) {
  create_velmorin_obuf(atom, oterm, edge);
}

void ZEP_VELMORIN_VISITOR::visit_velmorin_io_pad(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge) {
  create_velmorin_io_pad(atom, oterm, edge);
}
