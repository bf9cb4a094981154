/*
 * A ring buffer over a fixed array: pushes write behind the newest code and pops read at first, so
 * no code is ever moved.
 */
#include "platform/key_queue.h"

namespace platform {

void keyq_clear(KeyQueue& q) { q.first = q.count = 0; }

void keyq_push(KeyQueue& q, int code) {
  if (q.count == key_queue_size) {  // drop the oldest
    q.first = (q.first + 1) % key_queue_size;
    --q.count;
  }
  // With first = 1023 and count = 2, slot 1025 % 1024 = 1.
  q.codes[(q.first + q.count) % key_queue_size] = static_cast<uint8_t>(code);
  ++q.count;
}

void keyq_push_extended(KeyQueue& q, int code) {
  keyq_push(q, 0);
  keyq_push(q, code);
}

bool keyq_empty(const KeyQueue& q) { return q.count == 0; }

int keyq_pop(KeyQueue& q) {
  if (q.count == 0) return -1;
  const int c = q.codes[q.first];
  q.first = (q.first + 1) % key_queue_size;
  --q.count;
  return c;
}

}  // namespace platform
