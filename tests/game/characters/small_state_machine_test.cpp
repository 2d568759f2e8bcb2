#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/characters/small_state_machine.h"

namespace Game::Scripts::StateMachine {
namespace {

// A state that writes what happens to it into a shared journal.
class Journaled : public IState {
 public:
  Journaled(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
  void Enter() override { journal_.push_back(name_ + ".Enter"); }
  void Tick() override { journal_.push_back(name_ + ".Tick"); }
  void Exit() override { journal_.push_back(name_ + ".Exit"); }
  bool CanTransitionTo(const IState* newState) const override { return validator.CanTransitionTo(newState); }
  StateValidator validator;

 private:
  std::string name_;
  std::vector<std::string>& journal_;
};
class Idle : public Journaled {
 public:
  using Journaled::Journaled;
};
class Crawl : public Journaled {
 public:
  using Journaled::Journaled;
};
class FastCrawl : public Crawl {
 public:
  using Crawl::Crawl;
};

TEST(SmallStateMachineTest, TransitionsFollowTheCurrentStatesValidator) {
  std::vector<std::string> journal;
  Idle idle("idle", journal);
  Crawl crawl("crawl", journal);
  FastCrawl fast("fast", journal);
  idle.validator.AddAllowedTransition<Crawl>();
  auto sink = std::make_shared<engine::CaptureSink>();
  engine::ScopedLogSink scoped(sink);

  StateMachine machine;
  machine.Execute();  // nothing to run yet
  machine.ChangeState(&idle);
  machine.ChangeState(&idle);  // not allowed by idle's own set: not restarted
  machine.ChangeState(&fast);  // a subclass of an allowed class is not allowed
  machine.ChangeState(nullptr);
  machine.Execute();
  machine.ChangeState(&crawl);
  machine.ChangeState(&crawl);  // an empty set allows any target, itself included
  EXPECT_EQ(journal, (std::vector<std::string>{"idle.Enter", "idle.Tick", "idle.Exit", "crawl.Enter", "crawl.Exit",
                                               "crawl.Enter"}));
  EXPECT_EQ(sink->Count("Invalid transition from Idle to Idle"), 1u);
  EXPECT_EQ(sink->Count("Invalid transition from Idle to FastCrawl"), 1u);
  EXPECT_EQ(sink->Count("Attempted to transition to null state"), 1u);

  journal.clear();
  machine.ResetState();  // forgotten without Exit; the next state enters unchecked
  EXPECT_EQ(machine.CurrentState(), nullptr);
  machine.ChangeState(&fast);
  EXPECT_EQ(journal, (std::vector<std::string>{"fast.Enter"}));
}

}  // namespace
}  // namespace Game::Scripts::StateMachine
