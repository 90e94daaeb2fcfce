// The browser build's hooks for the page: the game's state as JSON for the page's tests and
// its status line, and the browser's back gesture handed to the game as the back key. Outside
// the browser attachWebBridge does nothing.
#pragma once

namespace heist {

class Game;

// From now on the page's calls read and drive this game (it must outlive the page's calls).
void attachWebBridge(Game& game);
// Tells the page how a script's run ended (its exit status), since the page stays open; the
// page's calls reach no game after it.
void reportWebExit(int status);

}  // namespace heist
