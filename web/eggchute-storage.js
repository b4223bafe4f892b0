// Keeping the saved progress safe in the browser: the origin's storage is asked to be
// persistent, one tab at a time plays (the others offer "play here"), and a damaged IndexedDB
// of the data folder is set aside before the game mounts it. The page (eggchute-page.js) calls
// window.eggchuteStorage; the state shows on <html> as data attributes (tab, persisted,
// setaside) for anyone watching, the page's tests among them.
(function () {
  'use strict';

  const root = document.documentElement;
  const lockName = 'eggchute-play';
  const channelName = 'eggchute-tabs';
  // A tab asked to stop playing gets this long to save before the new tab takes the lock anyway
  // (a frozen tab never answers; it saved when it was hidden).
  const yieldTimeoutMs = 4000;
  // A tab that gave the game away reloads to play again, and then takes it back at once.
  const takeBackKey = 'eggchute-take-back';

  // What the page's file system (IDBFS) keeps: one database named after the mount point, one
  // store of records keyed by path.
  const idbfsVersion = 21;
  const fileStore = 'FILE_DATA';
  const timestampIndex = 'timestamp';
  const fileType = 0o170000;
  const regularFile = 0o100000;
  const directory = 0o040000;

  // ---- persistent storage -----------------------------------------------------------------

  // Without it the browser may clear the origin's data when space runs short.
  function askPersistent() {
    const storage = navigator.storage;
    if (!storage || !storage.persist) {
      root.dataset.persisted = 'unsupported';
      return;
    }
    storage.persist()
      .then((granted) => {
        root.dataset.persisted = granted ? 'yes' : 'no';
      })
      .catch(() => {
        root.dataset.persisted = 'no';
      });
  }

  // ---- one tab plays ----------------------------------------------------------------------

  // `pause(done)`: the page pauses the game, saves, then calls done(). Resolves once this tab
  // holds the lock (at once where the browser has no Web Locks).
  function claimTab(pause) {
    const locks = navigator.locks;
    if (!locks || typeof BroadcastChannel !== 'function') {
      root.dataset.tab = 'unlocked';
      return Promise.resolve();
    }
    const channel = new BroadcastChannel(channelName);
    let release = null;

    // Resolves to whether the lock is held. The lock ends when the tab closes, when it gives
    // the game away, or when it is stolen from a tab that did not answer: in every case this
    // tab must not write again.
    function acquire(options) {
      return new Promise((resolve) => {
        let got = false;
        locks.request(lockName, options, (lock) => {
          if (!lock) {
            resolve(false);
            return null;
          }
          got = true;
          root.dataset.tab = 'playing';
          resolve(true);
          return new Promise((done) => {
            release = done;
          });
        }).catch(() => {}).then(() => {
          if (got) {
            release = null;
            showElsewhere();
          }
        });
      });
    }

    channel.onmessage = (event) => {
      if (event.data !== 'yield' || !release) {
        return;
      }
      const done = release;
      root.dataset.tab = 'yielding';
      pause(() => done());
    };

    // The tab that plays is asked to pause and save first; one that does not answer in time
    // loses the lock all the same.
    function takeOver() {
      const waiting = new AbortController();
      channel.postMessage('yield');
      return new Promise((resolve) => {
        const timer = setTimeout(() => {
          waiting.abort();
          acquire({steal: true}).then(resolve);
        }, yieldTimeoutMs);
        acquire({signal: waiting.signal}).then((got) => {
          if (got) {
            clearTimeout(timer);
            resolve();
          }
        });
      });
    }

    if (sessionStorage.getItem(takeBackKey)) {
      sessionStorage.removeItem(takeBackKey);
      return takeOver();
    }
    return acquire({ifAvailable: true}).then((got) => got || new Promise((resolve) => {
      // Another tab plays: this one waits for the player's word.
      showElsewhere(() => takeOver().then(resolve));
    }));
  }

  // The tab that gave the game away writes nothing more: its progress is older than the
  // other tab's.
  function mayWrite() {
    return root.dataset.tab !== 'elsewhere';
  }

  function mayPlay() {
    const tab = root.dataset.tab;
    return tab === 'playing' || tab === 'unlocked' || tab === undefined;
  }

  // `playHere`: what the button does; without it the button reloads the page, which takes the
  // game back with the saved progress as the other tab left it.
  function showElsewhere(playHere) {
    if (root.dataset.tab === 'elsewhere' && !playHere) {
      return;
    }
    root.dataset.tab = 'elsewhere';
    const button = document.getElementById('elsewhere-play');
    button.onclick = () => {
      button.onclick = null;
      if (playHere) {
        root.dataset.tab = 'claiming';
        playHere();
      } else {
        sessionStorage.setItem(takeBackKey, '1');
        location.reload();
      }
    };
  }

  // Keys would reach the paused game under the screen.
  window.addEventListener('keydown', (event) => {
    if (!mayPlay()) {
      event.stopImmediatePropagation();
      event.preventDefault();
    }
  }, true);

  // ---- a damaged database set aside -------------------------------------------------------

  function requestResult(request) {
    return new Promise((resolve, reject) => {
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }

  function finished(transaction) {
    return new Promise((resolve, reject) => {
      transaction.oncomplete = resolve;
      transaction.onerror = () => reject(transaction.error);
      transaction.onabort = () => reject(transaction.error);
    });
  }

  // The database as it is, or null when there is none; opening never creates one.
  function openExisting(name) {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open(name);
      let created = false;
      request.onupgradeneeded = () => {
        created = true;
        request.transaction.abort();
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = (event) => {
        event.preventDefault();
        created ? resolve(null) : reject(request.error);
      };
    });
  }

  function readAll(db) {
    const records = [];
    const transaction = db.transaction(fileStore, 'readonly');
    const cursor = transaction.objectStore(fileStore).openCursor();
    cursor.onsuccess = () => {
      const at = cursor.result;
      if (at) {
        records.push({key: at.key, value: at.value});
        at.continue();
      }
    };
    return finished(transaction).then(() => records);
  }

  function isRecord(key, value, mount) {
    if (typeof key !== 'string' || !key.startsWith(mount + '/') || !value ||
        typeof value !== 'object' || !(value.timestamp instanceof Date) ||
        isNaN(value.timestamp.getTime()) || typeof value.mode !== 'number') {
      return false;
    }
    const type = value.mode & fileType;
    // The database's own files write their bytes as Int8Array, the others as Uint8Array.
    return type === directory || type === regularFile && ArrayBuffer.isView(value.contents) &&
                                 !(value.contents instanceof DataView);
  }

  // The records the file system can load: well formed, in folders that are kept too.
  function loadable(records, mount) {
    const good = records.filter((r) => isRecord(r.key, r.value, mount));
    const folders = new Set(good.filter((r) => (r.value.mode & fileType) === directory)
      .map((r) => r.key));
    folders.add(mount);
    return good.filter((r) => folders.has(r.key.slice(0, r.key.lastIndexOf('/'))));
  }

  // What IDBFS would fail on: a newer version, no store or index at its version, or records
  // it cannot load.
  function inspect(db, mount) {
    if (!db.objectStoreNames.contains(fileStore)) {
      return Promise.resolve({damaged: db.version >= idbfsVersion, records: []});
    }
    const indexed = db.transaction(fileStore, 'readonly').objectStore(fileStore)
      .indexNames.contains(timestampIndex);
    return readAll(db).then((records) => ({
      damaged: db.version > idbfsVersion || !indexed && db.version === idbfsVersion ||
               loadable(records, mount).length !== records.length,
      records,
    }));
  }

  // Every readable record goes into a database of its own, kept for anyone who wants to look.
  function keepAside(records, name) {
    return requestResult((() => {
      const request = indexedDB.open(name, 1);
      request.onupgradeneeded = () => request.result.createObjectStore('records',
                                                                       {autoIncrement: true});
      return request;
    })()).then((db) => {
      const transaction = db.transaction('records', 'readwrite');
      const store = transaction.objectStore('records');
      for (const record of records) {
        try {
          store.put({key: record.key, value: record.value});
        } catch (error) {
          store.put({key: String(record.key), value: null});
        }
      }
      return finished(transaction).finally(() => db.close());
    });
  }

  // A fresh database as IDBFS makes it, holding the records it can load.
  function rebuild(mount, records) {
    const request = indexedDB.open(mount, idbfsVersion);
    request.onupgradeneeded = () => {
      request.result.createObjectStore(fileStore).createIndex(timestampIndex, 'timestamp',
                                                              {unique: false});
    };
    return requestResult(request).then((db) => {
      const transaction = db.transaction(fileStore, 'readwrite');
      const store = transaction.objectStore(fileStore);
      for (const record of records) {
        store.put(record.value, record.key);
      }
      return finished(transaction).finally(() => db.close());
    });
  }

  // Resolves to the name the damaged database was kept under, or null when it was whole.
  function setAsideDamaged(mount) {
    if (!window.indexedDB) {
      return Promise.resolve(null);
    }
    return openExisting(mount)
      .then((db) => {
        if (!db) {
          return null;
        }
        return inspect(db, mount)
          .catch(() => ({damaged: true, records: []}))
          .finally(() => db.close())
          .then(({damaged, records}) => {
            if (!damaged) {
              return null;
            }
            const aside = mount + ' set aside ' + new Date().toISOString();
            return keepAside(records, aside)
              .then(() => requestResult(indexedDB.deleteDatabase(mount)))
              .then(() => rebuild(mount, loadable(records, mount)))
              .then(() => aside);
          });
      })
      .then((aside) => {
        if (aside) {
          root.dataset.setaside = aside;
          console.warn('eggchute: the saved data was damaged and is kept as "' + aside + '"');
        }
        return aside;
      })
      .catch((error) => {
        // Nothing to lose by going on: the game then plays without keeping progress.
        console.warn('eggchute: checking the saved data failed:', error);
        return null;
      });
  }

  // The player hears of a set-aside store once, when it happens.
  function tellSetAside() {
    root.dataset.notice = 'setaside';
    const button = document.getElementById('setaside-ok');
    button.onclick = () => {
      delete root.dataset.notice;
    };
  }

  window.eggchuteStorage = {askPersistent, claimTab, mayWrite, setAsideDamaged, tellSetAside};
})();
