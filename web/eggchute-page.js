// The page around the game: it builds the command line from the address, shows the loading
// progress of the .wasm and the assets, keeps the saved progress in IndexedDB, and covers the
// game with a "turn your phone" screen in portrait (eggchute-phone.js keeps the sound, Back and
// the pauses). What the page is doing shows on <html> as data attributes (stage, progress,
// restored, saves, turn) for anyone watching it, the page's tests among them.
(function () {
  'use strict';

  const root = document.documentElement;
  const params = new URLSearchParams(location.search);
  // The game's data folder, kept in IndexedDB: the game is told it with --data.
  const dataFolder = '/data';
  // Writes come in bursts (a save point is three keys): one sync a burst.
  const syncDelayMs = 200;

  // ---- the command line -------------------------------------------------------------------

  // Only known switches with plain values reach the game; anything else in the address is
  // ignored.
  function gameArguments() {
    const args = ['--data', dataFolder];
    const lang = params.get('lang');
    if (lang && /^[A-Za-z]{2,24}$/.test(lang)) {
      args.push('--lang', lang);
    }
    if (params.get('bot') === '1') {
      args.push('--bot');
    }
    const seed = params.get('seed');
    if (seed && /^[0-9]{1,19}$/.test(seed)) {
      args.push('--seed', seed);
    }
    return args.concat(sharedRun.arguments());
  }

  // The page's own texts follow the game's rule: Russian for Russian and Ukrainian.
  function pageLanguage() {
    const lang = params.get('lang');
    if (lang) {
      return /^(russian|ukrainian)$/i.test(lang) ? 'ru' : 'en';
    }
    return /^(ru|uk)\b/i.test(navigator.language || '') ? 'ru' : 'en';
  }

  const language = pageLanguage();
  root.lang = language;
  for (const element of document.querySelectorAll('[data-en]')) {
    element.textContent = element.dataset[language];
  }

  // ---- a shared run: #replay=CODE ---------------------------------------------------------

  // Anyone can craft a link: the code reaches the game only as the contents of a file the page
  // writes, never as a path or a word the command line knows, and the game's reader judges it.
  // The run plays in a game of its own whose store is in memory; its end (or why it cannot
  // play) is shown once the page has loaded again, without the fragment, on the normal game.
  const sharedRun = (function () {
    const codeFile = '/tmp/shared.replay';
    const noteKey = 'eggchute-replay-note';
    const fragment = new URLSearchParams(location.hash.slice(1));
    const code = fragment.get('replay');
    const speed = fragment.get('speed');
    const texts = {
      ended: {en: 'The shared run ended as it was played', ru: 'Присланный забег закончился так же, как был сыгран'},
      refused: {en: 'This replay link cannot be played', ru: 'Эту ссылку на забег нельзя воспроизвести'},
    };
    const note = document.getElementById('replay-note');

    function show(kind, line) {
      root.dataset.replay = kind;
      document.getElementById('replay-note-title').textContent = texts[kind][language];
      document.getElementById('replay-note-line').textContent = line;
      note.addEventListener('click', () => { root.dataset.replay = 'seen'; });
      setTimeout(() => { root.dataset.replay = 'seen'; }, 10000);
    }

    // Back to the game: the same address without the fragment, loaded afresh.
    function over(line, asRecorded) {
      try {
        sessionStorage.setItem(noteKey, JSON.stringify({kind: asRecorded ? 'ended' : 'refused', line}));
      } catch (error) {
        console.warn('eggchute: ' + line);  // no session storage: the line goes to the console
      }
      history.replaceState(null, '', location.pathname + location.search);
      location.reload();
    }

    let kept = null;
    try {
      kept = sessionStorage.getItem(noteKey);
      sessionStorage.removeItem(noteKey);
    } catch (error) {
      // no session storage: no note was kept either
    }
    if (kept) {
      try {
        const {kind, line} = JSON.parse(kept);
        if (texts[kind]) {
          show(kind, String(line));
        }
      } catch (error) {
        // a note of an older page: nothing to show
      }
    }
    const wellFormed = code !== null && /^[A-Za-z0-9_-]+$/.test(code);  // its length: the game's
    if (code !== null && !wellFormed) {
      history.replaceState(null, '', location.pathname + location.search);
      show('refused', 'eggchute: the code holds characters no replay code has');
    }
    const watching = wellFormed;
    root.dataset.watching = watching ? '1' : '0';
    return {
      watching,
      over,
      arguments() {
        if (!watching) {
          return [];
        }
        const args = ['--replay', codeFile];
        if (speed === '2' || speed === '4') {
          args.push('--replay-speed', speed);
        }
        return args;
      },
      writeCode(FS) {
        if (watching) {
          FS.writeFile(codeFile, code + '\n');
        }
      },
      // The link of the player's last kept run, or null when none is kept.
      lastRunLink() {
        if (!window.Module || !Module._eggchute_last_run_code || !Module._eggchute_last_run_code()) {
          return null;
        }
        const last = Module.FS.readFile('/tmp/last.code', {encoding: 'utf8'}).trim();
        return location.origin + location.pathname + '#replay=' + last;
      },
    };
  })();
  window.eggchuteLastRunLink = () => sharedRun.lastRunLink();

  // ---- sharing a run from the lose panel: its link, by the share sheet or the clipboard ----

  // True when the link went to one of them (the sheet may still be dismissed by the player).
  function shareRun(code) {
    const link = location.origin + location.pathname + '#replay=' + code;
    if (typeof navigator.share === 'function') {
      navigator.share({url: link}).catch(() => {});
      return true;
    }
    if (navigator.clipboard && typeof navigator.clipboard.writeText === 'function') {
      navigator.clipboard.writeText(link).catch((error) => console.warn('eggchute: ' + error));
      return true;
    }
    return false;
  }

  // ---- stages: loading, running, failed ---------------------------------------------------

  function fail(why) {
    if (root.dataset.stage === 'failed') {
      return;
    }
    root.dataset.stage = 'failed';
    document.getElementById('failed-why').textContent = why;
    console.error('eggchute: ' + why);
  }

  document.getElementById('failed-reload').addEventListener('click', () => location.reload());

  // The raster workers are threads, which need shared memory, which a browser gives only a
  // cross-origin isolated page. Where the host sends no isolation headers, the service worker
  // supplies them (eggchute-offline.js) and the page loads once more through it.
  if (!window.crossOriginIsolated || typeof SharedArrayBuffer === 'undefined') {
    eggchuteOffline.isolate().catch((error) => {
      console.warn('eggchute: no isolation:', error);
      fail(language === 'ru'
        ? 'Игре нужен её service worker (браузеры разрешают его только по https) или сервер, отдающий страницу с заголовками Cross-Origin-Opener-Policy и Cross-Origin-Embedder-Policy.'
        : 'The game needs its service worker (which browsers allow over https only) or a server that sends this page with the Cross-Origin-Opener-Policy and Cross-Origin-Embedder-Policy headers.');
    });
    return;
  }
  eggchuteOffline.keep();

  // ---- loading progress -------------------------------------------------------------------

  const fill = document.getElementById('loading-fill');
  const parts = {wasm: {loaded: 0, total: 0}, data: {loaded: 0, total: 0}};

  function showProgress() {
    const total = parts.wasm.total + parts.data.total;
    if (!total) {
      return;
    }
    const loaded = Math.min(parts.wasm.loaded, parts.wasm.total || Infinity) +
                   Math.min(parts.data.loaded, parts.data.total || Infinity);
    // Both sizes are known only once both answers have come: until then the bar creeps.
    const share = parts.wasm.total && parts.data.total ? loaded / total : loaded / total / 2;
    const percent = Math.min(100, Math.floor(share * 100));
    fill.style.width = percent + '%';
    root.dataset.progress = String(percent);
  }

  // The code arrives through a stream we count, and is compiled as it arrives.
  function fetchWasm(url) {
    return fetch(url, {credentials: 'same-origin'}).then((response) => {
      if (!response.ok) {
        throw new Error(url + ': HTTP ' + response.status);
      }
      // A compressed answer's length is not what the stream counts: show no total then.
      const length = Number(response.headers.get('Content-Length'));
      const compressed = response.headers.get('Content-Encoding');
      parts.wasm.total = !compressed && length > 0 ? length : 0;
      // From the service worker's cache the code is here at once, and the answer as it is
      // (its address kept) lets the browser reuse the code it compiled at the last visit.
      const cached = navigator.serviceWorker && navigator.serviceWorker.controller;
      if (!response.body || cached) {
        parts.wasm.loaded = parts.wasm.total;
        showProgress();
        return response;
      }
      const reader = response.body.getReader();
      const counted = new ReadableStream({
        pull(controller) {
          return reader.read().then(({done, value}) => {
            if (done) {
              parts.wasm.total = parts.wasm.total || parts.wasm.loaded;
              showProgress();
              controller.close();
              return;
            }
            parts.wasm.loaded += value.byteLength;
            showProgress();
            controller.enqueue(value);
          });
        },
        cancel(reason) {
          return reader.cancel(reason);
        },
      });
      return new Response(counted, {headers: {'Content-Type': 'application/wasm'}});
    });
  }

  function instantiateWasm(imports, receive) {
    fetchWasm('eggchute.wasm')
      .then((response) => WebAssembly.instantiateStreaming
        ? WebAssembly.instantiateStreaming(response, imports)
        : response.arrayBuffer().then((bytes) => WebAssembly.instantiate(bytes, imports)))
      .then((result) => receive(result.instance, result.module))
      .catch((error) => fail(String(error && error.message || error)));
    return {};  // the exports come later, through receive
  }

  // The assets' loader reports "Downloading data... (loaded/total)"; the sounds' loader after
  // the first frame does too, which is not the loading bar's business.
  function setStatus(text) {
    if (root.dataset.stage !== 'loading') {
      return;
    }
    const counts = /\((\d+)\/(\d+)\)/.exec(text || '');
    if (counts) {
      parts.data.loaded = Number(counts[1]);
      parts.data.total = Number(counts[2]);
      showProgress();
    }
  }

  // The loading screen goes with the game's first frame; a build that does not report its
  // frames draws its first at the first animation frame after main() has set up the loop.
  function showGame() {
    if (root.dataset.stage === 'loading') {
      root.dataset.stage = 'running';
      root.dataset.progress = '100';
      updateTurn();
      lateSounds.fetch();
    }
  }

  // ---- the voices and music: a package of their own, after the first frame ----------------

  // The first frame waits for none of them: until they come the game holds each as pending
  // (silent; a loop asked to play starts when they land). <html data-sounds>: loading, here.
  const lateSounds = {
    fetch() {
      if (root.dataset.sounds) {
        return;
      }
      root.dataset.sounds = 'loading';
      const script = document.createElement('script');
      script.src = 'eggchute-sounds.js';
      script.onerror = () => console.warn('eggchute: eggchute-sounds.js did not load');
      const done = () => { root.dataset.sounds = 'here'; };
      // Its files are written in one go when the package is in; the loader counts itself as
      // a run dependency until then.
      Module.monitorRunDependencies = (left) => {
        if (left === 0 && root.dataset.sounds === 'loading') {
          done();
        }
      };
      document.body.appendChild(script);
    },
  };

  function started() {
    requestAnimationFrame(() => requestAnimationFrame(showGame));
  }

  // What the game presents, as the game reports it: the scene on screen and whether its frame
  // is whole. The timeline (milliseconds since navigation) serves start-up measurements.
  const timeline = [];
  window.eggchuteTimeline = timeline;

  function framePresented(scene, whole) {
    timeline.push({scene, whole, time: performance.now()});
    root.dataset.scene = scene;
    root.dataset.whole = whole ? '1' : '0';
    showGame();
  }

  // ---- saved progress in IndexedDB --------------------------------------------------------

  function runtime(name) {
    return Module[name] || window[name];
  }

  let syncing = false;
  let syncAgain = false;
  let dirty = false;
  let syncTimer = 0;
  let saves = 0;
  const savedWaiters = [];

  function markStore() {
    root.dataset.store = dirty || syncing || syncTimer ? 'pending' : 'saved';
    if (root.dataset.store === 'saved') {
      savedWaiters.splice(0).forEach((done) => done());
    }
  }

  function syncNow() {
    clearTimeout(syncTimer);
    syncTimer = 0;
    if (!storage.mayWrite()) {
      return;  // another tab plays now: what this one holds is older
    }
    if (!dirty) {
      markStore();
      return;
    }
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    dirty = false;
    markStore();
    runtime('FS').syncfs(false, (error) => {
      syncing = false;
      if (error) {
        // Progress stays in memory for this visit; the next write tries again.
        console.warn('eggchute: saving to IndexedDB failed:', error);
        dirty = true;
      } else {
        root.dataset.saves = String(++saves);
      }
      if (syncAgain) {
        syncAgain = false;
        syncNow();
      }
      markStore();
    });
  }

  // The game calls this after every write to its store.
  function scheduleSync() {
    dirty = true;
    if (!syncTimer) {
      syncTimer = setTimeout(syncNow, syncDelayMs);
    }
    markStore();
  }

  // A phone may end a hidden page without warning: what is written goes out as it hides.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') {
      syncNow();
    }
  });
  window.addEventListener('pagehide', syncNow);

  // Calls `done` once everything written is in IndexedDB.
  function saveThen(done) {
    savedWaiters.push(done);
    syncNow();
    markStore();
  }

  function mountSaved() {
    const FS = runtime('FS');
    const IDBFS = FS.filesystems && FS.filesystems.IDBFS || window.IDBFS;
    FS.mkdir(dataFolder);
    if (!IDBFS) {
      console.warn('eggchute: no IndexedDB file system in this build; progress is not kept');
      root.dataset.restored = 'none';
      return;
    }
    FS.mount(IDBFS, {}, dataFolder);
    runtime('addRunDependency')('eggchute-saved');
    FS.syncfs(true, (error) => {
      if (error) {
        console.warn('eggchute: reading saved progress from IndexedDB failed:', error);
      }
      root.dataset.restored = error ? 'failed' : 'yes';
      runtime('removeRunDependency')('eggchute-saved');
    });
  }

  // ---- one tab plays, on whole saved data -------------------------------------------------

  const storage = window.eggchuteStorage;
  // The game's frames need a moment to take the pause, and its save lands in the store.
  const pauseSettleMs = 150;

  // Another tab takes the game: a level in play pauses as when the player switches apps, and
  // everything written goes out before that tab reads it.
  function yieldGame(done) {
    const loseScreen = window.Module && window.Module._eggchute_screen_shown;
    if (loseScreen) {
      loseScreen(0);
    } else {
      window.dispatchEvent(new FocusEvent('blur'));
    }
    setTimeout(() => saveThen(done), pauseSettleMs);
  }

  // The game loads only in the tab that plays, and after a damaged store is set aside.
  function startWhenSafe(start) {
    storage.claimTab(yieldGame)
      .then(() => storage.setAsideDamaged(dataFolder))
      .then((aside) => {
        if (aside) {
          storage.tellSetAside();
        }
        storage.askPersistent();
        start();
      });
  }

  // ---- orientation ------------------------------------------------------------------------

  const coarsePointer = window.matchMedia('(pointer: coarse)');

  function isPhoneLike() {
    return coarsePointer.matches || navigator.maxTouchPoints > 0;
  }

  // A phone held upright gets the turn screen; the game underneath loses the screen, as when
  // the player switches apps (eggchute-phone.js), so a level in play pauses.
  function updateTurn() {
    const show = isPhoneLike() && window.innerHeight > window.innerWidth;
    root.dataset.turn = show ? '1' : '0';
    window.eggchutePhone.screenChanged();
  }

  window.addEventListener('resize', updateTurn);
  window.addEventListener('orientationchange', updateTurn);
  updateTurn();

  // ---- no page gestures --------------------------------------------------------------------

  const noDefault = (event) => event.preventDefault();
  document.addEventListener('contextmenu', noDefault);
  document.addEventListener('selectstart', noDefault);
  document.addEventListener('dblclick', noDefault);
  document.addEventListener('gesturestart', noDefault);
  document.addEventListener('touchmove', noDefault, {passive: false});
  // Pinch zoom in browsers that ignore the viewport's user-scalable=no.
  document.addEventListener('wheel', (event) => {
    if (event.ctrlKey) {
      event.preventDefault();
    }
  }, {passive: false});

  // ---- the module -------------------------------------------------------------------------

  const canvas = document.getElementById('canvas');
  canvas.addEventListener('webglcontextlost', (event) => {
    event.preventDefault();
    fail(language === 'ru' ? 'Графика браузера остановилась.' : 'The browser stopped the graphics.');
  });

  // ---- the game's scripts, each fetched once ----------------------------------------------

  // Every thread of the pool is a worker that loads the threads' script and then the game's
  // script: sixteen requests for two files, which the browser's cache lock takes one at a time,
  // each a round trip on a phone link when the host asks for revalidation (1.4 s at 170 ms).
  // Both come once and run from memory.
  function scriptInMemory(name) {
    return fetch(name, {credentials: 'same-origin'}).catch((error) => {
      throw new Error(name + ': ' + error.message);
    }).then((response) => {
      if (!response.ok) {
        throw new Error(name + ': HTTP ' + response.status);
      }
      return response.blob();
    }).then((blob) => URL.createObjectURL(new Blob([blob], {type: 'text/javascript'})));
  }

  const threadsScript = 'eggchute.worker.js';
  const threadsInMemory = scriptInMemory(threadsScript).catch((error) => {
    console.warn('eggchute: the threads\' script comes by its address:', error);
    return threadsScript;
  });
  const gameScripts = Promise.all([scriptInMemory('eggchute.js'), threadsInMemory])
    .then(([main, threads]) => {
      Module.locateFile = (name) => name === threadsScript ? threads : name;
      return main;
    });

  window.Module = {
    canvas,
    arguments: gameArguments(),
    preRun: [mountSaved, () => sharedRun.writeCode(runtime('FS'))],
    postRun: [started],
    instantiateWasm,
    setStatus,
    eggchuteSync: scheduleSync,
    eggchuteFrame: framePresented,
    eggchuteReplayOver: sharedRun.over,
    eggchuteShareReplay: shareRun,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => fail(String(what)),
  };
  window.eggchutePhone.start(window.Module);

  startWhenSafe(() => gameScripts.then((main) => {
    const script = document.createElement('script');
    script.src = main;
    script.onerror = () => fail('eggchute.js did not load');
    document.body.appendChild(script);
  }, (error) => fail(String(error && error.message || error))));
})();
