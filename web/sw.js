// The offline copy: every file of the game is kept in a cache named after this build, so the
// game starts without a network after the first visit. A new build installs beside the old one
// and takes over only at the next start (no skipWaiting): never in the middle of a mission.
'use strict';
const VERSION = '@VERSION@';
const CACHE = 'heist-' + VERSION;
const FILES = ['./', 'index.html', 'page.js', 'heist.js', 'heist.wasm', 'heist.data',
               'manifest.webmanifest', 'icons/icon-192.png', 'icons/icon-512.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.startsWith('heist-') && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// The game's own files from the cache; anything else (a script named in the address) from the
// network as usual.
self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== location.origin) return;
  const scope = new URL(self.registration.scope);
  const rel = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  const name = rel === '' ? './' : rel;
  if (name === null || FILES.indexOf(name) < 0) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(name === './' ? './' : name, { ignoreSearch: true }).then(function (hit) {
      return hit || fetch(request);
    });
  }));
});
