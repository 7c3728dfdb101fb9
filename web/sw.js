// The page's service worker: the build's files, kept on the first visit, serve every later load,
// with or without the network. The build writes its files' names and, as the version, a hash of
// them and of this worker in place of the two markers below, so that a new build is a new worker
// with a cache of its own; it takes over at once and drops the old caches. The page reads the
// version from the line that holds it.
"use strict";
const files = ["@FILES@"];
const version = "@VERSION@";
const cacheName = `tarpolino ${self.registration.scope} ${version}`;

self.addEventListener("install", (event) => {
  // Past the browser's HTTP cache, which may still hold the previous build's files, and with no
  // question of whether they changed: a host may call an older build's file not modified.
  const requests = files.map((file) => new Request(file, { cache: "reload" }));
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(requests))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  const ours = `tarpolino ${self.registration.scope} `;
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith(ours) && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || !url.href.startsWith(self.registration.scope)) {
    return;
  }
  url.search = "";
  if (url.pathname.endsWith("/")) {
    url.pathname += "index.html";
  }
  event.respondWith(caches.open(cacheName).then((cache) => cache.match(url.href))
    .then((kept) => kept ?? fetch(event.request)));
});
