// The page's side of the service worker (eggchute-sw.js): it registers the worker, shows
// its first download on the loading bar, and reloads once into the worker's isolated page
// where the host sends no isolation headers. What it does shows on <html data-offline>:
// none (no service workers here), installing, ready (the worker keeps this build: the next
// load needs no network), update (a new build is kept, for when no page of this one is open),
// update-failed (the host's new build did not come whole: this one stays), failed.
window.eggchuteOffline = (function () {
  'use strict';

  const root = document.documentElement;
  const worker = 'eggchute-sw.js';
  // Set before the reload into isolation, so a worker that did not isolate the page is told
  // apart from one that was not there yet, and the page never reloads in a loop.
  const reloadMark = 'eggchute-isolation-reload';

  function supported() {
    return 'serviceWorker' in navigator && window.isSecureContext;
  }

  function mark(state) {
    root.dataset.offline = state;
  }

  // Follows the install of this visit: a first one keeps the build, a later one waits as the
  // new build for the pages of this one to go.
  function watchInstall(registration) {
    const controlled = Boolean(navigator.serviceWorker.controller);
    const pending = registration.installing;
    if (!pending) {
      mark(registration.waiting && controlled ? 'update' : 'ready');
      return;
    }
    pending.addEventListener('statechange', () => {
      if (pending.state === 'installed' && controlled) {
        mark('update');
      } else if (pending.state === 'activated') {
        mark('ready');
      } else if (pending.state === 'redundant' && root.dataset.offline !== 'update') {
        mark(controlled ? 'update-failed' : 'failed');
      }
    });
  }

  // Resolves once the registration has an active worker; rejects when its install fails.
  function active(registration) {
    if (registration.active) {
      return Promise.resolve(registration);
    }
    const pending = registration.installing || registration.waiting;
    return new Promise((resolve, reject) => {
      pending.addEventListener('statechange', () => {
        if (pending.state === 'activated') {
          resolve(registration);
        } else if (pending.state === 'redundant') {
          reject(new Error('the service worker could not keep the game\'s files'));
        }
      });
    });
  }

  // The files of the first install, on the page's loading bar.
  function showInstallProgress() {
    const fill = document.getElementById('loading-fill');
    navigator.serviceWorker.addEventListener('message', (event) => {
      const message = event.data || {};
      if (message.type === 'eggchute-install' && message.total > 0) {
        const percent = Math.min(100, Math.floor(message.loaded / message.total * 100));
        fill.style.width = percent + '%';
        root.dataset.progress = String(percent);
      }
    });
  }

  function register() {
    // The worker's script and the build list in it never come from an HTTP cache.
    return navigator.serviceWorker.register(worker, {updateViaCache: 'none'});
  }

  // The game's first whole frame is on screen (or the page gave up).
  function gameShown() {
    return new Promise((resolve) => {
      const check = () => {
        if (root.dataset.whole === '1' || root.dataset.stage === 'failed') {
          observer.disconnect();
          resolve();
        }
      };
      const observer = new MutationObserver(check);
      observer.observe(root, {attributes: true, attributeFilter: ['data-whole', 'data-stage']});
      check();
    });
  }

  // An isolated page: the worker is registered (or checked for a new build) beside the game.
  function keep() {
    sessionStorage.removeItem(reloadMark);
    if (!supported()) {
      mark('none');
      return;
    }
    // A page the worker served asks at once whether the host has a new build; a first visit
    // lets the game load before the worker fetches the build beside it.
    const controlled = Boolean(navigator.serviceWorker.controller);
    mark(controlled ? 'ready' : 'installing');
    (controlled ? Promise.resolve() : gameShown())
      .then(register)
      .then((registration) => controlled ? registration.update().then(() => registration)
                                          : registration)
      .then(watchInstall)
      .catch((error) => {
        // Offline, a page the worker served stays ready: only the check for a new build failed.
        console.warn('eggchute: the service worker did not register or update:', error);
        mark(controlled ? 'ready' : 'failed');
      });
  }

  // A page without isolation: once the worker is active, the page is loaded again through it.
  // Rejects with the reason when no worker can isolate it here.
  function isolate() {
    if (!supported()) {
      mark('none');
      return Promise.reject(new Error('no service workers'));
    }
    if (sessionStorage.getItem(reloadMark)) {
      sessionStorage.removeItem(reloadMark);
      mark('failed');
      return Promise.reject(new Error('the service worker did not isolate the page'));
    }
    mark('installing');
    showInstallProgress();
    return register()
      .then(active)
      .then(() => {
        sessionStorage.setItem(reloadMark, '1');
        location.reload();
        return new Promise(() => {});  // the page goes
      }, (error) => {
        mark('failed');
        throw error;
      });
  }

  return {isolate, keep};
})();
