/*
 * Checks the way from a pressed key to the codes a program reads. Special keys go through a table
 * by key, Ctrl and Shift; typed characters are converted to Windows-1251; both give -1 when there
 * is no code. The queue holds the resulting codes in order, with an extended key stored as two of
 * them.
 */
#include <gtest/gtest.h>

#include "platform/key_queue.h"
#include "platform/key_table.h"

using namespace platform;

namespace {

// The modifiers must match an entry exactly. Ctrl+Shift+Left does not fall back to Ctrl+Left or
// Left, but gives -1.
TEST(KeyTable, EveryEntryAndTheExactModifierMatch) {
  struct Case {
    PfKey key;
    bool ctrl, shift;
    int code;
  };
  const Case cases[] = {
      {PfKey::Left, false, false, 0x4B},   {PfKey::Right, false, false, 0x4D},
      {PfKey::Up, false, false, 0x48},     {PfKey::Down, false, false, 0x50},
      {PfKey::Left, true, false, 0x73},    {PfKey::Right, true, false, 0x74},
      {PfKey::Up, true, false, 0x8D},      {PfKey::Down, true, false, 0x91},
      {PfKey::Left, false, true, 0x9B},    {PfKey::Right, false, true, 0x9D},
      {PfKey::Up, false, true, 0x98},      {PfKey::Down, false, true, 0xA0},
      {PfKey::PageUp, false, false, 0x49}, {PfKey::PageDown, false, false, 0x51},
      {PfKey::Vk0B, false, false, 0xAD},   {PfKey::Clear, false, false, 0xB5},
      {PfKey::Home, false, false, 0x47},   {PfKey::End, false, false, 0x4F},
      {PfKey::Home, true, false, 0x77},    {PfKey::End, true, false, 0x75},
      {PfKey::Delete, false, false, 0x53},
      // Combinations without an entry add nothing.
      {PfKey::Left, true, true, -1},       {PfKey::PageUp, true, false, -1},
      {PfKey::Home, false, true, -1},      {PfKey::Clear, false, true, -1},
      {PfKey::Other, false, false, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(key_table_code(c.key, c.ctrl, c.shift), c.code)
        << static_cast<int>(c.key) << " ctrl " << c.ctrl << " shift " << c.shift;
}

// U+0410 to U+044F map in one run to 0xC0 to 0xFF, that is, the code point minus 0x350. Ё, ё and №
// lie outside that run and need their own codes. Control characters and characters missing from
// the code page give -1.
TEST(KeyTable, TypedCharactersArriveInWindows1251) {
  EXPECT_EQ(key_char_code(U'a'), 'a');
  EXPECT_EQ(key_char_code(U'~'), '~');
  EXPECT_EQ(key_char_code(U'А'), 0xC0);
  EXPECT_EQ(key_char_code(U'Я'), 0xDF);
  EXPECT_EQ(key_char_code(U'а'), 0xE0);
  EXPECT_EQ(key_char_code(U'я'), 0xFF);
  EXPECT_EQ(key_char_code(U'Ё'), 0xA8);
  EXPECT_EQ(key_char_code(U'ё'), 0xB8);
  EXPECT_EQ(key_char_code(U'№'), 0xB9);
  EXPECT_EQ(key_char_code(U'°'), 0xB0);
  EXPECT_EQ(key_char_code(U'\t'), -1);
  EXPECT_EQ(key_char_code(U'é'), -1);
  EXPECT_EQ(key_char_code(U'\x7F'), -1);
  EXPECT_EQ(key_char_code(U'漢'), -1);
}

TEST(KeyQueue, KeepsOrderAndDropsTheOldestWhenFull) {
  KeyQueue q;
  // Empty is -1 and not 0, because 0 is a real value: it leads an extended key.
  EXPECT_EQ(keyq_pop(q), -1);
  keyq_push(q, 'a');
  keyq_push_extended(q, 0x4B);
  EXPECT_EQ(keyq_pop(q), 'a');
  EXPECT_EQ(keyq_pop(q), 0);
  EXPECT_EQ(keyq_pop(q), 0x4B);
  EXPECT_TRUE(keyq_empty(q));
  // The queue is empty again here, so this fills it exactly. The codes count up from 0, which lets
  // the next pops show which one was lost.
  for (int i = 0; i < key_queue_size; ++i) keyq_push(q, i % 256);
  EXPECT_EQ(q.count, key_queue_size);
  keyq_push(q, 200);  // one more: code 0 (the oldest) goes
  EXPECT_EQ(q.count, key_queue_size);
  // The push into the full queue removed code 0 and kept the count, so reading now starts at 1 and
  // the new 200 comes out last.
  EXPECT_EQ(keyq_pop(q), 1);
  int last = -1;
  while (!keyq_empty(q)) last = keyq_pop(q);
  EXPECT_EQ(last, 200);
}

}  // namespace
