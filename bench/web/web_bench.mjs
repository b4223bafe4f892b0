// The web build's figures, in headless Chromium (software WebGL) against a local server:
// download sizes, load to the first frame and the first whole frame, frame times in play
// (level 3 of the egg field with the autoplayer, as the desktop's play benchmark), memory.
//   node bench/web/web_bench.mjs [--runs N] [--play SECONDS] [--warm-up SECONDS]
// Needs the built site (scripts/web build) and a desktop binary for the saved game
// (EGGCHUTE_DESKTOP, else build/test or build/dev); tests/web's packages installed (npm ci).
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {launch} from '../../tests/web/lib/chromium.mjs';
import {openGame, waitForScene} from '../../tests/web/lib/game.mjs';
import {repoRoot, siteFolder} from '../../tests/web/lib/paths.mjs';
import {putSavedStore, savedStore} from '../../tests/web/lib/saved.mjs';
import {serve} from '../../tests/web/lib/server.mjs';

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
}

const runs = option('--runs', 5);
const playSeconds = option('--play', 60);
const warmUpSeconds = option('--warm-up', 30);
const size = {width: 1920, height: 1080};

const kB = (bytes) => `${(bytes / 1024).toFixed(0)} kB`;
const MB = (bytes) => `${(bytes / 1024 / 1024).toFixed(1)} MB`;
const ms = (value) => `${value.toFixed(1)} ms`;

function quantile(sorted, q) {
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}

function sizes() {
  console.log('== download sizes (gzip -9)');
  let total = 0;
  for (const name of ['eggchute.wasm', 'eggchute.data', 'eggchute.js', 'eggchute.worker.js',
                      'index.html', 'eggchute-phone.js', 'eggchute-page.js', 'eggchute.css']) {
    const file = path.join(siteFolder, name);
    if (!fs.existsSync(file)) {
      continue;
    }
    const bytes = fs.readFileSync(file);
    const gzipped = zlib.gzipSync(bytes, {level: 9}).length;
    total += gzipped;
    console.log(`${name}: ${kB(bytes.length)}, gzipped ${kB(gzipped)}`);
  }
  console.log(`all of it gzipped: ${MB(total)} (budget for .wasm + assets: 6 MB)`);
}

// Milliseconds from the start of navigation to the first frame of each kind.
async function startUp(browser, site, saved) {
  const context = await browser.newContext({viewport: size});
  const page = await context.newPage();
  try {
    if (saved) {
      await putSavedStore(page, site.url, saved);
    }
    await openGame(page, `${site.url}?lang=English`);
    await page.waitForFunction(() => window.eggchuteTimeline.some((f) => f.whole),
                               undefined, {timeout: 60_000, polling: 50});
    return page.evaluate(() => {
      const timeline = window.eggchuteTimeline;
      const whole = timeline.find((f) => f.whole);
      return {first: timeline[0].time, whole: whole.time, scene: whole.scene};
    });
  } finally {
    await context.close();
  }
}

async function startUps(browser, site) {
  console.log(`== load to first frame (${size.width}x${size.height}, cold cache, ${runs} runs)`);
  const returning = savedStore({Accepted: 1});
  for (const [label, saved] of [['first visit', null], ['returning player', returning]]) {
    const results = [];
    for (let i = 0; i < runs; ++i) {
      results.push(await startUp(browser, site, saved));
    }
    const median = (key) => quantile(results.map((r) => r[key]).sort((a, b) => a - b), 0.5);
    console.log(`${label}: first frame ${ms(median('first'))}, first whole frame ` +
                `(${results[0].scene}) ${ms(median('whole'))} (medians; each: ` +
                results.map((r) => `${r.first.toFixed(0)}/${r.whole.toFixed(0)}`).join(' ') +
                ')');
  }
}

// Each animation frame the game runs in is timed from inside the page: the interval between
// frames (what the player sees) and the main thread's time in the game's frame.
function timeFrames() {
  const costs = [];
  window.eggchuteFrameCosts = costs;
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((time) => {
    const start = performance.now();
    callback(time);
    if (window.eggchuteRecording) {
      costs.push([time, performance.now() - start]);
    }
  });
}

function residentOf(pid) {
  try {
    const status = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
    return Number(/VmRSS:\s+(\d+)/.exec(status)[1]) * 1024;
  } catch {
    return 0;
  }
}

// The browser's processes by kind, resident bytes.
function browserMemory(browser) {
  const top = browser.process && browser.process();
  if (!top) {
    return null;
  }
  const out = execFileSync('ps', ['-eo', 'pid=,ppid=,args='], {encoding: 'utf8'});
  const kinds = {};
  for (const line of out.split('\n')) {
    const match = /^\s*(\d+)\s+(\d+)\s+(.*)$/.exec(line);
    if (!match || Number(match[2]) !== top.pid && Number(match[1]) !== top.pid) {
      continue;
    }
    const kind = (/--type=([a-z-]+)/.exec(match[3]) || [, 'browser'])[1];
    kinds[kind] = (kinds[kind] || 0) + residentOf(Number(match[1]));
  }
  return kinds;
}

async function play(browser, site) {
  console.log(`== play: level 3 of the egg field, autoplayer, ${size.width}x${size.height}, ` +
              `${warmUpSeconds} s warm-up, ${playSeconds} s measured`);
  const context = await browser.newContext({viewport: size});
  const page = await context.newPage();
  try {
    await putSavedStore(page, site.url,
                        savedStore({Accepted: 1, Scores: 400, Fouls: 0, GameMode: 0}));
    await page.addInitScript(timeFrames);
    await openGame(page, `${site.url}?lang=English&bot=1&seed=1`);
    await waitForScene(page, 'level_3');
    await page.waitForTimeout(warmUpSeconds * 1000);
    await page.evaluate(() => {
      window.eggchuteRecording = true;
    });
    await page.waitForTimeout(playSeconds * 1000);
    const frames = await page.evaluate(() => {
      window.eggchuteRecording = false;
      return window.eggchuteFrameCosts;
    });
    const scene = await page.evaluate(() => document.documentElement.dataset.scene);
    const intervals = frames.slice(1).map((f, i) => f[0] - frames[i][0]).sort((a, b) => a - b);
    const costs = frames.map((f) => f[1]).sort((a, b) => a - b);
    const seconds = (frames.at(-1)[0] - frames[0][0]) / 1000;
    console.log(`${frames.length} frames in ${seconds.toFixed(1)} s: ` +
                `${(frames.length / seconds).toFixed(1)} Hz (still in ${scene})`);
    console.log(`frame interval: median ${ms(quantile(intervals, 0.5))}, 99th percentile ` +
                `${ms(quantile(intervals, 0.99))}, worst ${ms(intervals.at(-1))}, over 20 ms: ` +
                `${intervals.filter((i) => i > 20).length}`);
    console.log(`main thread in the game's frame: median ${ms(quantile(costs, 0.5))}, 99th ` +
                `percentile ${ms(quantile(costs, 0.99))}, worst ${ms(costs.at(-1))}`);

    console.log('== memory in play');
    const heap = await page.evaluate(() => window.Module && Module.HEAP8 &&
                                           Module.HEAP8.buffer.byteLength);
    if (heap) {
      console.log(`the game's WebAssembly memory: ${MB(heap)}`);
    }
    const measured = await page.evaluate(() => {
      if (!performance.measureUserAgentSpecificMemory) {
        return null;
      }
      const late = new Promise((resolve) => setTimeout(() => resolve(null), 30_000));
      return Promise.race([performance.measureUserAgentSpecificMemory().then((m) => m.bytes),
                           late]);
    });
    if (measured) {
      console.log(`the page as the browser counts it: ${MB(measured)}`);
    }
    const processes = browserMemory(browser);
    if (processes) {
      console.log('resident by process kind: ' +
                  Object.entries(processes).map(([k, v]) => `${k} ${MB(v)}`).join(', '));
    }
  } finally {
    await context.close();
  }
}

// The same scene on the desktop's software renderer, from its play benchmark when built.
function desktopPlay() {
  const binary = path.join(repoRoot, 'build/bench/bench/bench_play_bench');
  console.log('== the same scene on the desktop (software renderer, 1920x1080)');
  if (!fs.existsSync(binary)) {
    console.log('(build it with scripts/bench; then this runs its BM_PlayRender/0)');
    return;
  }
  const out = execFileSync(binary, ['--benchmark_filter=BM_PlayRender/0$',
                                    '--benchmark_format=json'],
                           {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'],
                            env: {...process.env, SDL_VIDEODRIVER: 'dummy',
                                  SDL_AUDIODRIVER: 'dummy', ALSOFT_DRIVERS: 'null'}});
  const run = JSON.parse(out).benchmarks[0];
  console.log(`logic ${ms(run.logic_ms)} + draw ${ms(run.render_ms)} a frame ` +
              `(${run.label})`);
}

sizes();
const browser = await launch();
const site = await serve(siteFolder);
try {
  await startUps(browser, site);
  await play(browser, site);
} finally {
  await browser.close();
  await site.close();
}
desktopPlay();
