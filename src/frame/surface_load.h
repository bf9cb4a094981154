#pragma once
// Surface loads: a balancing and a manoeuvre load spread over a lifting
// surface described section by section (rib start, rib end, control-surface
// start, control-surface end). The surface is not stored with the frame.
#include "frame/layer.h"
#include "frame/model.h"

namespace frame {

constexpr int surface_cap = node_cap;  // entries of the node list

struct SurfaceState {
  int node[surface_cap + 1] = {};  // groups of four node numbers, from 1
  int length = 0;                  // entries in complete groups
  float balancing = 0;             // "Уравновешивающая"
  float manoeuvre = 0;             // "Маневренная"
};

extern SurfaceState g_surface;

void surface_reset();

inline int surface_sections() { return g_surface.length / 4; }

// Unit normal of the plane that fits all surface nodes best; (0, 0, 1) when
// the nodes fix no plane.
void surface_normal(float n[3]);
// True when every node of the list is a node of the scheme.
bool surface_nodes_valid();

// Strip areas s[2..K] and section weights w[1..K] (arrays of K + 1 slots);
// returns the total area S (0 for fewer than two sections).
float surface_weights(float* s, float* w);

// Outcome of applying or clearing the surface loads.
enum class SurfaceResult {
  Ok = 0,
  BadNode,   // the list names a node that is no longer in the scheme
  TooFew,    // fewer than two sections: no strips
  ZeroArea,  // the strips have no area
};

// Adds the balancing and manoeuvre shares of every section node, along the
// surface normal, to Px, Py, Pz of case c. Nothing is added unless SurfaceResult::Ok.
// node_loaded is called for each node as its loads change (the loads menu
// draws the node there); the default, surface_node_loaded_none, does nothing.
void surface_node_loaded_none(int node);
SurfaceResult surface_apply(int c, void (*node_loaded)(int node) = surface_node_loaded_none);
// Sets the six loads of every surface node in case c to 0.
SurfaceResult surface_zero(int c);

}  // namespace frame
