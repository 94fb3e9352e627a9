/*
 * Checks reading and writing unit properties as slot values through the control layer, against the
 * fake window. Own numbers 8 to 11 go to the live instance's read and write. Common numbers 0 to 7
 * come from the live unit while it exists, and from the unit's stored values otherwise. Text and
 * byte reads return new blocks that the caller frees, while writes only lend the caller's value.
 * Empty values read as slot 0, and a 0 that is written becomes an empty value.
 */
#include "runtime/property_access.h"

#include <gtest/gtest.h>

#include <cstring>

#include "fake_units.h"
#include "text/block.h"
#include "text/text.h"

namespace {

using namespace test_units;
using runtime::read_unit_property;
using runtime::write_unit_property;

// Fixes the window to the fixture's and the last argument to -1, so each test gives only the unit
// and the property number.
class PropertyAccess : public testing::Test {
 protected:
  runtime::PropertySlot read(std::uint32_t unit, std::int32_t number) {
    return read_unit_property(fake.windows, window_id, unit, number, -1);
  }
  void write(std::uint32_t unit, std::int32_t number, runtime::PropertySlot value) {
    write_unit_property(fake.windows, window_id, unit, number, -1, value);
  }
  // Each test gets a fresh fixture, so values set on the fake instance never reach another test.
  FakeWindow fake;
};

TEST_F(PropertyAccess, TextReadsAreNewBlocksOwnedByTheCaller) {
  fake.live->text = "line one\r\nline two ";
  char* first = runtime::text_of_slot(read(live_unit, 10));
  char* second = runtime::text_of_slot(read(live_unit, 10));
  ASSERT_NE(first, nullptr);
  // Two reads give two different pointers, and neither is the instance's own buffer, so each read
  // makes its own copy.
  EXPECT_NE(first, second);
  EXPECT_NE(first, fake.live->text.c_str());
  EXPECT_STREQ(first, "line one\r\nline two ");
  free_block(first);
  // The second copy is still intact after the first is freed, and neither read changed the
  // instance's text.
  EXPECT_STREQ(second, "line one\r\nline two ");
  EXPECT_EQ(fake.live->text, "line one\r\nline two ");
  free_block(second);
}

TEST_F(PropertyAccess, EmptyTextsAndByteArraysReadAsAbsent) {
  fake.live->text.clear();
  fake.live->bytes.clear();
  // An empty text or array comes back as slot 0 rather than as a block.
  EXPECT_EQ(read(live_unit, 10), 0);
  EXPECT_EQ(read(live_unit, 11), 0);
}

TEST_F(PropertyAccess, ByteArraysReadAsCopiesWithTheirZeros) {
  fake.live->bytes = {1, 0, 2};
  ByteArray* bytes = runtime::bytes_of_slot(read(live_unit, 11));
  ASSERT_EQ(byte_array_count(bytes), 3);
  // The zero in the middle shows that the copy goes by the count, not up to the first zero byte.
  EXPECT_EQ(std::memcmp(byte_array_data(bytes), "\x01\x00\x02", 3), 0);
  free_block(bytes);
}

TEST_F(PropertyAccess, WritesLendTheCallersValueAndTakeNoOwnership) {
  char* text = make_text("http://example.test/");
  write(live_unit, 10, runtime::slot_of_text(text));
  // The check compares pointers, not text, so the instance got the caller's very pointer. Its
  // std::string keeps its own contents, which is why the read after the free still succeeds.
  EXPECT_EQ(fake.live->last_write.text, text);  // by reference, not a copy
  EXPECT_EQ(fake.live->text, "http://example.test/");
  free_block(text);  // still the caller's to release
  char* again = runtime::text_of_slot(read(live_unit, 10));
  EXPECT_STREQ(again, "http://example.test/");
  free_block(again);
}

TEST_F(PropertyAccess, AbsentWritesHandOverEmptyValuesNotNull) {
  // A 0 slot reaches the instance as a non-null string, so the fake stores an empty text and not
  // its "(null)" fallback.
  write(live_unit, 10, 0);
  ASSERT_NE(fake.live->last_write.text, nullptr);
  EXPECT_EQ(fake.live->text, "");
  // For number 11 a 0 slot likewise becomes an array with a count of 0, not null.
  write(live_unit, 11, 0);
  ASSERT_NE(fake.live->last_write.bytes, nullptr);
  EXPECT_EQ(byte_array_count(fake.live->last_write.bytes), 0);
}

TEST_F(PropertyAccess, LogicalsReadTrueOnlyForExactlyOne) {
  struct Case {
    std::int32_t stored;
    runtime::PropertySlot read;
  };
  // Only a stored 1 reads as true: 2 and -1 read as 0, so a read does more than test for non-zero.
  for (Case c : {Case{1, 1}, Case{0, 0}, Case{2, 0}, Case{-1, 0}}) {
    fake.live->logical = c.stored;
    EXPECT_EQ(read(live_unit, 9), c.read) << "stored " << c.stored;
  }
  // Any non-zero write counts as true and reads back as 1.
  write(live_unit, 9, 5);
  // A stored 5 would read as 0, as a stored 2 does above, so the write must have stored exactly 1.
  EXPECT_EQ(read(live_unit, 9), 1);
  write(live_unit, 9, 0);
  EXPECT_EQ(read(live_unit, 9), 0);
}

TEST_F(PropertyAccess, IntegersTravelInTheLowerHalf) {
  // -5 is passed as its unsigned 32-bit pattern, the instance receives -5, and casting the read
  // slot back to int32 recovers it.
  write(live_unit, 8, static_cast<std::uint32_t>(-5));
  EXPECT_EQ(fake.live->integer, -5);
  EXPECT_EQ(static_cast<std::int32_t>(read(live_unit, 8)), -5);
}

TEST_F(PropertyAccess, CommonNumbersComeFromTheLiveUnitWhileItExists) {
  // Numbers 0 and 3 give the live place's first and last fields, 1 and 4, not the unit's stored
  // place; 5 reads the live visible flag.
  EXPECT_EQ(read(live_unit, 0), 1);
  EXPECT_EQ(read(live_unit, 3), 4);
  EXPECT_EQ(read(live_unit, 5), 1);
  // Writing number 2 sets the width in both the live instance and the stored place, keeping the
  // two in step.
  write(live_unit, 2, 300);
  EXPECT_EQ(fake.live->live_place.width, 300);
  EXPECT_EQ(fake.unit(live_unit).stored_place.width, 300);
  write(live_unit, 6, 1);
  EXPECT_TRUE(fake.live->is_disabled);
  EXPECT_EQ(read(live_unit, 6), 1);
}

TEST_F(PropertyAccess, CommonNumbersOfAUnitWithoutLivePartAreTheStoredOnes) {
  // With no instance, numbers 0 to 3 return the stored place 10, 20, 30, 40. Number 5 returns the
  // stored visible flag and 6 returns 0.
  EXPECT_EQ(read(dead_unit, 0), 10);
  EXPECT_EQ(read(dead_unit, 1), 20);
  EXPECT_EQ(read(dead_unit, 2), 30);
  EXPECT_EQ(read(dead_unit, 3), 40);
  EXPECT_EQ(read(dead_unit, 5), 1);
  EXPECT_EQ(read(dead_unit, 6), 0);
  // Number 4 gives the stored tag and number 7 the three-element stored pointer value, each as a
  // fresh block the test must free.
  char* tag = runtime::text_of_slot(read(dead_unit, 4));
  EXPECT_STREQ(tag, "tag");
  free_block(tag);
  ByteArray* pointer = runtime::bytes_of_slot(read(dead_unit, 7));
  EXPECT_EQ(byte_array_count(pointer), 3);
  free_block(pointer);

  // Writing 0 stores empty values, which then read back as slot 0, like the empty own properties.
  write(dead_unit, 4, 0);
  EXPECT_EQ(read(dead_unit, 4), 0);  // the empty tag reads as absent
  write(dead_unit, 7, 0);
  EXPECT_EQ(read(dead_unit, 7), 0);
}

}  // namespace
