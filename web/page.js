// The page around the game: the loading screen, one tab at a time on the data folder, the data
// folder in the browser's persistent storage, the page's life (hidden, shown, the GL context
// lost and back, the back gesture), full screen and landscape on a phone, the service worker,
// and automation scripts named in the address (index.html?script=PATH&args=...).
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  const DATA = '/data';
  const canvas = document.getElementById('canvas');
  const cards = {
    loading: document.getElementById('loading'),
    waiting: document.getElementById('waiting'),
    failed: document.getElementById('failed'),
  };
  const statusLine = document.getElementById('status');
  const bar = document.querySelector('#bar div');
  function show(name, on) { cards[name].classList.toggle('shown', on); }
  function fail(text) {
    document.getElementById('failure').textContent = text;
    show('loading', false);
    show('failed', true);
    console.error('heist: ' + text);
  }
  const hasTouch = navigator.maxTouchPoints > 0 || 'ontouchstart' in window;

  // What the page's tests read: the storage's state, the syncs, how the run ended.
  const report = window.heist = {
    started: false, exitStatus: null, persisted: null, syncsDone: 0, syncPending: false,
    lastSyncMs: null, firstFrameMs: null, contextRebuilds: 0, lines: [],
    state() { return Module._heist_web_state ? JSON.parse(Module.UTF8ToString(Module._heist_web_state())) : {}; },
    // Where an interface object is on the screen (screen pixels from the bottom left); null
    // when the path names no active interface object.
    rect(path) {
      if (!Module._heist_web_rect) return null;
      const n = Module.lengthBytesUTF8(path) + 1;
      const text = Module._malloc(n);
      Module.stringToUTF8(path, text, n);
      const r = JSON.parse(Module.UTF8ToString(Module._heist_web_rect(text)));
      Module._free(text);
      return r.x === undefined ? null : r;
    },
  };

  // --- the data folder: IndexedDB through IDBFS, synced after every frame that wrote -------
  let dirty = false, syncing = false;
  function sync(why) {
    if (syncing || !dirty) return;
    dirty = false;
    syncing = true;
    report.syncPending = true;
    const started = performance.now();
    Module.FS.syncfs(false, function (err) {
      syncing = false;
      if (err) {
        dirty = true;  // tried again after the next frame
        console.warn('heist: storage: a sync failed (' + err + '); trying again');
      } else {
        report.syncsDone++;
        report.lastSyncMs = performance.now() - started;
      }
      report.syncPending = dirty;
      if (dirty) sync(why);  // what was written while this sync ran
    });
  }
  // Every change to the data folder passes through one of these: each marks the folder as
  // changed, and the frame's end syncs it.
  function watchWrites(FS) {
    const inData = function (p) { return typeof p === 'string' && (p === DATA || p.startsWith(DATA + '/')); };
    const mark = function () { dirty = true; report.syncPending = true; };
    const wrap = function (name, touches) {
      const original = FS[name];
      FS[name] = function () {
        if (touches.apply(null, arguments)) mark();
        return original.apply(FS, arguments);
      };
    };
    const streamPath = function (stream) { return stream && inData(stream.path); };
    wrap('write', streamPath);
    wrap('ftruncate', function (fd) { const st = FS.getStream(fd); return streamPath(st); });
    wrap('truncate', function (p) { return typeof p === 'string' ? inData(p) : streamPath(p); });
    ['unlink', 'rmdir', 'mkdir', 'symlink'].forEach(function (n) {
      wrap(n, function (a, b) { return inData(a) || inData(b); });
    });
    wrap('rename', function (a, b) { return inData(a) || inData(b); });
  }

  // --- the frame loop's waits (web/heist_library.js calls these) --------------------------
  let hidden = document.visibilityState === 'hidden';
  let hiddenSinceFrame = false;
  let parked = null;  // the frame waiting for the page to show again
  const page = {
    contextLost: false,
    contextRestored: false,
    waitFrame(wakeUp) {
      if (hidden) { parked = wakeUp; return; }
      requestAnimationFrame(function () {
        if (hidden) { parked = wakeUp; return; }
        if (report.firstFrameMs === null) {
          report.firstFrameMs = performance.now();
          show('loading', false);
        }
        const was = hiddenSinceFrame;
        hiddenSinceFrame = false;
        wakeUp(was ? 1 : 0);
      });
    },
    frameEnded() { sync('frame'); },
    exited(status) {
      report.exitStatus = status;
      console.log('heist: exit ' + status);
      sync('exit');
    },
  };

  // Hidden: the frames stop (so game time stops), sound stops, everything written is synced.
  // Shown: sound back, and the next frame restarts the clock instead of counting the time away.
  function audioContext() { return Module.SDL2 && Module.SDL2.audioContext; }
  document.addEventListener('visibilitychange', function () {
    const nowHidden = document.visibilityState === 'hidden';
    if (nowHidden === hidden) return;
    hidden = nowHidden;
    const ac = audioContext();
    if (hidden) {
      hiddenSinceFrame = true;
      if (ac && ac.state === 'running') ac.suspend();
      if (report.started) sync('hidden');
    } else {
      if (ac && ac.state === 'suspended') ac.resume();
      if (parked) {
        const wakeUp = parked;
        parked = null;
        requestAnimationFrame(function () { hiddenSinceFrame = false; wakeUp(1); });
      }
    }
  });
  // Writes made outside a frame (the settings store closing at the end of a run) are synced
  // too: the folder is looked at four times a second.
  setInterval(function () { if (report.started) sync('timer'); }, 250);
  window.addEventListener('pagehide', function () { if (report.started) sync('hidden'); });

  // A lost GL context: nothing is drawn until it is back; then the window makes every GL
  // object again (the game's state is untouched).
  canvas.addEventListener('webglcontextlost', function (e) {
    e.preventDefault();
    page.contextLost = true;
    console.warn('heist: the GL context was lost');
  });
  canvas.addEventListener('webglcontextrestored', function () {
    page.contextLost = false;
    page.contextRestored = true;
    report.contextRebuilds++;
    console.log('heist: the GL context is back');
  });

  // The browser's back key or gesture is the game's back key; the page stays.
  function guardHistory() { history.pushState({ heist: true }, ''); }
  window.addEventListener('popstate', function () {
    if (Module._heist_web_back) Module._heist_web_back();
    guardHistory();
  });

  // A finger's own events are the input: the mouse events a browser makes up after a tap would
  // press the same button a second time (and on the phone platform count as a second finger).
  ['touchstart', 'touchend', 'touchmove', 'touchcancel'].forEach(function (type) {
    canvas.addEventListener(type, function (e) { if (e.cancelable) e.preventDefault(); }, { passive: false });
  });

  // A phone: full screen and landscape where the browser grants them, at the first touch.
  let askedFullscreen = false;
  function askFullscreen() {
    if (askedFullscreen || !hasTouch || params.has('script')) return;
    askedFullscreen = true;
    const el = document.documentElement;
    const request = el.requestFullscreen ? el.requestFullscreen({ navigationUI: 'hide' }) : null;
    Promise.resolve(request).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
    }).catch(function () { /* not granted: the "turn your phone" card covers portrait */ });
  }
  window.addEventListener('touchend', askFullscreen, { passive: true });

  // --- the command line -------------------------------------------------------------------
  function splitArgs(text) {
    const out = [];
    const re = /"((?:[^"\\]|\\.)*)"|(\S+)/g;
    let m;
    while ((m = re.exec(text)) !== null) out.push(m[1] !== undefined ? m[1].replace(/\\(.)/g, '$1') : m[2]);
    return out;
  }
  async function commandLine() {
    const args = ['--data-dir', DATA];
    const script = params.get('script');
    if (script) {
      // Scripts are written for the runner's screen of 1920x1080 pixels, as a headless run has.
      // The canvas takes its size from the page: 1920x1080 CSS pixels at a ratio of 1, or the
      // size the address names (&size=1280x720).
      const size = /^(\d{3,4})x(\d{3,4})$/.exec(params.get('size') || '') || [null, '1920', '1080'];
      Object.defineProperty(window, 'devicePixelRatio', { configurable: true, get: function () { return 1; } });
      const stage = document.getElementById('stage');
      stage.style.right = stage.style.bottom = 'auto';
      stage.style.width = size[1] + 'px';
      stage.style.height = size[2] + 'px';
      args.push('--set', 'window-width=' + size[1], '--set', 'window-height=' + size[2]);
    } else {
      // The canvas fills the page: the window is the page's size at the device's pixel ratio.
      const stage = document.getElementById('stage');
      args.push('--set', 'window-width=' + Math.max(160, Math.round(stage.clientWidth)));
      args.push('--set', 'window-height=' + Math.max(120, Math.round(stage.clientHeight)));
      // A phone's CSS pixel is about 1/160 inch: the game's phone, given as its density at
      // 1080 pixels on the short side, is 160 x 1080 / the short side in CSS pixels.
      if (hasTouch) {
        const side = Math.max(1, Math.min(stage.clientWidth, stage.clientHeight));
        args.push('--set', 'phone-dpi=' + Math.min(1000, Math.max(100, Math.round(172800 / side))));
      }
    }
    if (hasTouch) args.push('--phone');
    if (script) {
      const response = await fetch(script, { cache: 'no-store' });
      if (!response.ok) throw new Error('the script ' + script + ' cannot be fetched (' + response.status + ')');
      const text = await response.text();
      const name = script.split('/').pop().replace(/[^A-Za-z0-9._-]/g, '_');
      Module.FS.mkdirTree('/scripts');
      Module.FS.writeFile('/scripts/' + name, text);
      args.push('--script', '/scripts/' + name);
      // As tests/run_scripts.sh does: a script names its own options on a "# heist-args:" line.
      const own = /^# heist-args:(.*)$/m.exec(text);
      if (own) args.push(...splitArgs(own[1]));
    }
    if (params.get('args')) args.push(...splitArgs(params.get('args')));
    return args;
  }

  // --- one tab at a time: the second one says so and waits ----------------------------------
  function holdTheDataFolder() {
    if (!navigator.locks) return Promise.resolve();
    return new Promise(function (granted) {
      const hold = function () { granted(); return new Promise(function () {}); };
      navigator.locks.request('heist-data-folder', { ifAvailable: true }, function (lock) {
        if (lock) return hold();
        show('waiting', true);
        show('loading', false);
        console.log('heist: the game is open in another tab; waiting for it to close');
        navigator.locks.request('heist-data-folder', function () {
          show('waiting', false);
          show('loading', true);
          return hold();
        });
      });
    });
  }

  // --- the module -------------------------------------------------------------------------
  const lockHeld = holdTheDataFolder();
  var Module = window.Module = {
    canvas: canvas,
    heistPage: page,
    print(line) { report.lines.push(line); console.log(line); },
    printErr(line) { report.lines.push(line); console.warn(line); },
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) bar.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
      if (text) statusLine.textContent = text.replace(/\s*\(.*\)$/, '…');
    },
    preRun: [function () {
      const FS = Module.FS;
      FS.mkdir(DATA);
      FS.mount(Module.IDBFS || IDBFS, {}, DATA);
      Module.addRunDependency('heist-storage');
      lockHeld.then(function () {
        FS.syncfs(true, function (err) {
          if (err) console.warn('heist: storage: the saved data could not be read (' + err + ')');
          watchWrites(FS);
          Module.removeRunDependency('heist-storage');
        });
      });
    }],
    onRuntimeInitialized() {
      statusLine.textContent = 'Starting…';
      bar.style.width = '100%';
      commandLine().then(function (args) {
        report.started = true;
        guardHistory();
        Module.callMain(args);
      }).catch(function (e) { fail(String(e.message || e)); });
    },
    onAbort(what) { fail('The game stopped: ' + what); },
  };

  // The promise: a write is durable once the frame that made it has ended and the sync after
  // it is done (within a few hundred milliseconds), and always once the page is hidden.
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function (granted) { report.persisted = granted; });
  }
  if ('serviceWorker' in navigator && !params.has('nosw')) {
    // At every start the page asks for a newer build: it installs beside this one while the
    // game plays and takes over at the next start.
    navigator.serviceWorker.register('sw.js').then(function (reg) { return reg.update(); }).catch(function (e) {
      console.warn('heist: no offline copy (' + e + ')');
    });
  }

  const game = document.createElement('script');
  game.src = 'heist.js';
  game.onerror = function () { fail('heist.js could not be loaded.'); };
  document.body.appendChild(game);
})();
