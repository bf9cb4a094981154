#pragma once
// Pictures compared with reference PNGs in tests/<folder>/ref.
//
//   CHECK_SNAPSHOT("menu_ru_message");             // the raster
//   CHECK_IMAGE("glyph_sheet", w, h, pixels);      // any picture, 0x00RRGGBB, top row first
//
// On a difference (size or pixels) or a missing reference the check fails
// and writes NAME.out.png (the picture) and NAME.diff.png (the reference
// darkened, every differing pixel in full red) into the test's directory,
// which is kept after a failed test; the failure names both files and the
// number of differing pixels.
//
// To accept new pictures as the references, run the test program with
// RAMA_ACCEPT_SNAPSHOTS=1: every check then writes its picture as the
// reference instead of comparing (and says so on the output). Look at the
// changed files (git diff, git status) before committing them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// The reference folder of the test program (tests/<folder>/ref).
#ifndef RAMA_TEST_REF_DIR
#define RAMA_TEST_REF_DIR ""
#endif

#define CHECK_IMAGE(name, w, h, pixels) \
  EXPECT_TRUE(::snapshot_compare(RAMA_TEST_REF_DIR, (name), (w), (h), (pixels)))
// A picture from another program's renderer (a printed page): up to
// `allowed` pixels may differ.
#define CHECK_IMAGE_NEAR(name, w, h, pixels, allowed) \
  EXPECT_TRUE(::snapshot_compare(RAMA_TEST_REF_DIR, (name), (w), (h), (pixels), (allowed)))
#define CHECK_SNAPSHOT(name) EXPECT_TRUE(::snapshot_compare_raster(RAMA_TEST_REF_DIR, (name)))

::testing::AssertionResult snapshot_compare(const std::string& ref_dir, const std::string& name, int w, int h,
                                            const std::vector<uint32_t>& pixels, long allowed = 0);
::testing::AssertionResult snapshot_compare_raster(const std::string& ref_dir, const std::string& name);
