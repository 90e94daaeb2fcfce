// The player's furniture survives a kill at any moment of editing: a child process edits as
// fast as it can (drops through a button's drag, removals, undo, redo, loads) with the
// settings store on disk, and is killed with SIGKILL at a random moment. The next start of
// the safehouse is a new child: it reports what it finds before it edits on.
//
// The rule the two files keep, and this test holds them to: each is replaced whole, never
// half written (the store by one transaction at the end of a frame, the furniture file by a
// rename on its writer thread), so after a kill each holds some recent whole state of its
// own. The furniture file is the truth for what stands in the rooms; the store keeps, with
// the stock, the number of pieces the stock gave out for placing, and the start squares
// that number with the file. So after every kill, for every item, the pieces placed plus the
// pieces in stock are what the player owned.
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <sstream>
#include <thread>

#include "safehouse/item_drag_handler.h"
#include "safehouse_fixture.h"

namespace heist::safehouse {
namespace {

constexpr int kOwned = 6;                                       // of each item
const char* const kItems[] = {"Chair", "Stool", "Side Table"};  // templates 0, 1, 2
constexpr int kKills = 120;

// What a start found, as the child reports it.
struct Start {
  bool whole = false;  // the furniture file loaded without damage
  int placed[3] = {};
  int stock[3] = {};
  int counted[3] = {};  // the store's placed counts before the start squared them
};

class KillWhileEditing : public fixture::SafehouseTest {
 protected:
  // The child: one start of the safehouse, its report on `fd`, then edits until killed.
  [[noreturn]] void startAndEdit(int fd, unsigned seed, std::atomic<long>* edits, bool edit) {
    w->prefs().open(w.dir() / "prefs.sqlite3", w->log());
    furnitureSet();
    floorAndCamera();
    if (!w->prefs().hasKey(kItems[0]))
      for (const char* item : kItems) setPref(item, kOwned);
    Start s;
    for (int i = 0; i < 3; ++i) s.counted[i] = placedCount(w.world(), kItems[i]);
    CubePlacer* p = placer();  // loads the file and squares the stock with it
    frames(1);
    s.whole = game->lastDamage().empty();
    for (Shape* piece : game->pieces())
      for (int i = 0; i < 3; ++i) s.placed[i] += piece->mm == kItems[i];
    for (int i = 0; i < 3; ++i) s.stock[i] = pref(kItems[i]);
    (void)!::write(fd, &s, sizeof s);
    ::close(fd);
    if (!edit) {
      w->prefs().close();
      ::_exit(0);
    }
    std::vector<ItemDragHandler*> buttons;
    for (const char* item : kItems) {
      auto* b = obj(std::string(item) + " Button")->addComponent<ItemDragHandler>();
      b->name = item;
      buttons.push_back(b);
    }
    std::mt19937 rng(seed);
    for (;;) {
      const std::vector<Shape*> list = game->pieces();
      const unsigned what = rng() % 10;
      if (what < 4 || list.empty()) {
        const int i = static_cast<int>(rng() % 3);
        if (pref(kItems[i]) > 0) {
          engine::PointerEventData e;
          e.position = screenOf({static_cast<float>(static_cast<int>(rng() % 15) - 7), 0,
                                 static_cast<float>(static_cast<int>(rng() % 15) - 7)});
          p->FurnitureSelect(i);
          buttons[static_cast<size_t>(i)]->OnDrag(e);
          buttons[static_cast<size_t>(i)]->OnEndDrag(e);
        }
      } else if (what < 7) {
        Shape* piece = list[rng() % list.size()];
        p->currentFurniture = &piece->gameObject();
        p->fname = piece->gameObject().name();
        p->destroy();
      } else if (what == 7) {
        p->Undo();
      } else if (what == 8) {
        p->Redo();
      } else {
        game->Load();  // the L shortcut
      }
      frames(1);
      edits->fetch_add(1, std::memory_order_relaxed);
    }
  }

  // Starts a child and reads its report; false when it ended without one.
  bool start(unsigned seed, bool edit, Start& s, pid_t& child, std::atomic<long>* edits) {
    int report[2];
    if (::pipe(report) != 0) return false;
    child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
      ::close(report[0]);
      startAndEdit(report[1], seed, edits, edit);
    }
    ::close(report[1]);
    const bool got = ::read(report[0], &s, sizeof s) == static_cast<ssize_t>(sizeof s);
    ::close(report[0]);
    return got;
  }
};

TEST_F(KillWhileEditing, PlacedPlusStockIsWhatThePlayerOwnedAfterEveryKill) {
  auto* edits = static_cast<std::atomic<long>*>(::mmap(nullptr, sizeof(std::atomic<long>),
                                                       PROT_READ | PROT_WRITE,
                                                       MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(edits, MAP_FAILED);
  new (edits) std::atomic<long>(0);
  std::mt19937 rng(2027);
  int fileAhead = 0, storeAhead = 0, agreed = 0, placedAtKill = 0, starts = 0;
  for (int kill = 0; kill <= kKills; ++kill) {
    SCOPED_TRACE("start after kill " + std::to_string(kill));
    const bool last = kill == kKills;  // the last start only reports
    Start s;
    pid_t child = -1;
    ASSERT_TRUE(start(rng(), !last, s, child, edits));
    EXPECT_TRUE(s.whole) << "the furniture file is whole";
    int ahead = 0;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(s.placed[i] + s.stock[i], kOwned) << kItems[i];
      EXPECT_GE(s.stock[i], 0) << kItems[i];
      placedAtKill += s.placed[i];
      if (kill > 0) ahead += s.placed[i] - s.counted[i];
    }
    if (kill > 0) (ahead > 0 ? fileAhead : ahead < 0 ? storeAhead : agreed) += 1;
    ++starts;
    if (!last) {
      // Killed once it edits, however slowly it starts (a sanitizer build on a busy machine).
      const long before = edits->load();
      for (int wait = 0; edits->load() == before && wait < 5000; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
    }
    ::kill(child, last ? 0 : SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!last) {
      ASSERT_TRUE(WIFSIGNALED(status));
    }
    if (::testing::Test::HasFailure()) break;
  }
  // The figures: how often the kill caught the two files apart, and how much was edited.
  std::printf(
      "[ figures  ] %d starts after kills among %ld edits: the file ahead of the store "
      "%d times, the store ahead of the file %d, both alike %d; %.1f pieces placed at "
      "a start on average\n",
      starts - 1, edits->load(), fileAhead, storeAhead, agreed,
      placedAtKill / static_cast<double>(starts));
  EXPECT_GT(edits->load(), kKills) << "the kills landed among the edits";
  ::munmap(edits, sizeof(std::atomic<long>));
}

}  // namespace
}  // namespace heist::safehouse
