/*
 * Keeps contour points under 1-based numbers in a SpillStore, which holds the first
 * prism_mem_pairs of them in memory and the rest in PRZ.TMP. The file is opened by the first put
 * past that limit, so a get up there needs such a put before it.
 */
#include "app/frame_ui/prism_store.h"

#include "app/common/app_exit.h"
#include "base/spill_store.h"
#include "base/text.h"
#include "platform/platform.h"
#include "ui/menu.h"

namespace app {

namespace {
struct Pair {
  float x = 0, y = 0;
};
struct PrismState {
  SpillStore store{"PRZ.TMP", sizeof(Pair), prism_mem_pairs, 1};
};
PrismState g_prism;
SpillStore& store() { return g_prism.store; }
void say(const char* text) {
  MSG_PRINT(0, T(text));
  g_platform.PF_DELAY(500);
}
}  // namespace

bool PRZ_PUT(int i, float x, float y) {
  if (i < 1) return false;
  SpillStore& s = store();
  // Registered before memory or file is taken, so that leaving the program releases both.
  app_on_exit(prism_store_release);
  if (s.mem_records() < prism_mem_pairs && !s.grow_to(prism_mem_pairs)) {
    say(" Нет памяти для контура призмы");
    return false;
  }
  if (i > prism_mem_pairs && !s.file_open()) {
    say("PRZ_PUT-Открытие файла");
    if (s.open_file() != SpillStatus::Ok) {
      say(" Не удалось создать файл PRZ.TMP");
      return false;
    }
  }
  const Pair p{x, y};
  // The store counts from 0: point 1 is record 0.
  if (s.put(i - 1, &p) != SpillStatus::Ok) {
    say(" Ошибка записи в файл PRZ.TMP");
    return false;
  }
  return true;
}

bool PRZ_GET(int i, float& x, float& y) {
  if (i < 1) return false;
  SpillStore& s = store();
  // Past the memory limit the file must be open; below it the record itself must exist.
  if (i > prism_mem_pairs ? !s.file_open() : s.record(i - 1) == nullptr) {
    say("PRZ_GET-Файл не открыт");
    return false;
  }
  Pair p;
  if (s.get(i - 1, &p) != SpillStatus::Ok) {
    say(" Ошибка чтения файла PRZ.TMP");
    return false;
  }
  // Reached only after a successful read, so a failed get leaves the caller's values alone.
  x = p.x, y = p.y;
  return true;
}

void prism_store_release() { store().release(); }
bool prism_store_file_open() { return store().file_open(); }

}  // namespace app
