// The key queue, timed waits in ticks, hot keys and the idle hook.
#include <vector>

#include "textwin_fixture.h"

namespace {

// Checks where waits take their keys from and how long they last on the scripted clock. hl::key
// and hl::pause lay out key presses in time, KQUEPUT fills a queue that is read before the
// keyboard, and hl::ticks measures each wait. Hot keys and the idle hook run inside the waits and
// leave their traces in file-level variables, which the fixture resets before each test.
std::vector<long> hot_key_ticks;
void note_hot_key() {
  hot_key_ticks.push_back(hl::ticks());
  TcxlCtl = TW_NO_ACTIVE;   // whatever the hot key reports must not reach the wait
}

int idle_runs = 0;
void count_idle() { ++idle_runs; }

}  // namespace

class TextwinKeys : public Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    hot_key_ticks.clear();
    idle_runs = 0;
  }
};

TEST_F(TextwinKeys, QueuedKeysComeBeforeTheKeyboard) {
  hl::key(K_CHAR('a'));
  KQUEPUT(K_CHAR('b'));
  KQUEPUT(K_CHAR('c'));
  // The a was scripted first but comes last, because the queue is emptied before the keyboard is
  // read.
  EXPECT_EQ(KEYWAIT(), K_CHAR('b'));
  EXPECT_EQ(KEYWAIT(), K_CHAR('c'));
  EXPECT_EQ(KEYWAIT(), K_CHAR('a'));
  KQUEPUT(K_UP);
  ASSERT_EQ(KQUECLR(), 0);
  hl::key(K_DOWN);
  EXPECT_EQ(KEYWAIT(), K_DOWN);
}

TEST_F(TextwinKeys, TheQueueHasALimitAndSaysWhenItIsFull) {
  // The bound of 10000 ends the loop even if the queue never reports that it is full.
  int accepted = 0;
  while (KQUEPUT(K_ENTER) == 0 && accepted < 10000) ++accepted;
  EXPECT_EQ(TcxlCtl, TW_QUEUE_FULL);
  EXPECT_GE(accepted, 7);   // the restart walk of the calculator must fit
  EXPECT_LT(accepted, 10000);
}

TEST_F(TextwinKeys, TimedWaitDiscardsTypeAheadButNotTheQueue) {
  hl::type_ahead(K_CHAR('x'));
  hl::key(K_CHAR('y'));
  // The x was typed before the wait began and is thrown away; the y arrives during the wait and is
  // returned.
  EXPECT_EQ(KEYTIME(100), K_CHAR('y'));
  hl::type_ahead(K_CHAR('x'));
  KQUEPUT(K_CHAR('q'));
  EXPECT_EQ(KEYTIME(100), K_CHAR('q'));
  // KEYWAIT keeps what was typed ahead.
  hl::type_ahead(K_CHAR('z'));
  EXPECT_EQ(KEYWAIT(), K_CHAR('z'));
}

TEST_F(TextwinKeys, TimedWaitEndsAfterItsTicks) {
  const long start = hl::ticks();
  EXPECT_EQ(KEYTIME(1200), -1);
  EXPECT_EQ(hl::ticks() - start, 1200);
  EXPECT_EQ(TICKS(), 1200);
}

TEST_F(TextwinKeys, KeyArrivingInTimeEndsTheWaitEarly) {
  hl::pause(500);
  hl::key(K_ENTER);
  const long start = hl::ticks();
  EXPECT_EQ(KEYTIME(1200), K_ENTER);
  EXPECT_EQ(hl::ticks() - start, 500);
}

TEST_F(TextwinKeys, KeyArrivingTooLateWaitsForTheNextWait) {
  hl::pause(1300);
  hl::key(K_ENTER);
  const long start = hl::ticks();
  EXPECT_EQ(KEYTIME(1200), -1);
  EXPECT_EQ(hl::ticks() - start, 1200);
  EXPECT_EQ(KEYWAIT(), K_ENTER);
  // The first wait used 1200 ticks and left the key in the script, so KEYWAIT needs only the
  // remaining 100.
  EXPECT_EQ(hl::ticks() - start, 1300);
}

TEST_F(TextwinKeys, HotKeyRunsInsideATimedWaitWhichGoesOn) {
  ASSERT_EQ(KBNDSET(K_ALT_F1, note_hot_key), 0);
  hl::pause(100);
  hl::key(K_ALT_F1);
  const long start = hl::ticks();
  EXPECT_EQ(KEYTIME(1200), -1);
  EXPECT_EQ(TcxlCtl, 0);
  ASSERT_EQ(hot_key_ticks.size(), 1u);
  EXPECT_EQ(hot_key_ticks[0] - start, 100);
  // The hot key at tick 100 neither ends the wait nor restarts its limit: the total stays 1200,
  // not 1300.
  EXPECT_EQ(hl::ticks() - start, 1200);
}

TEST_F(TextwinKeys, HotKeyActsFromTheQueueAndInsideAnyWait) {
  KBNDSET(K_ALT_F1, note_hot_key);
  KQUEPUT(K_ALT_F1);
  hl::keys({K_ALT_F1, K_CHAR('k')});
  EXPECT_EQ(KEYWAIT(), K_CHAR('k'));
  // One run comes from the queued key and one from the keyboard; neither is returned to the
  // caller.
  EXPECT_EQ(hot_key_ticks.size(), 2u);
}

TEST_F(TextwinKeys, PassingHotKeyRunsAndIsStillDelivered) {
  KBNDSET(K_ALT_F1, note_hot_key, KB_PASS);
  hl::key(K_ALT_F1);
  EXPECT_EQ(KEYTIME(1200), K_ALT_F1);
  EXPECT_EQ(hot_key_ticks.size(), 1u);
  // A null handler removes the binding, so the next Alt+F1 is delivered without another run.
  KBNDSET(K_ALT_F1, nullptr);
  hl::key(K_ALT_F1);
  EXPECT_EQ(KEYWAIT(), K_ALT_F1);
  EXPECT_EQ(hot_key_ticks.size(), 1u);
  EXPECT_EQ(KBNDSET(K_ALT_F1, note_hot_key, 7), -1);
  EXPECT_EQ(TcxlCtl, TW_BAD_ARGUMENT);
}

TEST_F(TextwinKeys, IdleHookRunsWhileWaiting) {
  KEYIDLE(count_idle);
  hl::keys({K_ENTER, K_ENTER});
  KEYWAIT();
  KEYWAIT();
  // A lower bound only, since a wait may run the hook more than once.
  EXPECT_GE(idle_runs, 2);
  KEYIDLE(nullptr);
  const int before = idle_runs;
  hl::key(K_ENTER);
  KEYWAIT();
  EXPECT_EQ(idle_runs, before);
}

TEST_F(TextwinKeys, EmptyScriptEndsWaitsInsteadOfHanging) {
  hl::set_exhaust_limit(3);
  EXPECT_EQ(KEYWAIT(), K_ESC);
  EXPECT_EQ(KEYWAIT(), K_ESC);
  EXPECT_EQ(KEYWAIT(), K_ESC);
  EXPECT_THROW(KEYWAIT(), hl::ScriptExhausted);
  // The limit of 3 allows three substitute Escapes; the fourth wait throws and is counted too.
  EXPECT_EQ(hl::exhausted_count(), 4);
}

TEST_F(TextwinKeys, KeyHitSeesQueueAndKeyboardWithoutTakingTheKey) {
  EXPECT_EQ(KEYHIT(), 0);
  KQUEPUT(K_UP);
  EXPECT_EQ(KEYHIT(), 1);
  EXPECT_EQ(KEYWAIT(), K_UP);
  hl::key(K_DOWN);
  EXPECT_EQ(KEYHIT(), 1);
  EXPECT_EQ(KEYWAIT(), K_DOWN);
}

TEST_F(TextwinKeys, KeyReadTakesAWaitingKeyAndNeverWaits) {
  EXPECT_EQ(KEYREAD(), -1);
  const long start = hl::ticks();
  hl::pause(50);
  hl::key(K_ESC);
  EXPECT_EQ(KEYREAD(), -1);   // the key comes later: no waiting for it
  EXPECT_EQ(hl::ticks(), start);
  // The key that KEYREAD did not wait for is still in the script and is taken here, before the hot
  // key steps begin.
  EXPECT_EQ(KEYWAIT(), K_ESC);
  KBNDSET(K_ALT_F1, note_hot_key);
  hl::keys({K_ALT_F1, K_CHAR('x')});
  EXPECT_EQ(KEYREAD(), K_CHAR('x'));   // the hot key runs and is used up on the way
  EXPECT_EQ(hot_key_ticks.size(), 1u);
  hl::key(K_ALT_F1);
  EXPECT_EQ(KEYREAD(), -1);   // nothing after it: no waiting for another key
  EXPECT_EQ(hot_key_ticks.size(), 2u);
}
