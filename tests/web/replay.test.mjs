// A run recorded by the desktop game plays to the same end in the browser build: the desktop
// driver records runs of both games' fields and the device on several seeds, the page's own
// game plays each replay again, and both builds' --verify-replay lines must be the same.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {describe, test} from 'node:test';
import {viewports} from './lib/chromium.mjs';
import {openGame, waitForScene} from './lib/game.mjs';
import {desktopBinary, runDriver} from './lib/layout.mjs';
import {browserAndSite} from './lib/suite.mjs';

// From a first start to a run with the autoplayer, then eggs let fall, a pause and a focus loss.
const starts = {
  'field A': ['tap GameA', 'run 0.5', 'tap Yes'],
  'field B': ['tap GameB', 'run 0.5', 'tap Yes'],
  'device B': ['tap Classic', 'run 4'],
  'device A': ['tap Classic', 'run 4', 'tap GameA', 'run 1', 'tap GameA/Yes'],
};

function recorded(start, seed, folder) {
  const file = path.join(folder, `${start.replace(' ', '-')}-${seed}.replay`);
  runDriver(['--seed', String(seed), '--lang', 'English', '--data', file + '.data',
             '--record-replay', file],
            ['setpref Accepted int 1', 'bot on', 'run 4', ...starts[start], 'run 45', 'bot off',
             'tapat 100 900', 'run 3', 'key p', 'run 1', 'key p', 'focus 0', 'run 1', 'focus 1',
             'run 15']);
  return file;
}

function desktopVerdict(file) {
  try {
    return JSON.parse(execFileSync(desktopBinary(), ['--verify-replay', file], {encoding: 'utf8'}));
  } catch (error) {
    return JSON.parse(error.stdout);  // exit 1: the line says why
  }
}

describe('replays across builds', () => {
  const suite = browserAndSite();

  test('desktop runs end the same in the page', async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'eggchute-replays-'));
    const context = await suite.browser.newContext(viewports.desktop);
    try {
      const page = await context.newPage();
      await openGame(page, `${suite.site.url}?lang=English&seed=1`);
      await waitForScene(page, 'Privacy');
      for (const start of Object.keys(starts)) {
        for (const seed of [3, 17]) {
          const file = recorded(start, seed, folder);
          const desktop = desktopVerdict(file);
          assert.equal(desktop.match, true, `${start} ${seed} on the desktop`);
          const code = fs.readFileSync(file, 'utf8');
          const browserLine = await page.evaluate((replay) => {
            Module.FS.writeFile('/tmp/replay.code', replay);
            Module._eggchute_verify_replay();
            return Module.FS.readFile('/tmp/replay.json', {encoding: 'utf8'});
          }, code);
          assert.deepEqual(JSON.parse(browserLine), desktop, `${start} seed ${seed}`);
        }
      }
    } finally {
      await context.close();
      fs.rmSync(folder, {recursive: true, force: true});
    }
  });
});
