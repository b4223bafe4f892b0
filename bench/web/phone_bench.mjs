// The web build as a phone on a mobile link gets it: Chromium at 844x390 (ratio 3, touch), its
// CPU slowed 4x and the network held to 9 Mbit/s down with a 170 ms round trip through the
// DevTools protocol, the site served by scripts/web-serve.py (precompressed copies, cache
// headers) from a cold cache. Figures: the first drawn frame, the first playable frame (the
// first whole frame of the policy on a first visit, of the menu for a returning player), a
// reload with the cache warm, and the game's WebAssembly memory at the start and in a level.
//   node bench/web/phone_bench.mjs [--runs N]
// Needs the built site (scripts/web build) and a desktop binary for the saved game
// (EGGCHUTE_DESKTOP, else build/test or build/dev).
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import {launch, launchProfile} from '../../tests/web/lib/chromium.mjs';
import {repoRoot, siteFolder} from '../../tests/web/lib/paths.mjs';
import {putSavedStore, savedStore} from '../../tests/web/lib/saved.mjs';

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
}

const runs = option('--runs', 3);
const phone = {viewport: {width: 844, height: 390}, deviceScaleFactor: 3, isMobile: true,
               hasTouch: true};
const link = {offline: false, latency: 170, downloadThroughput: 9e6 / 8,
              uploadThroughput: 2e6 / 8};
const cpuSlowdown = 4;
const budgets = {first: 2500, playable: 4000, warm: 1000, memory: 96};
const loadTimeout = 180_000;

const MB = (bytes) => (bytes / 1024 / 1024).toFixed(1);

// scripts/web-serve.py on a free port; resolves to {url, close()}.
function serveSite() {
  const server = spawn('python3', [path.join(repoRoot, 'scripts/web-serve.py'), siteFolder, '0'],
                       {stdio: ['ignore', 'pipe', 'inherit']});
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    readline.createInterface({input: server.stdout}).once('line', (line) => {
      resolve({url: /http:\S+/.exec(line)[0], close: () => server.kill()});
    });
  });
}

async function throttle(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', link);
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: cpuSlowdown});
  return cdp;
}

// Milliseconds from navigation to the first frame and to the first whole one, the bytes that
// came over the link, and the WebAssembly memory then.
async function load(page, url, reload = false) {
  const bytes = {total: 0};
  const cdp = await throttle(page);
  cdp.on('Network.loadingFinished', (event) => {
    bytes.total += event.encodedDataLength;
  });
  if (reload) {
    await page.reload({timeout: loadTimeout});
  } else {
    await page.goto(url, {timeout: loadTimeout});
  }
  await page.waitForFunction(() => window.eggchuteTimeline && window.eggchuteTimeline.some(
    (f) => f.whole), undefined, {timeout: loadTimeout, polling: 50});
  const frames = await page.evaluate(() => {
    const timeline = window.eggchuteTimeline;
    const whole = timeline.find((f) => f.whole);
    const arrived = (name) => {
      const entry = performance.getEntriesByType('resource').find((e) => e.name.endsWith(name));
      return entry ? entry.responseEnd : NaN;
    };
    return {first: timeline[0].time, playable: whole.time, scene: whole.scene,
            memory: Module.HEAP8.buffer.byteLength, wasm: arrived('/eggchute.wasm'),
            data: arrived('/eggchute.data')};
  });
  await cdp.detach();
  return {...frames, bytes: bytes.total};
}

async function measure(label, saved) {
  const results = [];
  for (let i = 0; i < runs; ++i) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'eggchute-phone-'));
    const context = await launchProfile(profile, phone);
    const page = context.pages()[0] || await context.newPage();
    try {
      if (saved) {
        await putSavedStore(page, site.url, saved);
      }
      const cold = await load(page, `${site.url}?lang=English`);
      // The player comes back: the same tab, the cache as the first load left it.
      await page.waitForTimeout(1000);
      const warm = await load(page, null, true);
      results.push({cold, warm});
    } finally {
      await context.close();
      fs.rmSync(profile, {recursive: true, force: true});
    }
  }
  const median = (pick) => results.map(pick).sort((a, b) => a - b)[Math.floor(runs / 2)];
  const row = {
    label,
    scene: results[0].cold.scene,
    first: median((r) => r.cold.first),
    playable: median((r) => r.cold.playable),
    warm: median((r) => r.warm.playable),
    memory: Math.max(...results.map((r) => r.cold.memory)),
    bytes: median((r) => r.cold.bytes),
    warmBytes: median((r) => r.warm.bytes),
    wasm: median((r) => r.cold.wasm),
    data: median((r) => r.cold.data),
    warmWasm: median((r) => r.warm.wasm),
    warmData: median((r) => r.warm.data),
  };
  console.log(`${label} (${row.scene}): first drawn frame ${row.first.toFixed(0)} ms ` +
              `(budget ${budgets.first}), first playable frame ${row.playable.toFixed(0)} ms ` +
              `(budget ${budgets.playable}), warm reload ${row.warm.toFixed(0)} ms (budget ` +
              `${budgets.warm}), WebAssembly memory ${MB(row.memory)} MB (budget ` +
              `${budgets.memory}), over the link ${MB(row.bytes)} MB cold, ` +
              `${MB(row.warmBytes)} MB warm, the .wasm in at ${row.wasm.toFixed(0)} ms and the ` +
              `.data at ${row.data.toFixed(0)} ms (warm: ${row.warmWasm.toFixed(0)} and ` +
              `${row.warmData.toFixed(0)} ms); each run cold first/playable, warm: ` +
              results.map((r) => `${r.cold.first.toFixed(0)}/${r.cold.playable.toFixed(0)}, ` +
                                 `${r.warm.playable.toFixed(0)}`).join('; '));
  return row;
}

// The memory a level takes: a saved run resumed into level 3 with the autoplayer on, measured
// after `seconds` of play (the link and the CPU as above).
async function memoryInPlay(browser, seconds = 20) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  try {
    await putSavedStore(page, site.url,
                        savedStore({Accepted: 1, Scores: 400, Fouls: 0, GameMode: 0}));
    await throttle(page);
    await page.goto(`${site.url}?lang=English&bot=1&seed=1`, {timeout: loadTimeout});
    await page.waitForFunction(() => document.documentElement.dataset.scene === 'level_3' &&
                               document.documentElement.dataset.whole === '1', undefined,
                               {timeout: loadTimeout, polling: 100});
    await page.waitForTimeout(seconds * 1000);
    // The memory is the heap's high-water mark: the heap's own figures say how high it went
    // (malloc's largest footprint) and what is in use now, where the build has them (a kept
    // copy of an earlier build's site has not).
    const heap = await page.evaluate(() => ({
      memory: Module.HEAP8.buffer.byteLength,
      peak: Module._eggchute_heap_peak ? Module._eggchute_heap_peak() : NaN,
      inUse: Module._eggchute_heap_in_use ? Module._eggchute_heap_in_use() : NaN}));
    const figures = Number.isNaN(heap.peak) ? '' : `, the heap's largest footprint ` +
                    `${MB(heap.peak)} MB, ${MB(heap.inUse)} MB in use`;
    console.log(`in play (level_3, ${seconds} s): WebAssembly memory ${MB(heap.memory)} MB ` +
                `(budget ${budgets.memory})${figures}`);
  } finally {
    await context.close();
  }
}

console.log(`== phone profile: ${phone.viewport.width}x${phone.viewport.height} at ` +
            `${phone.deviceScaleFactor}, CPU ${cpuSlowdown}x slower, ` +
            `${link.downloadThroughput * 8 / 1e6} Mbit/s down, ${link.latency} ms round trip, ` +
            `${runs} runs, medians`);
const site = await serveSite();
const browser = await launch();
try {
  await measure('first visit', null);
  await measure('returning player', savedStore({Accepted: 1}));
  await memoryInPlay(browser);
} finally {
  await browser.close();
  site.close();
}
