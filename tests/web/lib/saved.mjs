// A saved game as an earlier visit leaves it: the store file written by the desktop game
// (the same code and format), put into IndexedDB where the page's file system keeps the data
// folder between visits.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {runDriver} from './layout.mjs';

// prefs.sqlite holding `prefs` ({Accepted: 1, Scores: 800, ...}, ints), as bytes.
export function savedStore(prefs) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'eggchute-saved-'));
  try {
    const lines = Object.entries(prefs).map(([key, value]) => `setpref ${key} int ${value}`);
    runDriver(['--data', data], [...lines, 'quit']);
    return fs.readFileSync(path.join(data, 'prefs.sqlite'));
  } finally {
    fs.rmSync(data, {recursive: true, force: true});
  }
}

// Writes the store into the page origin's IndexedDB the way the page's file system (IDBFS)
// keeps its files: database named after the mount point, one record a path. Call it before
// the game's page is opened in this context.
export async function putSavedStore(page, siteUrl, bytes) {
  // An empty page of the same origin, so the game does not start yet.
  const blank = new URL('saved-store-fixture', siteUrl).href;
  await page.route(blank, (route) => route.fulfill({contentType: 'text/html', body: '<p>'}));
  await page.goto(blank);
  await page.unroute(blank);
  await page.evaluate(async (contents) => {
    const db = await new Promise((resolve, reject) => {
      const request = indexedDB.open('/data', 21);
      request.onupgradeneeded = () => {
        const files = request.result.createObjectStore('FILE_DATA');
        files.createIndex('timestamp', 'timestamp', {unique: false});
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    const transaction = db.transaction('FILE_DATA', 'readwrite');
    transaction.objectStore('FILE_DATA').put(
      {timestamp: new Date(), mode: 0o100644, contents: new Uint8Array(contents)},
      '/data/prefs.sqlite');
    await new Promise((resolve, reject) => {
      transaction.oncomplete = resolve;
      transaction.onerror = () => reject(transaction.error);
    });
    db.close();
  }, [...bytes]);
}
