// The example schemes of examples/ are built here through the model's own
// operations and written by the frame data file writer. The test fails when a
// file no longer matches what the writer gives; run it with
// RAMA_WRITE_EXAMPLES=1 to write the files again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "app/shell/reset.h"
#include "base/file_io.h"
#include "frame/loads.h"
#include "frame/material.h"
#include "frame/model.h"
#include "frame/rmt.h"
#include "frame/scheme_settings.h"
#include "frame/section.h"
#include "base/text.h"

using namespace base;
using namespace frame;
using namespace app;

namespace {

void fix_all(int node) {
  for (int d = 1; d <= dof; ++d) SUPPORT_ADD(node, d);
}
void pin(int node) {
  for (int d = 1; d <= 3; ++d) SUPPORT_ADD(node, d);
}
void load(int node, int c, float px, float py, float pz) {
  g_loads.nodal[load_row(node, 1)][c] = px;
  g_loads.nodal[load_row(node, 2)][c] = py;
  g_loads.nodal[load_row(node, 3)][c] = pz;
}

// The view an example opens in: seen from azimuth az (degrees from -Y
// towards -X, about Z) and elevation el above the X-Y plane, Z upwards on the
// screen; rounded to five decimals so that the file stays short.
void view_from(double az, double el) {
  const double pi = 3.14159265358979323846, a = az * pi / 180, e = el * pi / 180;
  const double t[3] = {-std::sin(a) * std::cos(e), -std::cos(a) * std::cos(e), std::sin(e)};  // towards the viewer
  double y[3] = {-t[2] * t[0], -t[2] * t[1], 1 - t[2] * t[2]};
  const double n = std::sqrt(y[0] * y[0] + y[1] * y[1] + y[2] * y[2]);
  for (double& v : y) v /= n;
  const double x[3] = {y[1] * t[2] - y[2] * t[1], y[2] * t[0] - y[0] * t[2], y[0] * t[1] - y[1] * t[0]};
  const double* rows[3] = {x, y, t};
  g_scheme_settings.has_view = 1;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) g_scheme_settings.view[i][j] = float(std::round(rows[i][j] * 1e5) / 1e5) + 0.0f;
}

// One-bay portal frame 6 m x 4 m: two I-beam columns fixed at the base, an
// I-beam girder; dead load and a horizontal wind load.
void portal() {
  reset_all();
  g_sections.count = 2;
  SECTION_SET(1, SectionType::ibeam, 1, 300, 7, 150, 11);  // columns
  SECTION_SET(2, SectionType::ibeam, 1, 400, 8, 180, 13);  // girder
  NODE_ADD(0, 0, 0);
  NODE_ADD(0, 0, 4000);
  NODE_ADD(3000, 0, 4000);
  NODE_ADD(6000, 0, 4000);
  NODE_ADD(6000, 0, 0);
  BAR_ADD(1, 1, 2);
  BAR_ADD(2, 2, 3);
  BAR_ADD(2, 3, 4);
  BAR_ADD(1, 4, 5);
  g_model.turn[2] = g_model.turn[3] = 90;
  fix_all(1);
  fix_all(5);
  g_model.node[3].m = 500;
  g_loads.case_count = 2;
  g_loads.cases[1].name = T("Постоянная нагрузка").bytes();
  g_loads.cases[1].nz = 1;  // gravity: the inertial load is -9.81 m nz
  load(2, 1, 0, 0, -20000);
  load(3, 1, 0, 0, -40000);
  load(4, 1, 0, 0, -20000);
  g_loads.cases[2].name = T("Ветер по X").bytes();
  load(2, 2, 15000, 0, 0);
  load(4, 2, 7500, 0, 0);
  view_from(0, 0);  // the frame's plane, from the front
}

// Square lattice tower, 12 m high in four panels tapering from 3 m to 1.2 m:
// pipe legs, lighter pipe horizontals and cross bracing, legs pinned.
void tower() {
  reset_all();
  g_sections.count = 3;
  SECTION_SET(1, SectionType::pipe, 1, 114, 6, 0, 0);  // legs
  SECTION_SET(2, SectionType::pipe, 1, 60, 4, 0, 0);   // horizontals
  SECTION_SET(3, SectionType::pipe, 1, 48, 3, 0, 0);   // bracing
  const int levels = 5;
  for (int k = 0; k < levels; ++k) {
    float half = 1500 - 900.0f * k / (levels - 1);
    float z = 3000.0f * k;
    NODE_ADD(-half, -half, z);
    NODE_ADD(half, -half, z);
    NODE_ADD(half, half, z);
    NODE_ADD(-half, half, z);
  }
  auto node = [](int level, int corner) { return 4 * level + corner % 4 + 1; };
  for (int k = 0; k + 1 < levels; ++k)
    for (int c = 0; c < 4; ++c) BAR_ADD(1, node(k, c), node(k + 1, c));
  for (int k = 1; k < levels; ++k)
    for (int c = 0; c < 4; ++c) BAR_ADD(2, node(k, c), node(k, c + 1));
  for (int k = 0; k + 1 < levels; ++k)
    for (int c = 0; c < 4; ++c) {
      BAR_ADD(3, node(k, c), node(k + 1, c + 1));
      BAR_ADD(3, node(k, c + 1), node(k + 1, c));
    }
  for (int c = 0; c < 4; ++c) pin(node(0, c));
  g_loads.case_count = 3;
  g_loads.cases[1].name = T("Собственный вес").bytes();
  g_loads.cases[1].nz = 1;  // gravity: the inertial load is -9.81 m nz
  g_loads.cases[2].name = T("Ветер по X").bytes();
  g_loads.cases[3].name = T("Ветер по диагонали").bytes();
  for (int k = 1; k < levels; ++k)
    for (int c = 0; c < 4; ++c) {
      load(node(k, c), 2, 800.0f + 200 * k, 0, 0);
      load(node(k, c), 3, 600.0f + 150 * k, 600.0f + 150 * k, 0);
    }
  for (int c = 0; c < 4; ++c) {
    g_model.node[node(levels - 1, c)].m = 150;  // equipment at the top
    load(node(levels - 1, c), 1, 0, 0, -3000);
  }
  view_from(30, 20);
}

// Four-storey building frame, 3 x 2 bays of 6 m x 5 m, storeys of 3.3 m:
// box columns fixed at the base, I-beam floor beams, node masses of the
// floors; dead, live, wind X and wind Y load cases.
void building() {
  reset_all();
  g_sections.count = 3;
  SECTION_SET(1, SectionType::box, 1, 300, 300, 12, 12);  // columns
  SECTION_SET(2, SectionType::ibeam, 1, 400, 8, 180, 13); // beams along X
  SECTION_SET(3, SectionType::ibeam, 1, 300, 7, 150, 11); // beams along Y
  const int nx = 4, ny = 3, floors = 5;          // grid lines and levels
  auto node = [&](int i, int j, int k) { return k * nx * ny + j * nx + i + 1; };
  for (int k = 0; k < floors; ++k)
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) NODE_ADD(6000.0f * i, 5000.0f * j, 3300.0f * k);
  for (int k = 0; k + 1 < floors; ++k)
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) BAR_ADD(1, node(i, j, k), node(i, j, k + 1));
  for (int k = 1; k < floors; ++k) {
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i + 1 < nx; ++i) BAR_ADD(2, node(i, j, k), node(i + 1, j, k));
    for (int i = 0; i < nx; ++i)
      for (int j = 0; j + 1 < ny; ++j) BAR_ADD(3, node(i, j, k), node(i, j + 1, k));
  }
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) fix_all(node(i, j, 0));
  g_loads.case_count = 4;
  g_loads.cases[1].name = T("Постоянная нагрузка").bytes();
  g_loads.cases[1].nz = 1;  // gravity: the inertial load is -9.81 m nz
  g_loads.cases[2].name = T("Полезная нагрузка").bytes();
  g_loads.cases[3].name = T("Ветер по X").bytes();
  g_loads.cases[4].name = T("Ветер по Y").bytes();
  for (int k = 1; k < floors; ++k)
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        bool edge_x = i == 0 || i == nx - 1, edge_y = j == 0 || j == ny - 1;
        float share = (edge_x ? 0.5f : 1.0f) * (edge_y ? 0.5f : 1.0f);
        int n = node(i, j, k);
        g_model.node[n].m = 3000 * share;
        load(n, 2, 0, 0, -60000 * share);
        if (i == 0) load(n, 3, 12000.0f * (edge_y ? 0.5f : 1.0f), 0, 0);
        if (j == 0) load(n, 4, 0, 10000.0f * (edge_x ? 0.5f : 1.0f), 0);
      }
  view_from(30, 25);
}

struct Example {
  const char* file;
  const char* title;
  std::function<void()> build;
  int nodes, elems, supports, cases;
};

TEST(Examples, FilesAreWhatTheWriterGivesAndReadBack) {
  const Example examples[] = {
      {"PORTAL.RMT", "Однопролетная рама", portal, 5, 4, 12, 2},
      {"TOWER.RMT", "Решетчатая башня", tower, 20, 64, 12, 3},
      {"BUILDING.RMT", "Каркас четырехэтажного здания", building, 60, 116, 72, 4},
  };
  const bool write = std::getenv("RAMA_WRITE_EXAMPLES") != nullptr;
  for (const auto& ex : examples) {
    SCOPED_TRACE(ex.file);
    ex.build();
    const std::string path = std::string(RAMA_SOURCE_DIR) + "/examples/" + ex.file;
    const std::string text = rmt_text(T(ex.title).bytes());
    std::string on_disk;
    Cp866 err;
    if (write) {
      ASSERT_TRUE(RMT_WRITE(path, T(ex.title).bytes(), err)) << err;
    }
    ASSERT_TRUE(file_read_all(path, on_disk, err)) << err;
    EXPECT_EQ(on_disk, text) << "examples/" << ex.file << " is stale; RAMA_WRITE_EXAMPLES=1 writes it again";
    reset_all();
    ASSERT_TRUE(RMT_READ(path, err)) << to_utf8(err);
    EXPECT_EQ(g_model.node_count, ex.nodes);
    EXPECT_EQ(g_model.elem_count, ex.elems);
    EXPECT_EQ(g_model.support_count, ex.supports);
    EXPECT_EQ(g_loads.case_count, ex.cases);
    EXPECT_EQ(to_utf8(Cp866::from_bytes(g_model.title)), ex.title);
    // Every example opens facing the frame, not in the plan view.
    EXPECT_EQ(g_scheme_settings.has_view, 1);
    EXPECT_TRUE(view_matrix_usable(g_scheme_settings.view));
    EXPECT_NE(g_scheme_settings.view[2][2], 1.0f);
  }
}

}  // namespace
