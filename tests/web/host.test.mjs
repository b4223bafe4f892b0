// The built site on a plain static host that sends no headers at all: the service worker
// isolates the page and keeps the whole build, so the game plays there, can be installed,
// plays on with the network gone, and takes a new build only whole and between visits.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {launch, launchProfile, viewports} from './lib/chromium.mjs';
import {openGame, reloadGame, shot, tapObject, waitForData, waitForLook,
        waitForScene, watchConsole} from './lib/game.mjs';
import {screens} from './lib/layout.mjs';
import {repoRoot, siteFolder} from './lib/paths.mjs';
import {serve} from './lib/server.mjs';

const lang = 'English';
const hostTimeout = 10 * 60_000;

async function withContext(context, body) {
  const messages = [];
  context.on('page', (page) => messages.push(watchConsole(page)));
  try {
    await body(context);
  } catch (error) {
    for (const page of context.pages()) {
      await shot(page, 'host-failed').catch(() => {});
    }
    error.message += '\nconsole:\n' + messages.flat().slice(-40).join('\n');
    throw error;
  } finally {
    await context.close();
  }
}

// The page came through the service worker, isolated, with its build kept.
async function assertServedByWorker(page) {
  assert.deepEqual(await page.evaluate(() => ({
    isolated: window.crossOriginIsolated,
    controlled: Boolean(navigator.serviceWorker.controller),
  })), {isolated: true, controlled: true});
  await waitForData(page, () => document.documentElement.dataset.offline === 'ready');
}

async function tapWhenShown(page, what) {
  await waitForLook(page, what);
  await tapObject(page, what);
}

const accept = {lang, steps: screens.privacy, name: 'Accept'};
const gameA = {lang, steps: screens.menu, name: 'GameA'};
const yes = {lang, steps: screens.gameQuestion, name: 'Yes'};

// A copy of the built site with `change` made to it and its service worker written again.
function siteCopy(name, change) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), `eggchute-site-${name}-`));
  fs.cpSync(siteFolder, folder, {recursive: true});
  change(folder);
  execFileSync('python3', [path.join(repoRoot, 'scripts/web-offline.py'), folder]);
  return folder;
}

function buildOf(page) {
  return page.evaluate(() => document.querySelector('meta[name=eggchute-test-build]')
    ?.content || 'first');
}

// [purpose, size named, size drawn] of each icon of the manifest and the page's touch icon.
function iconSizes(page) {
  return page.evaluate(async () => {
    const drawn = async (url) => {
      const picture = await createImageBitmap(await (await fetch(url)).blob());
      return `${picture.width}x${picture.height}`;
    };
    const link = document.querySelector('link[rel=manifest]').href;
    const manifest = await (await fetch(link)).json();
    const sizes = [];
    for (const icon of manifest.icons) {
      sizes.push([icon.purpose, icon.sizes, await drawn(new URL(icon.src, link).href)]);
    }
    const touch = document.querySelector('link[rel=apple-touch-icon]');
    sizes.push(['apple-touch-icon', touch.sizes.value, await drawn(touch.href)]);
    return sizes;
  });
}

// What a video element makes of the ending movie, fetched by its address as the game plays it:
// 'loaded' once it has its first picture, else the element's error.
function movieFetched(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const video = document.createElement('video');
    video.muted = true;
    video.addEventListener('loadeddata', () => resolve('loaded'));
    video.addEventListener('error', () => resolve(`media error ${video.error?.code}`));
    video.src = 'assets/movies/Clip.mp4';
  }));
}

// The first visit through the policy and the menu into level 1, then the same with the host
// gone and the network off, saving as it goes.
async function playOfflineAfterOneVisit(context, host) {
  const page = context.pages()[0] || await context.newPage();
  await openGame(page, `${host.url}?lang=${lang}&seed=1`);
  await assertServedByWorker(page);
  await waitForScene(page, 'Privacy');
  await tapWhenShown(page, accept);
  await waitForScene(page, 'ChooseTheGame');
  await tapWhenShown(page, gameA);
  await tapWhenShown(page, yes);
  await waitForScene(page, 'level_1');
  await shot(page, 'host-1-level_1');

  const cdp = await context.newCDPSession(page);
  const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  await cdp.detach();
  // Every icon is there at the size it is named for, the ones the check passes over too.
  assert.deepEqual(await iconSizes(page), [
    ['any', '192x192', '192x192'], ['any', '512x512', '512x512'],
    ['maskable', '512x512', '512x512'], ['apple-touch-icon', '180x180', '180x180']]);

  await host.close();
  await context.setOffline(true);
  await reloadGame(page);
  await assertServedByWorker(page);
  // The accepted policy was kept; a run this short is not, so the menu opens.
  await waitForScene(page, 'ChooseTheGame');
  await tapWhenShown(page, gameA);
  await tapWhenShown(page, yes);
  await waitForScene(page, 'level_1');
  await waitForData(page, () => Number(document.documentElement.dataset.saves) > 0 &&
                                document.documentElement.dataset.store === 'saved');
  await shot(page, 'host-2-offline-level_1');
  // The voices and music, a package of their own fetched after the first frame, are kept too.
  await waitForData(page, () => document.documentElement.dataset.sounds === 'here');
  // The movie is a file of the site, not of the data package: the worker keeps it too.
  assert.equal(await movieFetched(page), 'loaded');
}

describe('the site on a plain static host', () => {
  let browser;
  let site;
  before(async () => {
    browser = await launch();
    site = await serve(siteFolder, {isolated: false});
  });
  after(async () => {
    await browser?.close();
    await site?.close();
  });

  test('plays policy → menu → level 1, is installable, and plays and saves offline',
       {timeout: hostTimeout}, async () => {
    // A host of its own, to be taken away, and a player's profile, which installs apps.
    const host = await serve(siteFolder, {isolated: false});
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'eggchute-profile-'));
    try {
      await withContext(await launchProfile(profile, viewports.desktop), (context) =>
        playOfflineAfterOneVisit(context, host));
    } finally {
      await host.close();
      fs.rmSync(profile, {recursive: true, force: true});
    }
  });

  test('a new build is taken whole and between visits, never mixed with the old',
       {timeout: hostTimeout}, async () => {
    const mark = (folder) => {
      const index = path.join(folder, 'index.html');
      fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace(
        '<title>', '<meta name="eggchute-test-build" content="second">\n<title>'));
    };
    const second = siteCopy('second', mark);
    // Half-way through its upload: the second build's list, the first build's page.
    const half = siteCopy('half', mark);
    fs.copyFileSync(path.join(siteFolder, 'index.html'), path.join(half, 'index.html'));
    fs.copyFileSync(path.join(second, 'eggchute-sw.js'), path.join(half, 'eggchute-sw.js'));
    try {
      await withContext(await browser.newContext(viewports.desktop), async (context) => {
        const visit = async (expected, offlineState) => {
          const page = await context.newPage();
          await openGame(page, `${site.url}?lang=${lang}`);
          await waitForScene(page, 'Privacy');
          assert.equal(await buildOf(page), expected);
          await waitForData(page, (state) => document.documentElement.dataset.offline === state,
                            offlineState);
          await page.close();
        };
        site.serveFrom(siteFolder);
        await visit('first', 'ready');
        site.serveFrom(half);
        await visit('first', 'update-failed');
        await visit('first', 'update-failed');
        site.serveFrom(second);
        // Fetched while the first build plays on; it takes over once that page is gone.
        await visit('first', 'update');
        await visit('second', 'ready');
        const page = await context.newPage();
        await page.goto(`${site.url}?lang=${lang}`);
        assert.equal((await page.evaluate(() => caches.keys())).length, 1);
      });
    } finally {
      site.serveFrom(siteFolder);
      fs.rmSync(second, {recursive: true, force: true});
      fs.rmSync(half, {recursive: true, force: true});
    }
  });
});
