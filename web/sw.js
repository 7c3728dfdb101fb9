// The page's service worker: the build's files, kept on the first visit, serve every later load,
// with or without the network. The build writes its files' names, the hash of each that must
// match the others (every file but the pages, which a host may add a script to and which load the
// rest by name), and, as the version, a hash of them and of this worker in place of the three
// markers below, so that a new build is a new worker with a cache of its own; it takes over at
// once and drops the old caches. The page reads the version from the line that holds it.
"use strict";
const files = ["@FILES@"];
const integrity = {"@INTEGRITY@": null};
const version = "@VERSION@";
const cacheName = `tarpolino ${self.registration.scope} ${version}`;

// Past the browser's HTTP cache, which may still hold the previous build's files, and with no
// question of whether they changed: a host may call an older build's file not modified. A file
// that is not the one this worker was built with (a host still deploying the new build, or back
// on the old one) fails the fetch.
const fetchAfresh = (file) => fetch(new Request(file, { cache: "reload", integrity: integrity[file] ?? "" }));

self.addEventListener("install", (event) => {
  // One file that fails leaves nothing kept and the worker not installed: the page keeps the build
  // it had, and its next load tries this one again.
  event.waitUntil(caches.open(cacheName)
    .then((cache) => Promise.all(files.map((file) => fetchAfresh(file).then((response) => {
      if (!response.ok) {
        throw new Error(`${file}: ${response.status}`);
      }
      return [file, response];
    }))).then((fetched) => Promise.all(fetched.map(([file, response]) => cache.put(file, response)))))
    .catch((error) => caches.delete(cacheName).then(() => { throw error; }))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  const ours = `tarpolino ${self.registration.scope} `;
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith(ours) && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The kept copy is the file this worker was built with: a copy damaged on the disk is not.
const intact = async (response, expected) => {
  if (!expected) {
    return true;
  }
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer()));
  return `sha256-${btoa(String.fromCharCode(...digest))}` === expected;
};

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || !url.href.startsWith(self.registration.scope)) {
    return;
  }
  url.search = "";
  if (url.pathname.endsWith("/")) {
    url.pathname += "index.html";
  }
  const file = url.href.slice(self.registration.scope.length);
  event.respondWith(caches.open(cacheName).then(async (cache) => {
    const kept = await cache.match(url.href);
    if (kept && await intact(kept, integrity[file])) {
      return kept;
    }
    // A damaged copy is dropped and fetched again, and kept again once whole; where that fails,
    // the host's file as it is.
    if (kept) {
      await cache.delete(url.href);
      const again = await fetchAfresh(file).catch(() => null);
      if (again?.ok) {
        await cache.put(url.href, again.clone());
        return again;
      }
    }
    return fetch(event.request);
  }));
});
