// A child process saves a growing furniture set in a loop and is killed with SIGKILL at
// random moments; after every kill the file on disk is a whole set that loads.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "safehouse_fixture.h"

namespace heist::safehouse {
namespace {

class Durability : public fixture::SafehouseTest {};

TEST_F(Durability, AKilledSaveLeavesTheOldSetOrTheNewOneWhole) {
  furnitureSet();
  game->Load();
  std::mt19937 rng(42);
  for (int kill = 0; kill < 60; ++kill) {
    // The child says when its first save has ended, so that the kill lands among its saves
    // however slowly it starts (under an emulator on a busy machine that can take a second).
    int started[2];
    ASSERT_EQ(::pipe(started), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(started[0]);
      // The child: one more piece and a save, as fast as it can, until it is killed.
      for (int n = 0;; ++n) {
        PieceRecord r{n % 10, "",        {static_cast<float>(n % 7), 0, static_cast<float>(n % 5)},
                      {},     {1, 1, 1}, {0.1f, 0.2f, 0.3f, 1}};
        game->Restore(r, game->_shapes.size());
        game->Save();
        if (n == 0) {
          game->storage->flush();  // saves are written off the frame: wait for the first
          (void)!::write(started[1], "s", 1);
          ::close(started[1]);
        }
      }
    }
    ::close(started[1]);
    char saved = 0;
    (void)!::read(started[0], &saved, 1);
    ::close(started[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(std::filesystem::exists(file())) << "after kill " << kill;
    const std::string bytes = fileBytes();
    ASSERT_GE(bytes.size(), 8u);
    ASSERT_EQ((bytes.size() - 8) % 64, 0u) << "after kill " << kill;
    const size_t n = (bytes.size() - 8) / 64;
    game->Load();
    EXPECT_TRUE(game->lastDamage().empty()) << game->lastDamage();
    EXPECT_EQ(game->pieces().size(), n);
    game->BeginNewGame();
    frames(1);
  }
}

}  // namespace
}  // namespace heist::safehouse
