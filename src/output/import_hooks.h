#pragma once
// What the file readers of this layer ask the user while they read: whether
// to stop (a key was typed), and the point count of a circle. The drawing
// menus install the questions; the defaults never stop and take the count
// offered, so that a reader run by a test or a benchmark asks nothing.
#include "output/layer.h"
#include "base/hook.h"
#include "base/text.h"

namespace output {

// What a reader did.
struct ImportResult {
  bool ok = true;        // false: stopped by a fault (message says where)
  bool stopped = false;  // the user stopped the reading
  long objects = 0;      // objects created
  Cp866 message;         // the fault, with the file and the line
  Cp866 skipped;         // "TYPE n, TYPE n ..." of the skipped entities; empty: none
};

// The message of a fault in a file: "Ошибка в файле NAME, строка N: WHAT".
Cp866 import_fault(const Cp866& name, long line, const Cp866& what);

// Where a reader asks whether to stop.
struct StopPoint {
  static constexpr int entity = 0;  // after an entity: " Прервать ввод (Y/N) ?"
  static constexpr int vertex = 1;  // among the vertices: " Прервать расчет? (Y/N)"
};

bool import_default_stop(int where);
int import_default_circle_points(int offered);

struct ImportHooks {
  // Called between entities and vertices: true stops the reading (the
  // objects read so far stay). The question is asked only when a key waits.
  Hook<bool(int where), import_default_stop> stop;
  // The point count of a CIRCLE, offered as its default ("Число точек=").
  Hook<int(int offered), import_default_circle_points> circle_points;
};

extern ImportHooks g_import_hooks;

void import_hooks_reset();

}  // namespace output
