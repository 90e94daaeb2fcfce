// What the window asks of the page it runs in when built for the browser: wait for the next
// animation frame (the frame loop never blocks the page), say a frame has ended (the page
// makes its writes durable), and whether the GL context was lost or has come back. Outside
// the browser each call does nothing: the desktop's loop runs as it always has.
#pragma once

namespace engine::web {

// Hands control back to the page until its next animation frame, and longer while the page is
// hidden. True when the page was hidden in between: the caller restarts its frame clock so the
// time away is not one long frame.
bool waitNextFrame();
// A frame has ended: the page syncs the data folder to persistent storage if it changed.
void frameEnded();
// The GL context is lost: nothing can be drawn until it is restored.
bool contextLost();
// True once after the page's GL context came back: every GL object must be made again.
bool takeContextRestored();

}  // namespace engine::web
