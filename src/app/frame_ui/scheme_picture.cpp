#include "app/frame_ui/scheme_picture.h"

#include <cmath>
#include <string>

#include "analysis/forces.h"
#include "app/frame_ui/results_picture.h"
#include "app/common/app_hooks.h"
#include "display/buffer.h"
#include "display/buffer_pick.h"
#include "display/render.h"
#include "display/view.h"
#include "frame/loads_view.h"
#include "frame/mass.h"
#include "frame/model.h"
#include "frame/scheme_settings.h"
#include "platform/platform.h"

namespace app {

SchemePicture g_scheme_picture;

void scheme_picture_reset() { g_scheme_picture = SchemePicture{}; }

// A ring of four segments about the axis through p, radius r, turned
// clockwise when turn is negative, with an arrowhead of height head at each
// corner: a short stroke back along the ring.
void ring_arrow(const float p[3], int axis, float r, float turn, float head) {
  const int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
  float ring[5][3];
  for (int i = 0; i <= 4; ++i) {
    const double a = (i % 4) * 1.5707963267948966;
    for (int c = 0; c < 3; ++c) ring[i][c] = p[c];
    ring[i][a1] += static_cast<float>(r * std::cos(a));
    ring[i][a2] += static_cast<float>(turn * r * std::sin(a));
  }
  buf_begin();
  for (const auto& q : ring) buf_add(q[0], q[1], q[2]);
  buf_end();
  for (int i = 1; i <= 4; ++i) {
    float h[3];
    for (int c = 0; c < 3; ++c) h[c] = ring[i][c] + 0.25f * (ring[i - 1][c] - ring[i][c]);
    h[axis] += head;
    buf_line(ring[i][0], ring[i][1], ring[i][2], h[0], h[1], h[2]);
  }
}

namespace {
bool node_ok(int k) { return k >= 1 && k <= g_model.node_count; }

void node_point(int k, float p[3]) {
  const Node& n = g_model.node[k];
  p[0] = n.x, p[1] = n.y, p[2] = n.z;
}

// A number facing the screen beside the world point p: height h, the
// characters 0.7 h wide, shifted by (dx, dy) view units.
void number_at(int n, const float p[3], float h, float dx, float dy) {
  float xv, yv;
  view_world_to_view(p[0], p[1], p[2], xv, yv);
  const std::string s = std::to_string(n);
  BUF_TEXT_VIEW(s, xv + dx, yv + dy, 0.0f, 1.0f, h, 0.7f * h, 0);
}

void fill_node(int k, bool with_number) {
  if (!node_ok(k)) return;
  float p[3];
  node_point(k, p);
  buf_point(p[0], p[1], p[2]);
  if (with_number && g_scheme_picture.node_numbers) {
    const float px = g_view.sx;  // drawing length of one screen pixel
    number_at(k, p, 10.0f * px, 4.0f * px, 2.0f * px);
  }
}

// A bar as a line between its end nodes; a plate as the line between its
// first two nodes.
void fill_element(int e) {
  const Element& el = g_model.elem[e];
  if (el.nn < 2 || !node_ok(el.n[0]) || !node_ok(el.n[1])) return;
  float a[3], b[3];
  node_point(el.n[0], a);
  node_point(el.n[1], b);
  buf_line(a[0], a[1], a[2], b[0], b[1], b[2]);
}

float support_size() {
  const float s = g_scheme_settings.support_size;
  return s == 0.0f ? 2.0f : s;
}

// Translation supports: a line of length S backwards along the axis and a
// cross of two lines of length S at its far end; rotation supports: a ring
// of four segments with arrowheads about the axis, 1.5 S across.
void fill_support(int s, bool with_number) {
  const int code = g_model.support[s];
  const int k = SUPPORT_NODE(code), d = SUPPORT_DIR(code);
  if (!node_ok(k) || d < 1 || d > 6) return;
  float p[3];
  node_point(k, p);
  const float S = support_size();
  const int axis = (d - 1) % 3, a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
  float far[3] = {p[0], p[1], p[2]};
  if (d <= 3) {
    far[axis] -= S;
    buf_line(p[0], p[1], p[2], far[0], far[1], far[2]);
    for (int other : {a1, a2}) {
      float u[3] = {far[0], far[1], far[2]}, v[3] = {far[0], far[1], far[2]};
      u[other] -= S / 2;
      v[other] += S / 2;
      buf_line(u[0], u[1], u[2], v[0], v[1], v[2]);
    }
  } else {
    ring_arrow(p, axis, 0.75f * S, 1.0f, 0.1f * S);
  }
  if (with_number && g_scheme_picture.node_numbers) {
    // Up to six supports share a node, and a symbol's side may face the
    // viewer: the numbers of a node's supports stand in one row beside the
    // node, in ascending order, so that none covers another: left of the
    // node (its own number is on the right), or after its number where the
    // row would leave the window on the left.
    const float px = g_view.sx, h = 8.0f * px;
    auto digits = [](int n) { return n >= 100 ? 3.0f : n >= 10 ? 2.0f : 1.0f; };
    auto width = [&](int t) { return digits(t) * 0.7f * 8.0f + 4.0f; };  // pixels
    float before = 0, row = 0;
    for (int t = 1; t <= g_model.support_count; ++t)
      if (SUPPORT_NODE(g_model.support[t]) == k) {
        if (t < s) before += width(t);
        row += width(t);
      }
    int nx = 0, ny = 0;
    view_world_to_pixel(p[0], p[1], p[2], nx, ny);
    const float start = float(nx) - 8.0f - row >= 2.0f ? -8.0f - row : 4.0f + digits(k) * 7.0f + 6.0f;
    number_at(s, p, h, (start + before) * px, -12.0f * px);
  }
}

bool bar_shown(int e) { return section_visible(g_model.section[e]); }

// Sends the buffer when it nears the part held in memory; false when a key
// is waiting (the drawing stops).
bool flush_when_full(bool force) {
  if (force || g_buffer.nv > 1200 || buf_count() > 90 || g_buffer.nt > 56) {
    BUF_FLUSH();
    buf_reset();
    return !g_platform.PF_KEY_WAITING();
  }
  return true;
}

template <class Fill>
void draw_one(int colour, Fill fill) {
  view_clip();
  buf_reset();
  buf_color(colour);
  pen_color(colour);
  fill();
  BUF_FLUSH();
  buf_reset();
  buf_color(15);
  pen_color(15);
}
}  // namespace

void scheme_draw() {
  buf_reset();
  buf_color(15);
  bool go = true;
  if (g_scheme_picture.show_nodes)
    for (int k = 1; go && k <= g_model.node_count; ++k) {
      results_fill_node(k);
      buf_color(15);
      fill_node(k, true);
      go = flush_when_full(false);
    }
  const analysis::NodeBars index;
  for (int e = 1; go && e <= g_model.elem_count; ++e) {
    if (!bar_shown(e)) continue;
    results_fill_bar(e, index);
    go = flush_when_full(false);
  }
  buf_color(15);
  if (g_scheme_picture.show_nodes)
    for (int s = 1; go && s <= g_model.support_count; ++s) {
      fill_support(s, true);
      results_fill_reaction(s);
      go = flush_when_full(false);
    }
  if (go) {
    mass_properties();
    results_fill_masses();
    flush_when_full(true);
  }
  buf_reset();
  buf_color(15);
}

void scheme_draw_node(int k, int colour) {
  if (g_scheme_picture.show_nodes) draw_one(colour, [k] { fill_node(k, true); });
}
void scheme_draw_bar(int e, int colour) {
  if (e >= 1 && e <= g_model.elem_count && bar_shown(e)) draw_one(colour, [e] { fill_element(e); });
}
void scheme_draw_support(int s, int colour) {
  if (g_scheme_picture.show_nodes && s >= 1 && s <= g_model.support_count)
    draw_one(colour, [s] { fill_support(s, true); });
}

int scheme_nearest(SchemeObject kind, Pt p) {
  float xv, yv;
  view_world_to_view(p.x, p.y, p.z, xv, yv);
  const float reach = static_cast<float>(g_view.w) * g_view.sx;
  float best = reach * reach;
  int found = 0, id2 = 0, id3 = 0, polyline = 0, vertex = 0;
  const int count = kind == SchemeObject::Node      ? g_model.node_count
                    : kind == SchemeObject::Element ? g_model.elem_count
                                                    : g_model.support_count;
  for (int i = 1; i <= count; ++i) {
    buf_reset();
    switch (kind) {
      case SchemeObject::Node: fill_node(i, false); break;
      case SchemeObject::Element: fill_element(i); break;
      case SchemeObject::Support: fill_support(i, false); break;
    }
    if (buf_count() == 0) continue;
    BUF_NEAREST(xv, yv, i, 0, 0, found, id2, id3, polyline, vertex, best);
  }
  buf_reset();
  return found;
}

void scheme_flash(SchemeObject kind, int n) {
  auto draw = [kind, n](int colour) {
    switch (kind) {
      case SchemeObject::Node: scheme_draw_node(n, colour); break;
      case SchemeObject::Element: scheme_draw_bar(n, colour); break;
      case SchemeObject::Support: scheme_draw_support(n, colour); break;
    }
  };
  draw(12);
  g_platform.PF_PRESENT();
  g_platform.PF_DELAY(200);
  draw(15);
  g_platform.PF_PRESENT();
}

void scheme_picture_install() {
  if (g_app_hooks.draw_scheme.is_default()) install_hook(g_app_hooks.draw_scheme, scheme_draw);
  install_hook(g_model_hooks.draw_node, [](int k) { scheme_draw_node(k); });
  install_hook(g_model_hooks.draw_bar, [](int e) { scheme_draw_bar(e); });
  install_hook(g_model_hooks.draw_support, [](int s) { scheme_draw_support(s); });
}

}  // namespace app
