// The page's half of the window's calls (src/platform/present/web_page.h), linked into the
// browser build with --js-library. The state they share with the page lives in
// Module.heistPage, which web/page.js fills in before the game starts.
mergeInto(LibraryManager.library, {
  // Waits for the page's next animation frame, and while the page is hidden, until it shows
  // again. Returns 1 when the page was hidden in between.
  heist_wait_frame__deps: ['$Asyncify'],
  heist_wait_frame: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      var page = Module.heistPage;
      if (!page) { requestAnimationFrame(function () { wakeUp(0); }); return; }
      page.waitFrame(wakeUp);
    });
  },
  heist_exited: function (status) {
    if (Module.heistPage) Module.heistPage.exited(status);
  },
  heist_frame_ended: function () {
    if (Module.heistPage) Module.heistPage.frameEnded();
  },
  heist_context_lost: function () {
    return Module.heistPage && Module.heistPage.contextLost ? 1 : 0;
  },
  heist_take_context_restored: function () {
    var page = Module.heistPage;
    if (!page || !page.contextRestored) return 0;
    page.contextRestored = false;
    return 1;
  },
});
