/*
 * Renders a body or a whole partition as text, one line per entity, so that two states can be
 * compared as strings. Describe resolves the tag and hands the work to Writer, where WriteBody
 * gathers and sorts a body's entities and Line prints the fields that belong to an entity's
 * dynamic type. References between entities go through Ref, which applies the chosen naming, by
 * tag or by identifier. In a partition, entities that no body owns get lines of their own.
 */
#include "Describer.h"

#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "Body.h"
#include "BodyStore.h"
#include "Geom.h"
#include "Partition.h"
#include "Session.h"
#include "StateHooks.h"
#include "Transf.h"

namespace lxk {

namespace {

// Magnitudes below 5e-10 print as 0, which also removes negative zero, and nine significant digits
// hide rounding noise: 0.1234567891 becomes 0.123456789.
std::string Num(double x) {
  if (std::abs(x) < 5e-10) x = 0.0;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.9g", x);
  return buf;
}

std::string Pnt(const gp_XYZ& p) {
  return "(" + Num(p.X()) + "," + Num(p.Y()) + "," + Num(p.Z()) + ")";
}

class Writer {
 public:
  explicit Writer(bool byId) : m_byId(byId) {}

  // A zero tag prints as "-" and a tag that was never issued as "?". Identifier 7 gives "#7", and
  // "#7!dead" once the entity is dead; an identifier of zero falls back to the tag.
  std::string Ref(Tag t) const {
    if (!t) return "-";
    Entity* e = Session::Get().FindAny(t);
    // (a dead entity's object may be freed: its tag stays issued)
    if (!e) return Session::Get().ClassOf(t) ? std::to_string(t) + "!dead" : "?";
    std::string r =
        m_byId && e->identifier ? "#" + std::to_string(e->identifier) : std::to_string(t);
    return e->alive ? r : r + "!dead";
  }
  std::string Refs(const std::vector<Tag>& ts) const {
    std::string s = "[";
    for (size_t i = 0; i < ts.size(); ++i) s += (i ? " " : "") + Ref(ts[i]);
    return s + "]";
  }

  std::string Line(const Entity& e) const {
    std::ostringstream o;
    o << Ref(e.tag) << " class=" << e.cls << " id=" << e.identifier;
    // Owner and partition are left out when naming by identifier, because a body and its copy
    // differ in them even when their contents agree.
    if (!m_byId) o << " owner=" << Ref(e.owner) << " partition=" << e.partition;
    if (auto* b = dynamic_cast<const lxk::Body*>(&e)) {
      o << " type=" << b->bodyType << " regions=" << Refs(b->regions)
        << " shells=" << Refs(b->shells) << " faces=" << Refs(b->faces)
        << " loops=" << Refs(b->loops) << " fins=" << Refs(b->fins) << " edges=" << Refs(b->edges)
        << " vertices=" << Refs(b->vertices) << " construction=" << Refs(b->constructionGeoms)
        << " groups=" << Refs(b->partGroups) << " next_id=" << b->nextIdentifier;
    } else if (auto* r = dynamic_cast<const Region*>(&e)) {
      o << " solid=" << r->solid << " shells=" << Refs(r->shells);
    } else if (auto* s = dynamic_cast<const Shell*>(&e)) {
      o << " region=" << Ref(s->region) << " sides=[";
      for (size_t i = 0; i < s->faceSides.size(); ++i)
        o << (i ? " " : "") << Ref(s->faceSides[i].face) << (s->faceSides[i].front ? "+" : "-");
      o << "] wire=" << Refs(s->wireEdges) << " acorn=" << Ref(s->acornVertex);
    } else if (auto* f = dynamic_cast<const Face*>(&e)) {
      o << " surf=" << Ref(f->surface) << " sense=" << f->sense << " shells=" << Ref(f->shells[0])
        << "," << Ref(f->shells[1]) << " loops=" << Refs(f->loops);
    } else if (auto* l = dynamic_cast<const Loop*>(&e)) {
      o << " face=" << Ref(l->face) << " type=" << l->type << " fins=" << Refs(l->fins)
        << " vertex=" << Ref(l->vertex);
    } else if (auto* fin = dynamic_cast<const Fin*>(&e)) {
      o << " loop=" << Ref(fin->loop) << " edge=" << Ref(fin->edge)
        << " positive=" << fin->positive;
    } else if (auto* ed = dynamic_cast<const Edge*>(&e)) {
      o << " vertices=" << Ref(ed->vertices[0]) << "," << Ref(ed->vertices[1])
        << " curve=" << Ref(ed->curve) << " sense=" << ed->sense << " interval=" << Num(ed->t0)
        << "," << Num(ed->t1) << " precision=" << Num(ed->precision) << " smooth=" << ed->smooth
        << " fins=" << Refs(ed->fins) << " wire=" << Ref(ed->wireShell);
    } else if (auto* v = dynamic_cast<const Vertex*>(&e)) {
      o << " point=" << Ref(v->point) << " precision=" << Num(v->precision);
    } else if (auto* g = dynamic_cast<const Geom*>(&e)) {
      o << " at=" << Pnt(g->location.XYZ()) << " axis=" << Pnt(g->axis.XYZ())
        << " ref=" << Pnt(g->refDirection.XYZ()) << " r=" << Num(g->radius) << ","
        << Num(g->radius2) << " angle=" << Num(g->angle) << " base=" << Ref(g->base)
        << " distance=" << Num(g->distance);
      // The poles go in as one sum, which keeps the line short while a moved pole still changes
      // the text. For a rational curve the weights enter the sum too.
      if (auto c = Handle(Geom_BSplineCurve)::DownCast(g->handle)) {
        gp_XYZ sum(0, 0, 0);
        for (int i = 1; i <= c->NbPoles(); ++i)
          sum += c->Pole(i).XYZ() * (c->IsRational() ? c->Weight(i) : 1.0);
        o << " bcurve=" << c->Degree() << "/" << c->NbPoles() << "/" << c->NbKnots() << Pnt(sum);
      } else if (auto b = Handle(Geom_BSplineSurface)::DownCast(g->handle)) {
        gp_XYZ sum(0, 0, 0);
        for (int i = 1; i <= b->NbUPoles(); ++i)
          for (int j = 1; j <= b->NbVPoles(); ++j) sum += b->Pole(i, j).XYZ();
        o << " bsurf=" << b->UDegree() << "x" << b->VDegree() << "/" << b->NbUPoles() << "x"
          << b->NbVPoles() << Pnt(sum);
      }
    } else if (auto* t = dynamic_cast<const Transf*>(&e)) {
      o << " matrix=[";
      for (int i = 0; i < 16; ++i) o << (i ? " " : "") << Num(t->m[i]);
      o << "]";
    }
    if (!e.attribs.empty()) o << " attribs=" << Refs(e.attribs);
    if (!e.groups.empty()) o << " in_groups=" << Refs(e.groups);
    // The hooks can add text of their own for an entity; an empty answer leaves the line as it is.
    std::string extra = StateHooks::Get().Describe(e);
    if (!extra.empty()) o << " " << extra;
    return o.str();
  }

  void WriteBody(std::ostringstream& out, const lxk::Body& b) const {
    Session& s = Session::Get();
    std::vector<Tag> tags = BodyStore::Owned(b);
    // Adds entities that name this body as owner but are not in the list from Owned, without
    // repeating those already there.
    for (Entity* e : s.Select([&](const Entity& x) { return x.owner == b.tag; }))
      if (std::find(tags.begin(), tags.end(), e->tag) == tags.end()) tags.push_back(e->tag);
    std::vector<Entity*> es;
    for (Tag t : tags)
      if (Entity* e = s.Find(t)) es.push_back(e);
    // The sort makes the text independent of the order of the body's lists. By identifier, the
    // class code separates entities of different classes that share a number.
    std::sort(es.begin(), es.end(), [&](const Entity* a, const Entity* c) {
      if (m_byId)
        return std::make_pair(a->identifier, a->cls) < std::make_pair(c->identifier, c->cls);
      return a->tag < c->tag;
    });
    out << Line(b) << "\n";
    for (Entity* e : es) out << "  " << Line(*e) << "\n";
  }

 private:
  bool m_byId;
};

// The body an entity belongs to (through owners), or 0.
Tag BodyOwning(const Entity& e) {
  Session& s = Session::Get();
  Tag o = e.owner;
  // The walk stops after eight owners, so a long or circular chain ends with 0 instead of looping.
  for (int guard = 0; o && guard < 8; ++guard) {
    Entity* x = s.FindAny(o);
    if (!x) return 0;
    if (dynamic_cast<Body*>(x)) return o;
    o = x->owner;
  }
  return 0;
}

}  // namespace

std::string Describer::Describe(Tag tag, bool byIdentifier) {
  Session& s = Session::Get();
  Writer w(byIdentifier);
  std::ostringstream out;
  Entity* e = s.Find(tag);
  Require(e != nullptr, LX_ERROR_not_entity);
  if (auto* b = dynamic_cast<Body*>(e)) {
    w.WriteBody(out, *b);
    return out.str();
  }
  Require(dynamic_cast<Partition*>(e) != nullptr, LX_ERROR_wrong_class);
  // The tag is omitted by identifier, so that two partitions with equal contents can give equal
  // text.
  out << "partition " << (byIdentifier ? std::string("") : std::to_string(tag)) << "\n";
  // The partition itself is left out. An entity inside a body is skipped here because WriteBody
  // has it under its body's line.
  for (Entity* x : s.Select([&](const Entity& x) { return x.partition == tag && x.tag != tag; })) {
    if (auto* b = dynamic_cast<Body*>(x))
      w.WriteBody(out, *b);
    else if (!BodyOwning(*x))
      out << w.Line(*x) << "\n";  // free geometry, transforms and the state half's entities
  }
  return out.str();
}

}  // namespace lxk
