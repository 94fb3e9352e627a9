/*
 * Checks EndRoutineList. add keeps one entry per routine, in the order of first registration, and
 * ignores null. run_and_clear calls each routine once and empties the list. A routine added while
 * the list is running is kept but not called in that run.
 */
#include "runtime/end_routines.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string ran;
void first() { ran += "1"; }
void second() { ran += "2"; }
runtime::EndRoutineList* list_being_run = nullptr;
// Registers first while the list is running: the list keeps it for a later run, so size becomes 1
// and "1" never appears in ran.
void registers_another() {
  ran += "r";
  list_being_run->add(first);
}

class EndRoutines : public testing::Test {
 protected:
  void SetUp() override { ran.clear(); }
  runtime::EndRoutineList list;
};

TEST_F(EndRoutines, RunOnceInRegistrationOrderWithoutDuplicates) {
  list.add(second);
  list.add(first);
  list.add(second);
  list.add(nullptr);
  EXPECT_EQ(list.size(), 2u);
  list.run_and_clear();
  EXPECT_EQ(ran, "21");
  list.run_and_clear();  // emptied: a second run runs nothing
  EXPECT_EQ(ran, "21");
}

TEST_F(EndRoutines, ClearedListRunsNothing) {
  list.add(first);
  list.clear();
  list.run_and_clear();
  EXPECT_EQ(ran, "");
}

TEST_F(EndRoutines, ARoutineRegisteredDuringTheRunIsNotRunThen) {
  list_being_run = &list;
  list.add(registers_another);
  list.run_and_clear();
  EXPECT_EQ(ran, "r");
  EXPECT_EQ(list.size(), 1u);
}

}  // namespace
