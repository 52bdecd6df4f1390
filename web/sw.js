// The page's service worker: it keeps the page's files, so that the page
// opens without a network once it has been opened with one, from the home
// screen too. Each build writes its own version below (a digest of the
// files), so a new build replaces the files kept by the one before.
'use strict';

const VERSION = '@LUNISOL_PAGE_VERSION@';
// Caches of this page only: another copy of the page elsewhere on the same
// server keeps its own.
const PREFIX = `lunisol ${self.registration.scope} `;
const CACHE = PREFIX + VERSION;
const FILES = ['index.html', 'style.css', 'app.js', 'place_search.js', 'lunisol.js', 'places.js', 'manifest.webmanifest', 'icon.svg',
  'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith(PREFIX) && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The kept files first, the network for anything else. Every view of the
// page is index.html with another query, or the folder itself.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const page = request.mode === 'navigate';
  event.respondWith(caches.open(CACHE).then(async (cache) =>
    (await cache.match(request, { ignoreSearch: page })) || (page && await cache.match('index.html'))
      || fetch(request)));
});
