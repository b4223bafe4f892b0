// Driving the game in its page as a player does: wait for what the page shows, tap where the
// buttons are drawn. The page reports the scene on screen and whether its frame is whole as
// <html data-scene data-whole>, and its own stage as data-stage.
import fs from 'node:fs';
import path from 'node:path';
import {objectLook} from './layout.mjs';
import {decodePng, meanColour} from './png.mjs';
import {shotsFolder} from './paths.mjs';

// Generous: a 2-core machine runs the game in software WebGL beside the test.
export const loadTimeout = 120_000;
export const sceneTimeout = 60_000;

function stageIsNot(page, stage) {
  return page.waitForFunction((s) => document.documentElement.dataset.stage !== s, stage,
                              {timeout: loadTimeout, polling: 100});
}

async function failure(page) {
  return page.evaluate(() => document.documentElement.dataset.stage === 'failed' &&
                             document.getElementById('failed-why').textContent);
}

// Opens `url` and waits for the game's first frame; a load that does not get there is tried
// once more.
export async function openGame(page, url) {
  for (let attempt = 1; ; ++attempt) {
    try {
      await page.goto(url, {timeout: loadTimeout});
      await stageIsNot(page, 'loading');
      const why = await failure(page);
      if (why) {
        throw new Error('the page says: ' + why);
      }
      return;
    } catch (error) {
      if (attempt === 2) {
        throw error;
      }
      console.warn(`page load failed (${error.message.split('\n')[0]}); trying once more`);
    }
  }
}

export async function reloadGame(page) {
  await page.reload({timeout: loadTimeout});
  await stageIsNot(page, 'loading');
  const why = await failure(page);
  if (why) {
    throw new Error('the page says after reload: ' + why);
  }
}

export function pageState(page) {
  return page.evaluate(() => ({...document.documentElement.dataset}));
}

// Waits until the game presents a whole frame of `scene`.
export async function waitForScene(page, scene, timeout = sceneTimeout) {
  try {
    await page.waitForFunction((name) => {
      const data = document.documentElement.dataset;
      return data.stage === 'failed' || (data.scene === name && data.whole === '1');
    }, scene, {timeout, polling: 100});
  } catch (error) {
    const state = await pageState(page);
    throw new Error(`scene ${scene} not shown in ${timeout / 1000} s; page: ` +
                    JSON.stringify(state));
  }
  const why = await failure(page);
  if (why) {
    throw new Error(`waiting for ${scene}, the page says: ${why}`);
  }
}

export function waitForData(page, predicate, arg, timeout = sceneTimeout) {
  return page.waitForFunction(predicate, arg, {timeout, polling: 100});
}

function nextFrames(page) {
  return page.evaluate(() => new Promise((resolve) => {
    // A finger rests a moment on the glass: at least two frames and 80 ms.
    const until = performance.now() + 80;
    const wait = () => requestAnimationFrame(() => {
      if (performance.now() >= until) {
        requestAnimationFrame(resolve);
      } else {
        wait();
      }
    });
    wait();
  }));
}

export function canvasBox(page) {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return {width: c.width, height: c.height, left: r.left, top: r.top, cssWidth: r.width,
            cssHeight: r.height};
  });
}

// The object `what` ({lang, steps, name}: the desktop driver's steps to its screen) on this
// page's canvas: its look there, and its centre in page coordinates.
async function locate(page, what) {
  const box = await canvasBox(page);
  const look = objectLook({width: box.width, height: box.height, ...what});
  const scale = box.cssWidth / box.width;
  return {
    look,
    x: box.left + look.screen[0] * scale,
    y: box.top + look.screen[1] * box.cssHeight / box.height,
    radius: look.radius * scale,
  };
}

// Waits until the page shows the object `what` as the desktop game draws it: the mean colour
// round its centre within `tolerance` of the desktop's, in every channel.
export async function waitForLook(page, what, {tolerance = 40, timeout = sceneTimeout} = {}) {
  const {look, x, y, radius} = await locate(page, what);
  const r = Math.max(1, radius);
  const clip = {x: Math.max(0, x - r), y: Math.max(0, y - r), width: 2 * r, height: 2 * r};
  const until = Date.now() + timeout;
  let seen = null;
  while (Date.now() < until) {
    const picture = decodePng(await page.screenshot({clip, scale: 'css'}));
    seen = meanColour(picture, picture.width / 2, picture.height / 2, picture.width);
    if (seen.every((c, i) => Math.abs(c - look.colour[i]) <= tolerance)) {
      return;
    }
    await page.waitForTimeout(100);  // a poll interval, not the condition
  }
  throw new Error(`${what.name} not shown in ${timeout / 1000} s: colour ` +
                  `${seen && seen.map(Math.round)} where the desktop draws ` +
                  `${look.colour.map(Math.round)}`);
}

// Taps the object `what` where the game draws it. Touch pages get a finger, others the mouse.
export async function tapObject(page, what, options = {}) {
  const {x, y} = await locate(page, what);
  await tapAt(page, x, y, options);
}

// Taps the canvas pixel `screen` ([x, y], as the desktop driver reports an object's centre).
export async function tapScreen(page, screen, options = {}) {
  const box = await canvasBox(page);
  await tapAt(page, box.left + screen[0] * box.cssWidth / box.width,
              box.top + screen[1] * box.cssHeight / box.height, options);
}

async function tapAt(page, x, y, {touch = false} = {}) {
  if (touch) {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y}]});
    await nextFrames(page);
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await cdp.detach();
  } else {
    await page.mouse.move(x, y);
    await page.mouse.down();
    await nextFrames(page);
    await page.mouse.up();
  }
}

// A screenshot to look at, under build/web-test-shots.
export async function shot(page, name) {
  fs.mkdirSync(shotsFolder, {recursive: true});
  const file = path.join(shotsFolder, name + '.png');
  await page.screenshot({path: file});
  return file;
}

// Console errors and page crashes, for the assertion messages.
export function watchConsole(page) {
  const lines = [];
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning') {
      lines.push(`${message.type()}: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => lines.push('pageerror: ' + error.message));
  page.on('crash', () => lines.push('the page crashed'));
  return lines;
}
