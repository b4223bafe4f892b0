// The game's service worker. It keeps every file of one build in a cache named after the
// build, so the game loads and plays with no network, and it answers the page's files with
// the cross-origin isolation headers the game's threads need, so any static host will do.
//
// A build is all or nothing: a new one is fetched whole and checked file by file against
// the hashes below before it may take over, and it takes over only when no page of the old
// one is open (the browser's own rule for a waiting worker), so no page ever mixes two.
'use strict';

// Written by scripts/web-offline.py for each build: {id, files: {name: {sha256, size}}}.
const build = null;

const cachePrefix = 'eggchute-';
const cacheName = build ? cachePrefix + build.id : '';
const scope = new URL(self.registration.scope);

function fileUrl(name) {
  return new URL(name, scope).href;
}

// The build's file a request asks for, or '' when it is none of them. The page's address
// with or without a query (?lang=English) is the page itself.
function buildFile(request) {
  const url = new URL(request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) {
    return '';
  }
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  return build.files[name] ? name : '';
}

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

function tellPages(message) {
  return self.clients.matchAll({includeUncontrolled: true, type: 'window'})
    .then((pages) => pages.forEach((page) => page.postMessage(message)));
}

// The body, counted as it arrives: the first visit's loading bar follows the large files.
async function readCounted(response, counted) {
  const reader = response.body.getReader();
  const chunks = [];
  let length = 0;
  for (;;) {
    const {done, value} = await reader.read();
    if (done) {
      break;
    }
    chunks.push(value);
    length += value.byteLength;
    counted(value.byteLength);
  }
  const bytes = new Uint8Array(length);
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.byteLength;
  }
  return bytes;
}

// Fetches one file, asking the server whether the HTTP cache's copy is current (the page's own
// load just fetched most of them), and checks it is this build's: a host caught half-way
// through an upload fails the install, which is tried again at a later visit.
async function fetchChecked(name, counted) {
  const response = await fetch(fileUrl(name), {cache: 'no-cache', credentials: 'same-origin'});
  if (!response.ok) {
    throw new Error(name + ': HTTP ' + response.status);
  }
  const bytes = await readCounted(response, counted);
  const sha256 = hex(await crypto.subtle.digest('SHA-256', bytes));
  if (sha256 !== build.files[name].sha256) {
    throw new Error(name + ' on the server is not of build ' + build.id);
  }
  return new Response(bytes, {
    headers: {
      'Content-Type': response.headers.get('Content-Type') || 'application/octet-stream',
      'Content-Length': String(bytes.byteLength),
    },
  });
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    if (!build) {
      throw new Error('this service worker was not written by a build');
    }
    const names = Object.keys(build.files);
    const total = names.reduce((sum, name) => sum + build.files[name].size, 0);
    let loaded = 0;
    let told = -1;
    const counted = (bytes) => {
      loaded += bytes;
      // A message a whole percent, not one a network chunk.
      const percent = Math.floor(loaded / total * 100);
      if (percent !== told) {
        told = percent;
        tellPages({type: 'eggchute-install', loaded, total});
      }
    };
    const responses = await Promise.all(names.map((name) => fetchChecked(name, counted)));
    // Only a whole build goes into its cache; a half-filled one is dropped.
    await caches.delete(cacheName);
    const cache = await caches.open(cacheName);
    await Promise.all(names.map((name, i) => cache.put(fileUrl(name), responses[i])));
  })());
});

// No page of an older build is open now: their files go.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith(cachePrefix) && name !== cacheName)
    .map((name) => caches.delete(name)))));
});

function isolated(response) {
  const headers = new Headers(response.headers);
  headers.set('Cross-Origin-Opener-Policy', 'same-origin');
  headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
  headers.set('Cross-Origin-Resource-Policy', 'same-origin');
  return new Response(response.body, {status: response.status, statusText: response.statusText,
                                      headers});
}

// The build's files come from its cache only; anything else goes to the network untouched.
self.addEventListener('fetch', (event) => {
  if (!build || event.request.method !== 'GET') {
    return;
  }
  const name = buildFile(event.request);
  if (!name) {
    return;
  }
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(fileUrl(name)))
    .then((response) => {
      if (!response) {
        // The cache was cleared under us: the next visit starts afresh from the server.
        self.registration.unregister();
        throw new Error(name + ' is missing from the cache of build ' + build.id);
      }
      return isolated(response);
    }));
});
