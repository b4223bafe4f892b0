// The page from two kinds of host, to choose how it gets its cross-origin isolation: a server
// that sends the headers (with and without the service worker), and a plain static host where
// the service worker supplies them.
// For each: load to the first whole frame (first visit, which on the plain host installs the
// worker and loads once more; a later visit), and frame intervals in play.
//   node bench/web/web_hosts.mjs [--runs N] [--play SECONDS]
// Needs the built site (scripts/web build), a desktop binary for the saved game
// (EGGCHUTE_DESKTOP, else build/test or build/dev), tests/web's packages installed (npm ci).
import {launch} from '../../tests/web/lib/chromium.mjs';
import {openGame, waitForScene} from '../../tests/web/lib/game.mjs';
import {siteFolder} from '../../tests/web/lib/paths.mjs';
import {putSavedStore, savedStore} from '../../tests/web/lib/saved.mjs';
import {serve} from '../../tests/web/lib/server.mjs';
import {numberOption as option} from './options.mjs';

const runs = option('--runs', 5);
const playSeconds = option('--play', 20);
const viewport = {width: 1280, height: 720};

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const at = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];

// Wall milliseconds from asking for the page to its first whole frame: the timeline in the
// page starts again at the plain host's second load, so the clock is the bench's own.
async function toWholeFrame(page, url) {
  const start = performance.now();
  await openGame(page, url);
  await page.waitForFunction(() => window.eggchuteTimeline?.some((f) => f.whole), undefined,
                             {timeout: 120_000, polling: 20});
  return performance.now() - start;
}

async function startUps(browser, site, contextOptions) {
  const first = [];
  const later = [];
  for (let i = 0; i < runs; ++i) {
    const context = await browser.newContext({viewport, ...contextOptions});
    try {
      first.push(await toWholeFrame(await context.newPage(), `${site.url}?lang=English`));
      await context.pages()[0].waitForFunction(
        () => ['ready', 'failed', 'none'].includes(document.documentElement.dataset.offline),
        undefined, {timeout: 120_000});
      await context.pages()[0].close();
      later.push(await toWholeFrame(await context.newPage(), `${site.url}?lang=English`));
    } finally {
      await context.close();
    }
  }
  const each = (values) => values.map((v) => v.toFixed(0)).join(' ');
  console.log(`first whole frame: first visit ${median(first).toFixed(0)} ms (${each(first)}), ` +
              `later visit ${median(later).toFixed(0)} ms (${each(later)})`);
}

async function play(browser, site, contextOptions) {
  const context = await browser.newContext({viewport, ...contextOptions});
  try {
    const page = await context.newPage();
    await putSavedStore(page, site.url,
                        savedStore({Accepted: 1, Scores: 250, Fouls: 0, GameMode: 0}));
    await openGame(page, `${site.url}?lang=English&bot=1&seed=1`);
    await waitForScene(page, 'level_2');
    const isolated = await page.evaluate(() => window.crossOriginIsolated);
    const times = await page.evaluate((seconds) => new Promise((resolve) => {
      const stamps = [];
      const until = performance.now() + seconds * 1000;
      const frame = (time) => {
        stamps.push(time);
        if (time < until) {
          requestAnimationFrame(frame);
        } else {
          resolve(stamps);
        }
      };
      requestAnimationFrame(frame);
    }), playSeconds);
    const intervals = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
    console.log(`play (level 2, autoplayer, ${playSeconds} s, isolated ${isolated}): ` +
                `${(intervals.length / playSeconds).toFixed(1)} Hz, interval median ` +
                `${at(intervals, 0.5).toFixed(1)} ms, 99th ${at(intervals, 0.99).toFixed(1)} ms, ` +
                `worst ${intervals.at(-1).toFixed(1)} ms`);
  } finally {
    await context.close();
  }
}

const browser = await launch();
try {
  const hosts = [
    ['server with isolation headers, no service worker', true, {serviceWorkers: 'block'}],
    ['server with isolation headers and the service worker', true, {}],
    ['plain static host (service worker)', false, {}],
  ];
  for (const [label, isolated, contextOptions] of hosts) {
    console.log(`== ${label}, ${viewport.width}x${viewport.height}, ${runs} runs`);
    const site = await serve(siteFolder, {isolated});
    try {
      await startUps(browser, site, contextOptions);
      await play(browser, site, contextOptions);
    } finally {
      await site.close();
    }
  }
} finally {
  await browser.close();
}
