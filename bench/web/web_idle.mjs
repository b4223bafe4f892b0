// What a still page costs in headless Chromium (software WebGL): on the policy screen (still)
// and the menu (its lamps change once a second), after each settles, the CPU time of the
// browser's processes by kind over a window, the animation frames asked for, the main thread's
// time in them, and what reached the canvas (WebGL clears and draws). Each frame drawn is read
// back by Chromium's software compositor ("GPU stall due to ReadPixels" on the browser's
// stderr, shown with DEBUG=pw:browser).
//   node bench/web/web_idle.mjs [--seconds S] [--settle S]
// Needs the built site (scripts/web build) and a desktop binary for the saved game
// (EGGCHUTE_DESKTOP, else build/test or build/dev); tests/web's packages installed (npm ci).
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import {launch} from '../../tests/web/lib/chromium.mjs';
import {openGame, waitForScene} from '../../tests/web/lib/game.mjs';
import {siteFolder} from '../../tests/web/lib/paths.mjs';
import {putSavedStore, savedStore} from '../../tests/web/lib/saved.mjs';
import {serve} from '../../tests/web/lib/server.mjs';
import {numberOption as option} from './options.mjs';

const seconds = option('--seconds', 20);
const settleSeconds = option('--settle', 6);
const size = {width: 1280, height: 720};
const ticksPerSecond = Number(execFileSync('getconf', ['CLK_TCK'], {encoding: 'utf8'}));

// Counts, from inside the page, animation frames and what reaches the canvas's drawing buffer.
function countFrames() {
  const counts = {animationFrames: 0, clears: 0, draws: 0, inFrames: 0};
  window.eggchuteIdleCounts = counts;
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((time) => {
    ++counts.animationFrames;
    const start = performance.now();
    callback(time);
    counts.inFrames += performance.now() - start;
  });
  for (const type of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
    if (!type) {
      continue;
    }
    const proto = type.prototype;
    for (const [name, key] of [['clear', 'clears'], ['drawArrays', 'draws'],
                               ['drawElements', 'draws']]) {
      const original = proto[name];
      proto[name] = function (...args) {
        ++counts[key];
        return original.apply(this, args);
      };
    }
  }
}

// CPU seconds (user + system) of the browser's processes (this script's descendants) by kind.
function cpuByKind() {
  const out = execFileSync('ps', ['-eo', 'pid=,ppid=,args='], {encoding: 'utf8'});
  const rows = [];
  for (const line of out.split('\n')) {
    const match = /^\s*(\d+)\s+(\d+)\s+(.*)$/.exec(line);
    if (match) {
      rows.push({pid: Number(match[1]), ppid: Number(match[2]), args: match[3]});
    }
  }
  const ours = new Set([process.pid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const row of rows) {
      if (!ours.has(row.pid) && ours.has(row.ppid)) {
        ours.add(row.pid);
        grew = true;
      }
    }
  }
  const kinds = {};
  for (const row of rows) {
    if (row.pid === process.pid || !ours.has(row.pid) || !/chrom/.test(row.args)) {
      continue;
    }
    const kind = (/--type=([a-z-]+)/.exec(row.args) || [, 'browser'])[1];
    const label = kind === 'gpu-process' ? 'gpu' : kind;
    try {
      const stat = fs.readFileSync(`/proc/${row.pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      kinds[label] = (kinds[label] || 0) + (Number(fields[11]) + Number(fields[12])) /
                                               ticksPerSecond;
    } catch {
      // the process has just ended
    }
  }
  return kinds;
}

async function still(browser, site, label, scene, saved) {
  const context = await browser.newContext({viewport: size});
  const page = await context.newPage();
  try {
    if (saved) {
      await putSavedStore(page, site.url, saved);
    }
    await page.addInitScript(countFrames);
    await openGame(page, `${site.url}?lang=English`);
    await waitForScene(page, scene);
    await page.waitForTimeout(settleSeconds * 1000);
    const countsBefore = await page.evaluate(() => ({...window.eggchuteIdleCounts}));
    const cpuBefore = cpuByKind();
    await page.waitForTimeout(seconds * 1000);
    const cpuAfter = cpuByKind();
    const counts = await page.evaluate(() => ({...window.eggchuteIdleCounts}));
    const share = (kind) => `${kind} ${(100 * ((cpuAfter[kind] || 0) - (cpuBefore[kind] || 0)) /
                                        seconds).toFixed(1)} %`;
    const perSecond = (key) => ((counts[key] - countsBefore[key]) / seconds).toFixed(1);
    console.log(`${label} (${scene}), ${seconds} s: CPU of a core: ` +
                ['renderer', 'gpu', 'browser'].map(share).join(', ') +
                `; per second: ${perSecond('animationFrames')} animation frames, ` +
                `${perSecond('clears')} clears, ${perSecond('draws')} draws; ` +
                `${(perSecond('inFrames') / 10).toFixed(1)} % of a core in them`);
  } finally {
    await context.close();
  }
}

const browser = await launch();
const site = await serve(siteFolder);
try {
  await still(browser, site, 'first visit', 'Privacy', null);
  await still(browser, site, 'menu', 'ChooseTheGame', savedStore({Accepted: 1}));
} finally {
  await browser.close();
  await site.close();
}
