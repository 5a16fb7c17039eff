/*
 * Checks engine::Event through handlers that write to a local list or counter, so the result shows
 * which of them ran and in what order. The tests add handlers, invoke, change the handlers and
 * invoke again to see what carried over. Recorder derives from Lifetime, which is what lets the
 * event drop a handler whose object has been destroyed.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Recorder : engine::Lifetime {
  std::vector<std::string>* out = nullptr;
  void A(int v) { out->push_back("A" + std::to_string(v)); }
  void B(int v) { out->push_back("B" + std::to_string(v)); }
  void Throw(int) { throw std::runtime_error("boom"); }
};

TEST(Event, RunsInOrderAddTwiceCallsTwiceRemoveTakesLast) {
  std::vector<std::string> out;
  Recorder r;
  r.out = &out;
  engine::Event<int> e;
  e.Add(&r, &Recorder::A);
  e.Add(&r, &Recorder::B);
  e.Add(&r, &Recorder::A);
  e.Invoke(1);
  EXPECT_EQ(out, (std::vector<std::string>{"A1", "B1", "A1"}));
  out.clear();
  // The handlers are A, B, A; removing the last A leaves A, B, hence "A2", "B2" below.
  e.Remove(&r, &Recorder::A);
  e.Remove(&r, &Recorder::Throw);  // absent: nothing happens
  e.Invoke(2);
  EXPECT_EQ(out, (std::vector<std::string>{"A2", "B2"}));
}

TEST(Event, ThrowingHandlerStopsTheRestOfThatInvokeOnly) {
  std::vector<std::string> out;
  Recorder r;
  r.out = &out;
  engine::Event<int> e;
  e.Add(&r, &Recorder::A);
  e.Add(&r, &Recorder::Throw);
  e.Add(&r, &Recorder::B);
  EXPECT_THROW(e.Invoke(1), std::runtime_error);
  EXPECT_EQ(out, (std::vector<std::string>{"A1"}));
  e.Remove(&r, &Recorder::Throw);
  e.Invoke(2);
  EXPECT_EQ(out, (std::vector<std::string>{"A1", "A2", "B2"}));
}

TEST(Event, SnapshotIgnoresChangesDuringInvoke) {
  engine::Event<> e;
  int calls = 0;
  // Captured by reference, so the first handler sees the id assigned after it was added.
  engine::HandlerId second = 0;
  e.Add([&] {
    ++calls;
    e.Remove(second);
    e.Add([&] { calls += 100; });
  });
  second = e.Add([&] { ++calls; });
  e.Invoke();
  EXPECT_EQ(calls, 2);  // both of the snapshot ran, the added one did not
}

TEST(Event, DestroyedObjectIsNeverCalledBack) {
  std::vector<std::string> out;
  engine::Event<int> e;
  {
    auto r = std::make_unique<Recorder>();
    r->out = &out;
    e.Add(r.get(), &Recorder::A);
    EXPECT_EQ(e.Count(), 1u);
  }
  e.Invoke(1);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(e.IsEmpty());
}

}  // namespace
