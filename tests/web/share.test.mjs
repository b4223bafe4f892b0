// A replay link: the page hands out the link of the player's last run; opened with
// #replay=CODE it plays that run in a game of its own, comes back to the normal game with the
// run's end on a strip, and keeps nothing of it in the player's store. A link anyone can craft
// gets one line and the normal game.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {launch, viewports} from './lib/chromium.mjs';
import {openGame, shot, waitForData, waitForScene, watchConsole} from './lib/game.mjs';
import {desktopBinary, runDriver} from './lib/layout.mjs';
import {putSavedStore} from './lib/saved.mjs';
import {siteFolder} from './lib/paths.mjs';
import {serve} from './lib/server.mjs';

// A short run of Game A in the field, the autoplayer catching, on a first start's store.
function recordedCode(folder) {
  const file = path.join(folder, 'short.replay');
  runDriver(['--seed', '5', '--lang', 'English', '--data', file + '.data',
             '--record-replay', file],
            ['setpref Accepted int 1', 'bot on', 'run 4', 'tap GameA', 'run 0.5', 'tap Yes',
             'run 12']);
  return fs.readFileSync(file, 'utf8').trim();
}

// The page loads again on its way back to the game: a wait that the reload cuts short starts
// over on the new page.
async function waitForReplay(page, kind) {
  const until = Date.now() + 120_000;
  for (;;) {
    try {
      await waitForData(page, (k) => document.documentElement.dataset.replay === k, kind,
                        Math.max(1, until - Date.now()));
      return;
    } catch (error) {
      if (Date.now() >= until || !/context was destroyed|navigation/i.test(error.message)) {
        throw error;
      }
    }
  }
}

function note(page) {
  return page.evaluate(() => ({
    replay: document.documentElement.dataset.replay,
    title: document.getElementById('replay-note-title').textContent,
    line: document.getElementById('replay-note-line').textContent,
  }));
}

describe('replay links', () => {
  let browser;
  let site;
  let folder;
  before(async () => {
    browser = await launch();
    site = await serve(siteFolder);
    folder = fs.mkdtempSync(path.join(os.tmpdir(), 'eggchute-share-'));
  });
  after(async () => {
    await site?.close();
    await browser?.close();
    fs.rmSync(folder, {recursive: true, force: true});
  });

  test('the link of the player\'s last run plays it to its end, and leaves their progress be',
       async () => {
    const data = path.join(folder, 'lost');
    const file = path.join(folder, 'lost.replay');
    runDriver(['--seed', '6', '--lang', 'English', '--data', data, '--record-replay', file],
              ['setpref Accepted int 1', 'bot on', 'run 4', 'tap GameA', 'run 0.5', 'tap Yes',
               'run 20', 'bot off', 'run 30']);
    const kept = fs.readFileSync(file, 'utf8').trim();
    const claimed = JSON.parse(execFileSync(desktopBinary(), ['--verify-replay', file],
                                            {encoding: 'utf8'}));
    const context = await browser.newContext(viewports.phone);
    try {
      const player = await context.newPage();
      await putSavedStore(player, site.url, fs.readFileSync(path.join(data, 'prefs.sqlite')));
      await openGame(player, `${site.url}?lang=English`);
      await waitForData(player, () => document.documentElement.dataset.whole === '1');
      const link = await player.evaluate(() => window.eggchuteLastRunLink());
      assert.equal(link, `${site.url}#replay=${kept}`);
      await player.close();  // one tab plays

      const watcher = await context.newPage();
      const problems = watchConsole(watcher);
      await openGame(watcher, link + '&speed=4');
      await waitForReplay(watcher, 'ended');
      await waitForData(watcher, () => document.documentElement.dataset.whole === '1');
      const shown = await note(watcher);
      assert.equal(shown.line, `replay: ended as recorded: score ${claimed.scores}, misses ` +
                               `${claimed.misses}, level ${claimed.level}`, problems.join('\n'));
      assert.equal(await watcher.evaluate(() => location.hash), '');
      assert.equal(await watcher.evaluate(() => window.eggchuteLastRunLink()), link,
                   'the watched run is not kept over the player\'s own');
      await shot(watcher, 'replay-link-ended');
    } finally {
      await context.close();
    }
  });

  test('a damaged or crafted link gets one line and the normal game', async () => {
    const code = recordedCode(folder);
    const cases = {
      'characters no code has': '..%2F..%2Fdata%2Fprefs.sqlite',
      'a word the game knows': 'last',
      'cut short': code.slice(0, Math.floor(code.length / 2)),
      'a byte changed': code.replace(/^(.{8})./, (all, head) => head + (all[8] === 'A' ? 'B' : 'A')),
    };
    const context = await browser.newContext({...viewports.phone, locale: 'ru-RU'});
    try {
      for (const [name, bad] of Object.entries(cases)) {
        const page = await context.newPage();
        await openGame(page, `${site.url}#replay=${bad}`);
        await waitForReplay(page, 'refused');
        await waitForScene(page, 'Privacy');
        const shown = await note(page);
        assert.equal(shown.title, 'Эту ссылку на забег нельзя воспроизвести', name);
        assert.match(shown.line, /^eggchute: [^\n]+$/, name);
        if (name === 'cut short') {
          await shot(page, 'replay-link-refused-ru');
        }
        await page.close();
      }
    } finally {
      await context.close();
    }
  });
});
