// The game's service worker: keeps the page, the program and the content in a cache of this
// build, so the game starts and plays with no network. The build writes its stamp below; a
// new build is a new cache, which takes over on the next visit and drops the old ones.
'use strict';
const CACHE = 'colouring-@BUILD_STAMP@';
const FILES = ['./', 'index.html', 'colouring.js', 'colouring.wasm', 'colouring.data',
               'manifest.webmanifest', 'icon.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES))
                        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('colouring-') && n !== CACHE)
                                        .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// This build's cache first, so the game starts at once and with no network at all; what it
// does not hold comes from the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE)
      .then((cache) => cache.match(event.request, {ignoreSearch: true}))
      .then((hit) => hit || fetch(event.request)));
});
