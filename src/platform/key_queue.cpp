#include "platform/key_queue.h"

void KEYQ_CLEAR(KeyQueue& q) { q.first = q.count = 0; }

void KEYQ_PUSH(KeyQueue& q, int code) {
  if (q.count == KEY_QUEUE_SIZE) {  // drop the oldest
    q.first = (q.first + 1) % KEY_QUEUE_SIZE;
    --q.count;
  }
  q.codes[(q.first + q.count) % KEY_QUEUE_SIZE] = static_cast<uint8_t>(code);
  ++q.count;
}

void KEYQ_PUSH_EXTENDED(KeyQueue& q, int code) {
  KEYQ_PUSH(q, 0);
  KEYQ_PUSH(q, code);
}

bool KEYQ_EMPTY(const KeyQueue& q) { return q.count == 0; }

int KEYQ_POP(KeyQueue& q) {
  if (q.count == 0) return -1;
  const int c = q.codes[q.first];
  q.first = (q.first + 1) % KEY_QUEUE_SIZE;
  --q.count;
  return c;
}
