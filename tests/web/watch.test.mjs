// A kept run watched from the menu of a phone's page, by touch: the speed control goes x1, x2,
// x4, the closing line's Back and a second watch's Stop lead back to the menu, and the menu
// takes a tap again after each. The watch draws with the window's renderer after the game's;
// in a page a renderer made again had lost the canvas's tap listeners.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {describe, test} from 'node:test';
import {viewports} from './lib/chromium.mjs';
import {canvasBox, openGame, sceneTimeout, shot, tapScreen, waitForLook, waitForScene,
        watchConsole} from './lib/game.mjs';
import {runDriver, screens} from './lib/layout.mjs';
import {decodePng} from './lib/png.mjs';
import {putSavedStore} from './lib/saved.mjs';
import {browserAndSite} from './lib/suite.mjs';

const lang = 'English';
const speed = 'WatchOverlay/WatchSpeed';
const back = 'WatchOverlay/WatchEnd/WatchBack';

// A store whose last run is a Game A lost in some 20 s with nobody at the controls.
function storeWithALostRun(folder) {
  const data = path.join(folder, 'played');
  runDriver(['--data', data, '--seed', '6', '--lang', lang],
            ['setpref Accepted int 1', 'run 4', 'tap GameA', 'run 0.5', 'tap Yes', 'run 1',
             'tap WhatToDo/No', 'run 22', 'quit']);
  return fs.readFileSync(path.join(data, 'prefs.sqlite'));
}

// The desktop game on a copy of that store at the canvas's size: where the menu's buttons and
// the watch's controls are, and pictures of the menu, of the watch at each speed and of its
// closing line.
function watchLayout(folder, store, width, height) {
  const data = path.join(folder, 'layout');
  fs.mkdirSync(data, {recursive: true});
  fs.writeFileSync(path.join(data, 'prefs.sqlite'), store);
  const picture = (name) => path.join(folder, name + '.png');
  const output = runDriver(
    ['--size', `${width}x${height}`, '--lang', lang, '--seed', '1', '--data', data],
    ['run 7', 'object WatchLast', 'object GameA', `screenshot ${picture('menu')}`,
     'tap WatchLast', 'run 1', `object ${speed}`, 'object WatchOverlay/WatchStop',
     `screenshot ${picture('x1')}`, `tap ${speed}`, 'run 0.2', `screenshot ${picture('x2')}`,
     `tap ${speed}`, 'run 0.2', `screenshot ${picture('x4')}`, 'run 10', `object ${back}`,
     `screenshot ${picture('end')}`]);
  const [watchLast, gameA, speedControl, stop, backButton] =
    output.trim().split('\n').map((line) => JSON.parse(line).screen);
  const pictures = {};
  for (const name of ['menu', 'x1', 'x2', 'x4', 'end']) {
    pictures[name] = decodePng(fs.readFileSync(picture(name)));
  }
  return {watchLast, gameA, speed: speedControl, stop, back: backButton, pictures};
}

// How the page's patch compares with the same canvas pixels of two desktop pictures: its mean
// difference per channel from `a` over the whole box, and from `a` and from `b` over only the
// pixels where those two differ (a label's glyphs), so smoothing elsewhere does not decide.
function compare(patch, a, b, left, top, width, height) {
  const pixel = (picture, x, y) => ((top + y) * picture.width + left + x) * picture.channels;
  let whole = 0, fromA = 0, fromB = 0, apart = 0;
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const px = Math.min(patch.width - 1, Math.floor(x * patch.width / width));
      const py = Math.min(patch.height - 1, Math.floor(y * patch.height / height));
      const p = (py * patch.width + px) * patch.channels;
      const i = pixel(a, x, y), j = pixel(b, x, y);
      let toA = 0, toB = 0, between = 0;
      for (let c = 0; c < 3; ++c) {
        toA += Math.abs(patch.pixels[p + c] - a.pixels[i + c]);
        toB += Math.abs(patch.pixels[p + c] - b.pixels[j + c]);
        between += Math.abs(a.pixels[i + c] - b.pixels[j + c]);
      }
      whole += toA;
      if (between > 3 * 40) {
        fromA += toA;
        fromB += toB;
        ++apart;
      }
    }
  }
  const n = 3 * Math.max(apart, 1);
  return {whole: whole / (3 * width * height), fromA: fromA / n, fromB: fromB / n};
}

// Mean difference per channel from the expected picture that still counts as showing it, and
// how much nearer to it than to another the pixels where the two differ must be (glyphs of the
// page's fonts sit a pixel or so off the desktop's: a label shown measures about 0.3 to 0.7,
// one not shown the inverse).
const sameLook = 24;
const nearer = 0.8;

// Waits until the page's canvas round `centre` looks like the desktop picture `expected`, and
// where that differs from each of `others`, nearer to it than to them: a label or a panel told
// apart, whatever the renderers' smoothing.
async function waitForPicture(page, layout, centre, expected, others) {
  const box = await canvasBox(page);
  const half = [Math.round(box.height * 0.06), Math.round(box.height * 0.03)];
  const left = Math.max(0, Math.round(centre[0] - half[0]));
  const top = Math.max(0, Math.round(centre[1] - half[1]));
  const width = Math.min(2 * half[0], box.width - left);
  const height = Math.min(2 * half[1], box.height - top);
  const scale = box.cssWidth / box.width;
  const clip = {x: box.left + left * scale, y: box.top + top * scale, width: width * scale,
                height: height * scale};
  const until = Date.now() + sceneTimeout;
  let seen = {};
  while (Date.now() < until) {
    const patch = decodePng(await page.screenshot({clip}));
    seen = {};
    for (const name of others) {
      seen[name] = compare(patch, layout.pictures[expected], layout.pictures[name], left, top,
                           width, height);
    }
    if (Object.values(seen).every((s) => s.whole < sameLook && s.fromA < nearer * s.fromB)) {
      return;
    }
    await page.waitForTimeout(100);  // a poll interval, not the condition
  }
  assert.fail(`the page does not show ${expected} at ${centre.map(Math.round)}: against ` +
              `${JSON.stringify(seen)}`);
}

describe('watching a kept run on a phone', () => {
  const suite = browserAndSite();

  test('speed, Back and Stop take taps, and the menu does after them', {timeout: 300_000},
       async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'eggchute-watch-'));
    const context = await suite.browser.newContext(viewports.phone);
    const page = await context.newPage();
    const messages = watchConsole(page);
    const tap = (screen) => tapScreen(page, screen, {touch: true});
    try {
      const store = storeWithALostRun(folder);
      await putSavedStore(page, suite.site.url, store);
      await openGame(page, `${suite.site.url}?lang=${lang}&seed=1`);
      await waitForScene(page, 'ChooseTheGame');
      const box = await canvasBox(page);
      const layout = watchLayout(folder, store, box.width, box.height);
      const showing = (centre, expected, ...others) =>
        waitForPicture(page, layout, centre, expected, others);

      await showing(layout.watchLast, 'menu', 'x1');
      await tap(layout.watchLast);
      await showing(layout.speed, 'x1', 'x2', 'x4');
      await tap(layout.speed);
      await showing(layout.speed, 'x2', 'x1', 'x4');
      await tap(layout.speed);
      await showing(layout.speed, 'x4', 'x1', 'x2');
      await showing(layout.back, 'end', 'x4');
      await shot(page, 'phone-watch-end');
      await tap(layout.back);
      await showing(layout.watchLast, 'menu', 'end');

      await tap(layout.watchLast);
      await showing(layout.speed, 'x1', 'x2', 'x4');
      await tap(layout.stop);
      await showing(layout.watchLast, 'menu', 'x1');
      await tap(layout.gameA);
      await waitForLook(page, {lang, steps: screens.gameQuestion, name: 'Yes'});
    } catch (error) {
      await shot(page, 'phone-watch-failed').catch(() => {});
      error.message += '\nconsole:\n' + messages.slice(-40).join('\n');
      throw error;
    } finally {
      await context.close();
      fs.rmSync(folder, {recursive: true, force: true});
    }
  });
});
