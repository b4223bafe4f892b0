// Saved progress that nothing loses: a damaged IndexedDB of the data folder set aside before the
// game mounts it, and one tab at a time playing, with "play here" in the other. The lock's
// moves and the damaged databases are seen with the game's script stood in for by a stub; the
// real game then shows that its saves go on and that a tab that gave the game away writes
// nothing over the other's progress.
import assert from 'node:assert/strict';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {launch, viewports} from './lib/chromium.mjs';
import {openGame, reloadGame, shot, tapObject, waitForData, waitForLook, waitForScene,
        watchConsole} from './lib/game.mjs';
import {screens} from './lib/layout.mjs';
import {repoRoot} from './lib/paths.mjs';
import {serve} from './lib/server.mjs';
import {browserAndSite} from './lib/suite.mjs';

const pageFolder = path.join(repoRoot, 'web');
const stub = 'document.documentElement.dataset.loaded = "1";';
// The stub must reach the page: a service worker's answers would pass the routes by.
const stubbed = (kind) => ({...viewports[kind], serviceWorkers: 'block'});
const gameTimeout = 5 * 60_000;

function stubGame(context) {
  return context.route('**/eggchute.js', (route) =>
    route.fulfill({contentType: 'text/javascript', body: stub}));
}

function data(page, name) {
  return page.evaluate((key) => document.documentElement.dataset[key], name);
}

function waitForTab(page, state) {
  return waitForData(page, (s) => document.documentElement.dataset.tab === s, state);
}

// Runs `body` in a page of this origin that is not the game, to make or read its databases.
async function onBlankPage(context, siteUrl, body, arg) {
  const page = await context.newPage();
  const blank = new URL('storage-fixture', siteUrl).href;
  await page.route(blank, (route) => route.fulfill({contentType: 'text/html', body: '<p>'}));
  await page.goto(blank);
  try {
    return await page.evaluate(body, arg);
  } finally {
    await page.close();
  }
}

// The data folder's database as a test leaves it: `version`, the stores to make (with or
// without the timestamp index) and the records to put in FILE_DATA.
function makeDatabase({version, stores, records}) {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open('/data', version);
    request.onupgradeneeded = () => {
      for (const [name, indexed] of stores) {
        const store = request.result.createObjectStore(name);
        if (indexed) {
          store.createIndex('timestamp', 'timestamp', {unique: false});
        }
      }
    };
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const db = request.result;
      if (!records.length) {
        db.close();
        resolve();
        return;
      }
      const transaction = db.transaction('FILE_DATA', 'readwrite');
      for (const [key, value] of records) {
        let stored = value;
        if (value && value.contents) {
          stored = {mode: value.mode, contents: new Uint8Array(value.contents)};
          if (value.time) {
            stored.timestamp = new Date(value.time);
          }
        }
        transaction.objectStore('FILE_DATA').put(stored, key);
      }
      transaction.oncomplete = () => {
        db.close();
        resolve();
      };
      transaction.onerror = () => reject(transaction.error);
    };
  });
}

// Every database of the origin: name, version, and the keys of FILE_DATA or of the records
// kept aside.
function readDatabases() {
  const open = (name) => new Promise((resolve, reject) => {
    const request = indexedDB.open(name);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
  return indexedDB.databases().then((list) => Promise.all(list.map(({name}) => open(name)
    .then((db) => new Promise((resolve) => {
      const store = db.objectStoreNames.contains('FILE_DATA') ? 'FILE_DATA' : 'records';
      if (!db.objectStoreNames.contains(store)) {
        resolve({name, version: db.version, keys: null});
        return;
      }
      const keys = [];
      const cursor = db.transaction(store).objectStore(store).openCursor();
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) {
          db.close();
          resolve({name, version: db.version, keys: keys.sort()});
          return;
        }
        keys.push(String(store === 'records' ? at.value.key : at.key));
        at.continue();
      };
    })))));
}

const fileMode = 0o100644;
const prefs = ['/data/prefs.sqlite', {mode: fileMode, time: 1, contents: [1, 2, 3]}];

describe('saved data in the page', () => {
  let browser;
  before(async () => {
    browser = await launch();
  });
  after(async () => {
    await browser?.close();
  });

  test('a damaged database is set aside and what can be loaded is kept', async () => {
    const site = await serve(pageFolder);
    const cases = [
      {what: 'no file store (every save failed)',
       database: {version: 21, stores: [['other', false]], records: []},
       kept: []},
      {what: 'a record without a timestamp',
       database: {version: 21, stores: [['FILE_DATA', true]],
                  records: [prefs, ['/data/run.sqlite', {mode: fileMode, contents: [4]}]]},
       kept: ['/data/prefs.sqlite']},
      {what: 'garbage beside a good record',
       database: {version: 21, stores: [['FILE_DATA', true]],
                  records: [prefs, ['/data/x', 'garbage'], ['/data/y', {mode: 'rw'}]]},
       kept: ['/data/prefs.sqlite']},
      {what: 'a file in a folder that is not kept',
       database: {version: 21, stores: [['FILE_DATA', true]],
                  records: [prefs, ['/data/lost/a', {mode: fileMode, time: 1, contents: [5]}]]},
       kept: ['/data/prefs.sqlite']},
      {what: 'a version the page does not know',
       database: {version: 40, stores: [['FILE_DATA', true]], records: [prefs]},
       kept: ['/data/prefs.sqlite']},
    ];
    try {
      for (const {what, database, kept} of cases) {
        const context = await browser.newContext(stubbed('desktop'));
        try {
          await stubGame(context);
          await onBlankPage(context, site.url, makeDatabase, database);
          const page = await context.newPage();
          await page.goto(site.url + '?lang=English');
          await waitForData(page, () => document.documentElement.dataset.loaded === '1');
          assert.ok(await page.isVisible('#setaside'), what);
          assert.match(await page.textContent('#setaside'), /damaged/, what);
          const aside = await data(page, 'setaside');
          const databases = await onBlankPage(context, site.url, readDatabases);
          const fresh = databases.find((db) => db.name === '/data');
          assert.deepEqual(fresh, {name: '/data', version: 21, keys: kept}, what);
          const keptAside = databases.find((db) => db.name === aside);
          assert.ok(keptAside && keptAside.keys.length === database.records.length, what);

          // Told once: the notice goes at a tap, and the next visit finds a whole database.
          await page.click('#setaside-ok');
          assert.ok(!(await page.isVisible('#setaside')), what);
          await page.reload();
          await waitForData(page, () => document.documentElement.dataset.loaded === '1');
          assert.equal(await data(page, 'setaside'), undefined, what);
          assert.ok(!(await page.isVisible('#setaside')), what);
        } finally {
          await context.close();
        }
      }

      // A whole database, and none at all, are left as they are.
      for (const database of [{version: 21, stores: [['FILE_DATA', true]], records: [prefs]},
                              null]) {
        const context = await browser.newContext(stubbed('desktop'));
        try {
          await stubGame(context);
          if (database) {
            await onBlankPage(context, site.url, makeDatabase, database);
          }
          const page = await context.newPage();
          await page.goto(site.url);
          await waitForData(page, () => document.documentElement.dataset.loaded === '1');
          assert.equal(await data(page, 'setaside'), undefined);
          const databases = await onBlankPage(context, site.url, readDatabases);
          assert.deepEqual(databases.map((db) => db.keys),
                           database ? [['/data/prefs.sqlite']] : []);
        } finally {
          await context.close();
        }
      }
    } finally {
      await site.close();
    }
  });

  test('a second tab waits for "play here", then the first pauses and gives way', async () => {
    const site = await serve(pageFolder);
    const context = await browser.newContext(stubbed('phone'));
    try {
      await stubGame(context);
      const first = await context.newPage();
      await first.goto(site.url + '?lang=English');
      await waitForData(first, () => document.documentElement.dataset.loaded === '1');
      assert.equal(await data(first, 'tab'), 'playing');
      assert.ok(['yes', 'no'].includes(await data(first, 'persisted')));
      const blurs = first.evaluate(() => new Promise((resolve) =>
        window.addEventListener('blur', () => resolve(true), {once: true})));

      const second = await context.newPage();
      await second.goto(site.url + '?lang=English');
      await waitForTab(second, 'elsewhere');
      assert.ok(await second.isVisible('#elsewhere-play'));
      const button = await second.locator('#elsewhere-play').boundingBox();
      assert.ok(button.height >= 44 && button.width >= 44, JSON.stringify(button));
      await shot(second, 'storage-elsewhere');
      // Nothing of the game loads in a tab that waits.
      assert.equal(await data(second, 'loaded'), undefined);

      await second.click('#elsewhere-play');
      await waitForData(second, () => document.documentElement.dataset.loaded === '1');
      assert.equal(await data(second, 'tab'), 'playing');
      assert.equal(await blurs, true);
      await waitForTab(first, 'elsewhere');
      assert.ok(await first.isVisible('#elsewhere'));

      // Playing in the first tab again reloads it, and it takes the game straight back.
      await first.click('#elsewhere-play');
      await waitForData(first, () => document.documentElement.dataset.loaded === '1');
      assert.equal(await data(first, 'tab'), 'playing');
      await waitForTab(second, 'elsewhere');

      // A tab that closes leaves the game free for the next one.
      await first.close();
      await second.reload();
      await waitForData(second, () => document.documentElement.dataset.loaded === '1');
      assert.equal(await data(second, 'tab'), 'playing');
    } finally {
      await context.close();
      await site.close();
    }
  });
});

describe('saved progress of the real game', () => {
  const suite = browserAndSite();

  const accept = {lang: 'English', steps: screens.privacy, name: 'Accept'};

  async function acceptPolicy(page) {
    await waitForScene(page, 'Privacy');
    await waitForLook(page, accept);
    await tapObject(page, accept);
    await waitForScene(page, 'ChooseTheGame');
    await waitForData(page, () => Number(document.documentElement.dataset.saves) > 0 &&
                                  document.documentElement.dataset.store === 'saved');
  }

  test('saves again after a database without its file store is set aside',
       {timeout: gameTimeout}, async () => {
    const context = await suite.browser.newContext(viewports.desktop);
    const page = await context.newPage();
    const messages = watchConsole(page);
    try {
      await onBlankPage(context, suite.site.url, makeDatabase,
                        {version: 21, stores: [['other', false]], records: []});
      await openGame(page, suite.site.url + '?lang=English');
      assert.ok(await page.isVisible('#setaside'));
      await page.click('#setaside-ok');
      await acceptPolicy(page);
      await reloadGame(page);
      await waitForScene(page, 'ChooseTheGame');
      assert.equal(await data(page, 'restored'), 'yes');
    } catch (error) {
      error.message += '\nconsole:\n' + messages.slice(-30).join('\n');
      throw error;
    } finally {
      await context.close();
    }
  });

  test('two tabs: progress moves with "play here", and the tab that gave way writes nothing',
       {timeout: gameTimeout}, async () => {
    const context = await suite.browser.newContext(viewports.desktop);
    const first = await context.newPage();
    const messages = watchConsole(first);
    try {
      await openGame(first, suite.site.url + '?lang=English');
      await acceptPolicy(first);

      const second = await context.newPage();
      await second.goto(suite.site.url + '?lang=English');
      await waitForTab(second, 'elsewhere');
      await second.click('#elsewhere-play');
      await waitForData(second, () => document.documentElement.dataset.stage !== 'loading',
                        undefined, gameTimeout);
      // The policy accepted in the first tab was saved before this one read the store.
      await waitForScene(second, 'ChooseTheGame');
      await waitForTab(first, 'elsewhere');

      // The first tab's whole file, written and synced after it gave way, reaches nothing:
      // had it, the second tab would ask for the policy again.
      await first.evaluate(() => {
        Module.FS.writeFile('/data/prefs.sqlite', new Uint8Array(0));
        Module.eggchuteSync();
      });
      await first.waitForTimeout(1000);  // past the page's sync delay, to let a write through
      await reloadGame(second);
      await waitForScene(second, 'ChooseTheGame');

      await first.click('#elsewhere-play');
      await waitForData(first, () => document.documentElement.dataset.stage !== 'loading',
                        undefined, gameTimeout);
      await waitForScene(first, 'ChooseTheGame');
      await waitForTab(second, 'elsewhere');
    } catch (error) {
      error.message += '\nconsole:\n' + messages.slice(-30).join('\n');
      throw error;
    } finally {
      await context.close();
    }
  });
});
